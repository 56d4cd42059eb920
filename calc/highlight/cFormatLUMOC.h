#pragma once

#include "calc/highlight/CStyleProps.h"
#include "calc/highlight/HighlightSpan.h"
#include "calc/highlight/RtfText.h"

#include <QString>
#include <QStringView>

#include <array>

namespace lumo {

// Colouring of exercise code: function names of the exercise language,
// operators and comments. One rule set finds the coloured spans of a line;
// ToRtf writes a whole text as an RTF document from those spans, LineSpans
// hands them to an editor that colours line by line.
class cFormatLUMOC
{
public:
    enum Style { Plain = 0, Keyword = 1, Unused = 2, Operator = 3, Comment = 4 };
    static constexpr int StyleCount = 5;

    cFormatLUMOC();

    // The complete RTF document for code with CR LF line ends; empty code
    // gives an empty text.
    QString ToRtf(const QString &text);

    // The spans of one line (no line end) in styles other than Plain, in
    // order, positions as the line is shown.
    HighlightSpans LineSpans(QStringView line) const;

    const CStyleProps &Style(int style) const { return mStyles.at(size_t(style)); }
    // The RTF switch of a style, flags included.
    const QString &StyleCode(int style) const { return mCodes.at(size_t(style)); }

private:
    void BuildTemplate();
    void FormatLine(QString &out, QStringView line) const;

    std::array<CStyleProps, StyleCount> mStyles;
    std::array<QString, StyleCount> mCodes;
    RtfText::Document mRtf;
};

} // namespace lumo
