/*
 * Encodes page text for HTML in one of two modes and then turns each CR LF of the result into "<br
 * />". Entity mode replaces only the five markup characters. Numeric mode writes every character
 * as a decimal reference, using the code page number where the table has one. The attribute
 * variant escapes only the double quote.
 */
#include "document/EncodeHtml.h"

namespace lumo {

namespace {

// Code of a character in Windows-1252, or -1 when the code page lacks it.
// Positions the code page leaves undefined (81, 8D, 8F, 90, 9D) carry the
// control characters of the same number, as the system conversion does.
int windows1252Code(char32_t c)
{
    // Below 0x80 and from 0xA0 to 0xFF the code page and Unicode agree, so only 0x80 to 0x9F needs
    // the table below.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    switch (c) {
    case 0x20AC: return 0x80;
    case 0x0081: return 0x81;
    case 0x201A: return 0x82;
    case 0x0192: return 0x83;
    case 0x201E: return 0x84;
    case 0x2026: return 0x85;
    case 0x2020: return 0x86;
    case 0x2021: return 0x87;
    case 0x02C6: return 0x88;
    case 0x2030: return 0x89;
    case 0x0160: return 0x8A;
    case 0x2039: return 0x8B;
    case 0x0152: return 0x8C;
    case 0x008D: return 0x8D;
    case 0x017D: return 0x8E;
    case 0x008F: return 0x8F;
    case 0x0090: return 0x90;
    case 0x2018: return 0x91;
    case 0x2019: return 0x92;
    case 0x201C: return 0x93;
    case 0x201D: return 0x94;
    case 0x2022: return 0x95;
    case 0x2013: return 0x96;
    case 0x2014: return 0x97;
    case 0x02DC: return 0x98;
    case 0x2122: return 0x99;
    case 0x0161: return 0x9A;
    case 0x203A: return 0x9B;
    case 0x0153: return 0x9C;
    case 0x009D: return 0x9D;
    case 0x017E: return 0x9E;
    case 0x0178: return 0x9F;
    // The caller then writes the Unicode code point instead.
    default: return -1;
    }
}

void appendReference(QString &out, char32_t code)
{
    // The reference form is "&#", then the decimal number, then ";", so "A" becomes "&#65;".
    out += QLatin1String("&#");
    out += QString::number(quint32(code));
    out += QLatin1Char(';');
}

} // namespace

QString EncodeHtml(QStringView text, int mode)
{
    // Empty input gives a null string in both modes.
    if (text.isEmpty())
        return QString();
    QString out;
    if (mode == EncodeHtmlNumeric) {
        // Six characters cover references up to "&#999;" (for example "&#128;"); longer ones just
        // grow the string.
        out.reserve(text.size() * 6);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            char32_t codePoint = c.unicode();
            // A valid pair becomes one character with one reference, for example U+1F600 as
            // "&#128512;", and the loop skips its second half.
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                codePoint = QChar::surrogateToUcs4(c, text.at(i + 1));
                ++i;
            } else if (c.isSurrogate()) {
                codePoint = 0xFFFD; // half of a pair is no character
            }
            const int code = windows1252Code(codePoint);
            appendReference(out, code >= 0 ? char32_t(code) : codePoint);
        }
    } else {
        out.reserve(text.size() + text.size() / 8);
        for (const QChar c : text) {
            switch (c.unicode()) {
            case '<': out += QLatin1String("&lt;"); break;
            case '>': out += QLatin1String("&gt;"); break;
            case '&': out += QLatin1String("&amp;"); break;
            case '"': out += QLatin1String("&quot;"); break;
            case '\'': out += QLatin1String("&apos;"); break;
            default: out += c; break;
            }
        }
    }
    // In numeric mode CR and LF have already become "&#13;&#10;", so this only finds pairs in
    // entity mode.
    out.replace(QLatin1String("\r\n"), QLatin1String("<br />"));
    return out;
}

QString EncodeHtmlAttribute(QStringView text)
{
    QString out = text.toString();
    // Single quotes and every other character pass unchanged, so the value must be written between
    // double quotes.
    out.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return out;
}

} // namespace lumo
