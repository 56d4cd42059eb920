#pragma once

#include "calc/highlight/CFormatLUMOE.h"
#include "calc/highlight/cFormatLUMOC.h"

#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QTimer>

#include <array>
#include <limits>

class QTextDocument;

namespace lumo {

// Colours an editor's blocks with the spans of the exercise-text or the
// exercise-code highlighter, in the colours and font styles their RTF
// describes. Qt calls it for the changed blocks only.
//
// A freshly loaded text is coloured in steps: its first blocks at once, the
// rest a slice per turn of the event loop, so that a text of megabytes
// leaves the window answering. Of a very long line only the start is
// coloured; the colour it carries into the next line is still right.
class ExerciseHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    enum class Language { Text, Code };

    ExerciseHighlighter(Language language, QTextDocument *document);

    Language language() const { return mLanguage; }
    // The format of a span style of this language.
    QTextCharFormat Format(int style) const;

    // Call before the document gets a new text: its first blocks are
    // coloured with it, the others in later steps.
    void ColourInSteps();
    // Every block of the text is coloured.
    bool Complete() const { return mFrontier == NoFrontier; }
    // A step is colouring: the document reports a change that is none.
    bool Stepping() const { return mStepping; }

    static constexpr int FirstBlocks = 400;
    static constexpr int StepBlocks = 500;
    // A longer line stays plain: colours would cost Qt a second layout of
    // the whole line, which for a line of megabytes blocks the window.
    static constexpr int LongLine = 20000;

Q_SIGNALS:
    void Completed();

protected:
    void highlightBlock(const QString &text) override;

private:
    void step();

    static constexpr int NoFrontier = std::numeric_limits<int>::max();

    Language mLanguage;
    // Blocks numbered from here on are not coloured yet.
    int mFrontier = NoFrontier;
    bool mStepping = false;
    QTimer mStep;
    cFormatLUMOC mCode;
    CFormatLUMOE mText;
    std::array<QTextCharFormat, 5> mFormats;
};

} // namespace lumo
