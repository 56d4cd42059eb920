#include "quiz/HtmlText.h"

#include <QRegularExpression>
#include <QUrl>

namespace lumo {

namespace HtmlText {

namespace {

const QString PlatformFiles = QStringLiteral("@@PLUGINFILE@@/");

QString attribute(const QString &attributes, const QString &name)
{
    const QRegularExpression pattern(QStringLiteral(R"re((?:^|\s)%1\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>]+)))re").arg(name),
                                     QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(attributes);
    if (!match.hasMatch())
        return {};
    for (int group = 1; group <= 3; ++group) {
        if (match.capturedStart(group) >= 0)
            return match.captured(group);
    }
    return {};
}

QString decodeReferences(const QString &text)
{
    static const QRegularExpression reference(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6}|[A-Za-z]+);"));
    QString out;
    qsizetype done = 0;
    auto it = reference.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        out += QStringView(text).mid(done, match.capturedStart() - done);
        done = match.capturedEnd();
        const QString name = match.captured(1);
        char32_t code = 0;
        if (name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive))
            code = name.mid(2).toUInt(nullptr, 16);
        else if (name.startsWith(QLatin1Char('#')))
            code = name.mid(1).toUInt();
        else if (name == QLatin1String("amp"))
            code = '&';
        else if (name == QLatin1String("lt"))
            code = '<';
        else if (name == QLatin1String("gt"))
            code = '>';
        else if (name == QLatin1String("quot"))
            code = '"';
        else if (name == QLatin1String("apos"))
            code = '\'';
        else if (name == QLatin1String("nbsp"))
            code = 0xA0;
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            out += match.captured();
        else
            out += QString::fromUcs4(&code, 1);
    }
    out += QStringView(text).mid(done);
    return out;
}

// The file a picture's source names; empty for one on the web or in the page.
QString pictureFile(const QString &source)
{
    QString file = source.trimmed();
    if (file.startsWith(PlatformFiles))
        file = file.mid(PlatformFiles.size());
    else if (file.contains(QLatin1Char(':')))
        return {};
    return QUrl::fromPercentEncoding(file.toUtf8());
}

} // namespace

QString ToPlain(const QString &html, QString *image, QString *imageAlt)
{
    static const QRegularExpression space(QStringLiteral(R"(\s+)"));
    static const QRegularExpression picture(QStringLiteral(R"(<img\b([^>]*)>)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lineBreak(QStringLiteral(R"(<br\s*/?>|</(?:p|div|li|h[1-6]|tr)\s*>)"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral(R"(<[^>]*>)"));
    static const QRegularExpression blanksAroundBreak(QStringLiteral(" *\n *"));
    static const QRegularExpression manyBreaks(QStringLiteral("\n{3,}"));

    QString text = html;
    text.replace(space, QStringLiteral(" "));
    if (image || imageAlt) {
        auto pictures = picture.globalMatch(text);
        while (pictures.hasNext()) {
            const auto match = pictures.next();
            const QString file = pictureFile(decodeReferences(attribute(match.captured(1), QStringLiteral("src"))));
            if (file.isEmpty())
                continue;
            if (image)
                *image = file;
            if (imageAlt)
                *imageAlt = decodeReferences(attribute(match.captured(1), QStringLiteral("alt"))).trimmed();
            break;
        }
    }
    text.replace(picture, QString());
    text.replace(lineBreak, QStringLiteral("\n"));
    text.replace(tag, QString());
    text = decodeReferences(text);
    text.replace(blanksAroundBreak, QStringLiteral("\n"));
    text.replace(manyBreaks, QStringLiteral("\n\n"));
    return text.trimmed();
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
        case '\n': html += QLatin1String("<br>"); break;
        case '\r': break;
        default: html += c; break;
        }
    }
    return html;
}

} // namespace HtmlText

} // namespace lumo
