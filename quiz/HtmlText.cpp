/*
 * Converts between plain text and the part of HTML that GIFT question texts carry. ToPlain
 * flattens white space and walks the tags once. It turns img tags into Picture entries through
 * readAttributes, decodeReferences and pictureSource, and turns br and closing block tags into
 * line breaks. Every other tag is dropped, and only then are character references decoded and
 * blanks and empty lines tidied. FromPlain goes the other way for the writer, escaping the
 * characters HTML would read and writing line breaks as <br>.
 */
#include "quiz/HtmlText.h"

#include <QRegularExpression>
#include <QUrl>

namespace lumo {

namespace HtmlText {

namespace {

// GiftWriter names pictures after this prefix with percent-encoded file names; pictureSource
// strips it and decodes the name back.
const QString PlatformFiles = QStringLiteral("@@PLUGINFILE@@/");

bool isSpace(QChar c)
{
    const char16_t u = c.unicode();
    // Space, tab, line feed, vertical tab, form feed and carriage return, the same set GiftFormat
    // treats as blanks.
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

bool isWordCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}

// The values of src and alt among a tag's attributes (the first of each),
// read in one pass: names, "=" and values quoted with " or ' or unquoted.
void readAttributes(QStringView attributes, QString &source, QString &alt)
{
    bool haveSource = false, haveAlt = false;
    qsizetype i = 0;
    const qsizetype n = attributes.size();
    while (i < n) {
        // Slashes are skipped like blanks, so the "/" of a self-closing "<img ... />" is never
        // read as a name.
        while (i < n && (isSpace(attributes.at(i)) || attributes.at(i) == u'/'))
            ++i;
        const qsizetype nameStart = i;
        while (i < n && !isSpace(attributes.at(i)) && attributes.at(i) != u'=' && attributes.at(i) != u'/')
            ++i;
        const QStringView name = attributes.mid(nameStart, i - nameStart);
        // A character that starts no name, such as a stray "=", is passed over one at a time.
        if (name.isEmpty()) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < n && isSpace(attributes.at(j)))
            ++j;
        QStringView value;
        if (j < n && attributes.at(j) == u'=') {
            ++j;
            while (j < n && isSpace(attributes.at(j)))
                ++j;
            if (j < n && (attributes.at(j) == u'"' || attributes.at(j) == u'\'')) {
                const QChar quote = attributes.at(j);
                const qsizetype end = attributes.indexOf(quote, j + 1);
                // An unclosed quote takes the rest of the tag as the value.
                const qsizetype stop = end < 0 ? n : end;
                value = attributes.mid(j + 1, stop - j - 1);
                j = end < 0 ? n : end + 1;
            } else {
                const qsizetype start = j;
                // An unquoted value runs to the next blank, so in src=a.png/ the slash belongs to
                // the value.
                while (j < n && !isSpace(attributes.at(j)))
                    ++j;
                value = attributes.mid(start, j - start);
            }
            i = j;
        }
        // Only the first src and the first alt count. An attribute written without "=" still
        // counts, with an empty value. Example: img alt="A" src='x.png' gives source x.png and alt
        // A.
        if (!haveSource && name.compare(u"src", Qt::CaseInsensitive) == 0) {
            source = value.toString();
            haveSource = true;
        } else if (!haveAlt && name.compare(u"alt", Qt::CaseInsensitive) == 0) {
            alt = value.toString();
            haveAlt = true;
        }
    }
}

QString decodeReferences(const QString &text)
{
    if (!text.contains(u'&'))
        return text;
    // Decimal references up to seven digits, hexadecimal up to six, names of up to 32 letters.
    // Only amp, lt, gt, quot, apos and nbsp are known by name; any other name leaves code 0.
    static const QRegularExpression reference(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6}|[A-Za-z]{1,32});"));
    QString out;
    qsizetype done = 0;
    auto it = reference.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        out += QStringView(text).mid(done, match.capturedStart() - done);
        done = match.capturedEnd();
        const QStringView name = match.capturedView(1);
        char32_t code = 0;
        if (name.startsWith(u"#x", Qt::CaseInsensitive))
            code = name.mid(2).toUInt(nullptr, 16);
        else if (name.startsWith(u'#'))
            code = name.mid(1).toUInt();
        else if (name == QLatin1StringView("amp"))
            code = '&';
        else if (name == QLatin1StringView("lt"))
            code = '<';
        else if (name == QLatin1StringView("gt"))
            code = '>';
        else if (name == QLatin1StringView("quot"))
            code = '"';
        else if (name == QLatin1StringView("apos"))
            code = '\'';
        else if (name == QLatin1StringView("nbsp"))
            code = 0xA0;
        // Unknown names, code 0, values past 0x10FFFF (seven decimal digits allow up to 9999999)
        // and surrogate halves stay as written. Example: "&#233;" becomes é, "&copy;" stays
        // "&copy;", and "&#x1F600;" becomes one character stored as a surrogate pair.
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            out += match.capturedView();
        else
            out += QString::fromUcs4(&code, 1);
    }
    out += QStringView(text).mid(done);
    return out;
}

// The source as the import names it: a file of the platform's store or a
// relative address percent-decoded, anything with a scheme as written.
QString pictureSource(const QString &source)
{
    QString file = source.trimmed();
    // Example: "@@PLUGINFILE@@/my%20pic.png" gives "my pic.png".
    if (file.startsWith(PlatformFiles))
        return QUrl::fromPercentEncoding(file.mid(PlatformFiles.size()).toUtf8());
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    // A protocol-relative "//host/..." or any "name:" scheme such as "http:" is kept as written.
    if (file.startsWith(QLatin1String("//")) || scheme.match(file).hasMatch())
        return file;
    return QUrl::fromPercentEncoding(file.toUtf8());
}

// What a tag's inside (between "<" and ">") stands for on the page.
enum class Tag { Picture, LineBreak, Other };

Tag kindOf(QStringView inside)
{
    // "img" must end the inside or be followed by a character that is no letter, digit or
    // underscore, so "imgx" is another tag.
    if (inside.startsWith(u"img", Qt::CaseInsensitive) && (inside.size() == 3 || !isWordCharacter(inside.at(3))))
        return Tag::Picture;
    auto onlyBlanksFrom = [&](qsizetype at) {
        for (; at < inside.size(); ++at) {
            if (!isSpace(inside.at(at)))
                return false;
        }
        return true;
    };
    // Only "br", "br/" and "br /", with blanks allowed before the slash, count as a line break.
    if (inside.startsWith(u"br", Qt::CaseInsensitive)) {
        qsizetype at = 2;
        while (at < inside.size() && isSpace(inside.at(at)))
            ++at;
        if (at < inside.size() && inside.at(at) == u'/')
            ++at;
        if (at == inside.size())
            return Tag::LineBreak;
    }
    if (inside.startsWith(u'/')) {
        const QStringView name = inside.mid(1);
        for (const char16_t *block : {u"p", u"div", u"li", u"tr", u"h1", u"h2", u"h3", u"h4", u"h5", u"h6"}) {
            const QStringView blockName(block);
            // The offset 1 + name length skips the "/" too. "/p " is a line break, while "/pre" is
            // not, because "re" follows the name.
            if (name.startsWith(blockName, Qt::CaseInsensitive) && onlyBlanksFrom(1 + blockName.size()))
                return Tag::LineBreak;
        }
    }
    return Tag::Other;
}

} // namespace

QString ToPlain(const QString &html, QList<Picture> *pictures)
{
    // Runs of white space are one space, as a browser shows them.
    QString flat;
    flat.reserve(html.size());
    for (qsizetype i = 0; i < html.size(); ++i) {
        if (isSpace(html.at(i))) {
            while (i + 1 < html.size() && isSpace(html.at(i + 1)))
                ++i;
            flat += u' ';
        } else {
            flat += html.at(i);
        }
    }

    QString text;
    text.reserve(flat.size());
    const qsizetype n = flat.size();
    // The next ">" only ever moves forward, so a text full of "<" is read
    // once, not once for every "<".
    qsizetype close = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = flat.at(i);
        if (c != u'<') {
            text += c;
            continue;
        }
        // A "<" inside an earlier tag's span cannot occur because i jumps to close, so close is at
        // least i only when the earlier search ran off; restarting at i + 1 keeps the search
        // right.
        if (close <= i)
            close = i + 1;
        while (close < n && flat.at(close) != u'>')
            ++close;
        if (close >= n) {
            // No tag closes any more: the rest is text.
            text += QStringView(flat).mid(i);
            break;
        }
        const QStringView inside = QStringView(flat).mid(i + 1, close - i - 1);
        switch (kindOf(inside)) {
        case Tag::Picture:
            if (pictures) {
                QString source, alt;
                readAttributes(inside.mid(3), source, alt);
                source = pictureSource(decodeReferences(source));
                if (!source.isEmpty())
                    pictures->append({source, decodeReferences(alt).trimmed()});
            }
            break;
        case Tag::LineBreak: text += u'\n'; break;
        case Tag::Other: break;
        }
        i = close;
    }
    // References are decoded after the tags are gone, so "&lt;b&gt;" stays visible text "<b>"
    // instead of being taken for a tag.
    text = decodeReferences(text);

    // No blank at a line's ends, at most one empty line in a row.
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u' ') {
            qsizetype end = i;
            while (end < text.size() && text.at(end) == u' ')
                ++end;
            const bool afterBreak = out.endsWith(u'\n');
            const bool beforeBreak = end < text.size() && text.at(end) == u'\n';
            // Spaces touching a line break are dropped, for example "a \n b" becomes "a\nb".
            if (!afterBreak && !beforeBreak)
                out += QStringView(text).mid(i, end - i);
            i = end - 1;
        } else if (c == u'\n') {
            // A third line break in a row is dropped, so at most one empty line remains.
            if (!out.endsWith(QLatin1String("\n\n")))
                out += c;
        } else {
            out += c;
        }
    }
    return out.trimmed();
}

QString FromPlain(const QString &text)
{
    QString html;
    html.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': html += QLatin1String("&amp;"); break;
        case '<': html += QLatin1String("&lt;"); break;
        case '>': html += QLatin1String("&gt;"); break;
        case '"': html += QLatin1String("&quot;"); break;
        // Carriage returns are dropped and line feeds become <br>, so "a<b\r\nc" gives
        // "a&lt;b<br>c".
        case '\n': html += QLatin1String("<br>"); break;
        case '\r': break;
        default: html += c; break;
        }
    }
    return html;
}

} // namespace HtmlText

} // namespace lumo
