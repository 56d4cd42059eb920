#pragma once

#include "CFormatLUMOE.h"
#include "cFormatLUMOC.h"

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <array>

class QTextDocument;

// Colours an editor's blocks with the spans of the exercise-text or the
// exercise-code highlighter, in the colours and font styles their RTF
// describes. Qt calls it for the changed blocks only.
class ExerciseHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    enum class Language { Text, Code };

    ExerciseHighlighter(Language language, QTextDocument *document);

    Language language() const { return mLanguage; }
    // The format of a span style of this language.
    QTextCharFormat Format(int style) const;

protected:
    void highlightBlock(const QString &text) override;

private:
    Language mLanguage;
    cFormatLUMOC mCode;
    CFormatLUMOE mText;
    std::array<QTextCharFormat, 5> mFormats;
};
