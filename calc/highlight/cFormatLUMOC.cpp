/*
 * Colours exercise code. walkLine splits a line into a comment tail and, before it, words and
 * operators, and walkWords decides for each word whether it is a keyword. FormatLine turns these
 * stretches into RTF switches for ToRtf. LineSpans keeps only the non-Plain stretches for the
 * editor. The constructor sets the style colours before BuildTemplate builds the font table, the
 * colour table and the switch of each style.
 */
#include "calc/highlight/cFormatLUMOC.h"

#include "calc/highlight/RtfText.h"
#include "platform/modSpeedUp.h"
#include "platform/TextHelpers.h"

namespace lumo {

namespace {

const QString &keywordList()
{
    // Entries are separated by "¤", with one at each end, so a probe framed in "¤" matches whole
    // entries.
    static const QString list = QStringLiteral(
        "¤Zufall¤ZufallAus¤Absolut¤Rest¤Tangens¤Wurzel¤Sinus¤Runden¤Potenz¤Log¤Abrunden¤Aufrunden¤Cosinus¤");
    return list;
}

bool isOperator(QChar c)
{
    switch (c.unicode()) {
    case u'+': case u'-': case u'/': case u'*': case u'(': case u')': case u'=': case u'%':
        return true;
    default:
        return false;
    }
}

bool isKeyword(QStringView word)
{
    static const QStringView names[] = {u"Zufall", u"ZufallAus", u"Absolut", u"Rest", u"Tangens",
                                        u"Wurzel", u"Sinus", u"Runden", u"Potenz", u"Log",
                                        u"Abrunden", u"Aufrunden", u"Cosinus"};
    // Surrounding blanks do not count, so " Sinus " is still a keyword.
    const QStringView bare = TextHelpers::TrimBlanks(word);
    if (!bare.contains(u'¤')) {
        // Then the enclosed word can only match one whole entry of the list.
        for (QStringView name : names) {
            if (bare == name)
                return true;
        }
        return false;
    }
    // Matching the enclosed word anywhere in the list, signs included, is
    // the rule: a word that spans two list entries counts too.
    QString probe;
    probe.reserve(bare.size() + 2);
    // Example: "Sinus¤Runden" becomes "¤Sinus¤Runden¤", which stands in the list and so counts as
    // a keyword.
    probe.append(u'¤');
    probe.append(bare);
    probe.append(u'¤');
    return keywordList().contains(probe);
}

// Walks the styled stretches of one line: out(start, length, style) for
// every stretch in order, Plain ones included, covering the non-blank
// lines completely. Blank lines give nothing.
template<typename Emit>
void walkWords(QStringView line, qsizetype offset, Emit &&out)
{
    const qsizetype n = line.size();
    qsizetype wordStart = 0;
    auto word = [&](qsizetype from, qsizetype to) {
        // Two operators next to each other leave an empty word, and nothing is emitted for it.
        if (to <= from)
            return;
        out(offset + from, to - from, isKeyword(line.mid(from, to - from)) ? cFormatLUMOC::Keyword
                                                                             : cFormatLUMOC::Plain);
    };
    for (qsizetype p = 0; p < n; ++p) {
        // Each operator ends the word before it and becomes a stretch one character long.
        if (isOperator(line[p])) {
            word(wordStart, p);
            out(offset + p, 1, cFormatLUMOC::Operator);
            wordStart = p + 1;
        } else if (p == n - 1) {
            word(wordStart, n);
        }
    }
}

template<typename Emit>
void walkLine(QStringView line, Emit &&out)
{
    const QStringView t = TextHelpers::TrimBlanks(line);
    if (t.isEmpty())
        return;
    // The whole line, leading blanks included, is one comment stretch.
    if (t.startsWith(u"//")) {
        out(0, line.size(), cFormatLUMOC::Comment);
        return;
    }
    // The first "//" anywhere in the line starts the comment, even in the middle of a word.
    const qsizetype comment = line.indexOf(u"//");
    if (comment < 0) {
        walkWords(line, 0, out);
        return;
    }
    walkWords(line.left(comment), 0, out);
    // Everything from "//" to the end of the line is one comment stretch.
    out(comment, line.size() - comment, cFormatLUMOC::Comment);
}

}

cFormatLUMOC::cFormatLUMOC()
{
    mStyles[Keyword].SetForeColor(CStyleProps::Rgb(128, 0, 128));
    mStyles[Unused].SetForeColor(CStyleProps::Rgb(0, 0, 128));
    mStyles[Operator].SetForeColor(CStyleProps::Rgb(0, 0, 255));
    mStyles[Comment].SetForeColor(CStyleProps::Rgb(0, 128, 0));
    // This changes the Comment style's own font object, which its constructor created, so no other
    // style turns italic.
    mStyles[Comment].Font()->italic = true;
    BuildTemplate();
}

void cFormatLUMOC::BuildTemplate()
{
    QString fonts = QStringLiteral("{\\fonttbl");
    QString colors = QStringLiteral("{\\colortbl ;");
    for (int n = 0; n < StyleCount; ++n) {
        const CStyleProps &style = mStyles[size_t(n)];
        const auto font = style.Font();
        fonts += QStringLiteral("{\\f%1\\fnil\\fcharset%2 %3;}").arg(n).arg(font->charset).arg(font->name);
        colors += RtfText::ColorEntry(style.BackColor()) + RtfText::ColorEntry(style.ForeColor());
        mCodes[size_t(n)] = QStringLiteral("\\f%1\\cb%2\\cf%3").arg(n).arg(2 * n + 1).arg(2 * n + 2)
            + (font->bold ? QStringLiteral("\\b") : QStringLiteral("\\b0"))
            + (font->italic ? QStringLiteral("\\i") : QStringLiteral("\\i0"))
            + (font->underline ? QStringLiteral("\\ul ") : QStringLiteral("\\ulnone "));
    }
    fonts += u'}';
    colors += u'}';
    // Plain's switch is in force before the first line.
    mRtf.SetFrame(fonts + colors, mCodes[Plain]);
}

QString cFormatLUMOC::ToRtf(const QString &text)
{
    return mRtf.Write(text, [this](QString &out, QStringView line) { FormatLine(out, line); });
}

void cFormatLUMOC::FormatLine(QString &out, QStringView line) const
{
    walkLine(line, [&](qsizetype start, qsizetype length, int style) {
        // Plain text needs no switch, because Plain is always in force between styled stretches.
        if (style == Plain) {
            RtfText::AppendEscaped(out, line.mid(start, length));
            return;
        }
        out.append(mCodes[size_t(style)]);
        RtfText::AppendEscaped(out, line.mid(start, length));
        // Switching back to Plain after each styled stretch keeps that rule for the next stretch.
        out.append(mCodes[Plain]);
    });
}

HighlightSpans cFormatLUMOC::LineSpans(QStringView line) const
{
    HighlightSpans spans;
    walkLine(line, [&](qsizetype start, qsizetype length, int style) {
        // Plain stretches are dropped, so a line without keywords, operators or comments gives an
        // empty list.
        if (style != Plain)
            spans.append({int(start), int(length), style});
    });
    return spans;
}

} // namespace lumo
