#include "calc/highlight/CFormatLUMOE.h"

#include "calc/highlight/RtfText.h"
#include "platform/modSpeedUp.h"

namespace lumo {

namespace {

// Walks one line, calling switchTo(color) where a colour switch stands and
// character(index, color) for each character with the colour it shows.
//
// The rules: when the line holds a closing brace, it is cut into pieces at
// every "}"; in each piece the first "{$" switches to the value colour, or,
// when there is none, the first "{?" to the input colour; after every "}"
// the automatic colour returns. Every "|" is drawn in the bar colour with
// the automatic colour right after it.
template<typename Switch, typename Char>
void walkLine(QStringView line, Switch &&switchTo, Char &&character)
{
    const qsizetype n = line.size();
    const bool pieces = line.contains(u'}');
    qsizetype pieceStart = 0;
    qsizetype placeholderAt = -1;
    int placeholderColor = CFormatLUMOE::Automatic;
    auto findPlaceholder = [&](qsizetype from) {
        qsizetype end = line.indexOf(u'}', from);
        if (end < 0)
            end = n;
        const QStringView piece = line.mid(from, end - from);
        placeholderAt = piece.indexOf(u"{$");
        placeholderColor = CFormatLUMOE::Value;
        if (placeholderAt < 0) {
            placeholderAt = piece.indexOf(u"{?");
            placeholderColor = CFormatLUMOE::Input;
        }
        if (placeholderAt >= 0)
            placeholderAt += from;
    };
    if (pieces)
        findPlaceholder(pieceStart);
    int color = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = line[i];
        if (i == placeholderAt) {
            switchTo(placeholderColor);
            color = placeholderColor;
        }
        if (c == u'|') {
            switchTo(CFormatLUMOE::Bar);
            character(i, CFormatLUMOE::Bar);
            switchTo(CFormatLUMOE::Automatic);
            color = CFormatLUMOE::Automatic;
            continue;
        }
        character(i, color);
        if (c == u'}') {
            switchTo(CFormatLUMOE::Automatic);
            color = CFormatLUMOE::Automatic;
            findPlaceholder(i + 1);
        }
    }
}

}

CFormatLUMOE::CFormatLUMOE()
{
    mStyles[1].SetForeColor(CStyleProps::Rgb(128, 0, 0));
    mStyles[2].SetForeColor(CStyleProps::Rgb(128, 0, 128));
    mStyles[3].SetForeColor(CStyleProps::Rgb(0, 128, 255));
    BuildTemplate();
}

void CFormatLUMOE::BuildTemplate()
{
    const auto font = mStyles[0].Font();
    const QString fonts = QStringLiteral("{\\fonttbl{\\f0\\fnil\\fcharset%1 %2;}}").arg(font->charset).arg(font->name);
    QString colors = QStringLiteral("{\\colortbl ;");
    for (const CStyleProps &style : mStyles)
        colors += RtfText::ColorEntry(style.ForeColor());
    colors += u'}';
    mRtf.SetFrame(fonts + colors, QStringLiteral("\\cf0 "));
}

QString CFormatLUMOE::ToRtf(const QString &text)
{
    return mRtf.Write(text, [](QString &out, QStringView line) { FormatLine(out, line); });
}

void CFormatLUMOE::FormatLine(QString &out, QStringView line)
{
    walkLine(
        line,
        [&](int color) {
            out.append(u"\\cf");
            out.append(QChar(u'0' + color));
            out.append(u' ');
        },
        [&](qsizetype index, int) { RtfText::AppendEscaped(out, line.mid(index, 1)); });
}

HighlightSpans CFormatLUMOE::LineSpans(QStringView line, int &color) const
{
    HighlightSpans spans;
    const int carried = color;
    walkLine(
        line,
        [&](int switched) { color = switched; },
        [&](qsizetype index, int shown) {
            const int c = shown < 0 ? carried : shown;
            if (c == Automatic)
                return;
            if (!spans.isEmpty() && spans.last().style == c && spans.last().start + spans.last().length == index)
                ++spans.last().length;
            else
                spans.append({int(index), 1, c});
        });
    return spans;
}

} // namespace lumo
