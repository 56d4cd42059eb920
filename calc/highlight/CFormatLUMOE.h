#pragma once

#include "calc/highlight/CStyleProps.h"
#include "calc/highlight/HighlightSpan.h"
#include "calc/highlight/RtfText.h"

#include <QString>
#include <QStringView>

#include <array>

namespace lumo {

// Colouring of exercise text: value placeholders "{$...}", input
// placeholders "{?...}" and table bars, by colour switches only. One rule
// set finds the switches of a line; ToRtf writes them into an RTF document,
// LineSpans hands the coloured spans to an editor.
//
// A colour switched on in a line stays on until the next switch, so it may
// run on into the following lines, as it does in the RTF; LineSpans takes
// the colour in force at the start of the line and gives the one in force
// at its end.
class CFormatLUMOE
{
public:
    // The colour-table indices; 0 is the automatic colour.
    enum Color { Automatic = 0, Value = 2, Input = 3, Bar = 4 };

    CFormatLUMOE();

    QString ToRtf(const QString &text);

    HighlightSpans LineSpans(QStringView line, int &color) const;

    // Records A to D: plain text, value placeholders, input placeholders,
    // table bars.
    const CStyleProps &Style(int record) const { return mStyles.at(size_t(record)); }
    // The fore colour of a colour-table index (1 to 4).
    quint32 TableColor(int index) const { return mStyles.at(size_t(index - 1)).ForeColor(); }

private:
    void BuildTemplate();
    static void FormatLine(QString &out, QStringView line);

    std::array<CStyleProps, 4> mStyles;
    RtfText::Document mRtf;
};

} // namespace lumo
