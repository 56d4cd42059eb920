/*
 * Decides whether a file may be copied as a picture. Refusal checks the extension, opens the file
 * and hands its first bytes to HasPictureContent. HasPictureContent matches fixed leading
 * signatures, or walks an SVG prologue through isSvg and skipConstruct. No state outlives a call.
 */
#include "document/PictureFile.h"

#include <QFile>
#include <QFileInfo>

namespace lumo {

namespace {

// Only this much is read, so an SVG whose prologue of comments and doctype runs past 64 KiB is
// refused.
constexpr qint64 HeadSize = 64 * 1024;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Skips white space and one construct from open to close; false when the
// construct is not closed within the bytes read.
bool skipConstruct(const QByteArray &head, qsizetype &at, const char *open, const char *close)
{
    // Not starting with open is no failure: at stays where it is, and the caller sees that no
    // progress was made.
    if (!head.mid(at).startsWith(open))
        return true;
    const qsizetype end = head.indexOf(close, at + qsizetype(qstrlen(open)));
    if (end < 0)
        return false;
    at = end + qsizetype(qstrlen(close));
    return true;
}

bool isSvg(const QByteArray &head)
{
    qsizetype at = head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    for (;;) {
        while (at < head.size() && isSpace(head.at(at)))
            ++at;
        const qsizetype before = at;
        // A pass skips at most one of each construct, in this order, and the loop repeats until a
        // pass leaves at unmoved, so they may come in any order and number; an unclosed one
        // refuses the file.
        if (!skipConstruct(head, at, "<?xml", "?>") || !skipConstruct(head, at, "<!--", "-->")
            || !skipConstruct(head, at, "<!DOCTYPE", ">"))
            return false;
        if (at == before)
            break;
    }
    if (!head.mid(at).startsWith("<svg"))
        return false;
    at += 4;
    // The tag name must end here: "<svgx" is refused, and so is "<svg" as the very last bytes
    // read.
    return at < head.size() && (isSpace(head.at(at)) || head.at(at) == '>' || head.at(at) == '/');
}

} // namespace

bool PictureFile::HasPictureContent(const QByteArray &head)
{
    return head.startsWith("\xFF\xD8\xFF") || head.startsWith("GIF87a") || head.startsWith("GIF89a")
        || head.startsWith("\x89PNG\r\n\x1A\n") || isSvg(head);
}

std::optional<QString> PictureFile::Refusal(const QString &path)
{
    static const QStringList extensions = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"),
                                           QStringLiteral("png"), QStringLiteral("svg")};
    // The suffix is what follows the last dot, compared without case, so "photo.PNG" passes while
    // a name without a dot gives an empty suffix and is refused.
    if (!extensions.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive))
        return QStringLiteral("kein Bild vom Typ JPG, GIF, PNG oder SVG");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("nicht lesbar: ") + file.errorString();
    if (!HasPictureContent(file.read(HeadSize)))
        return QStringLiteral("der Inhalt ist kein JPG-, GIF-, PNG- oder SVG-Bild");
    return std::nullopt;
}

} // namespace lumo
