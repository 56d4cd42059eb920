/*
 * Classifies a path with stat, which follows links, and names any kind other than a plain file in
 * German for messages.
 */
#include "platform/FileKind.h"

#include <QFile>

#include <sys/stat.h>

namespace lumo {

namespace FileKind {

QString Special(const QString &path)
{
    struct stat info {};
    // A failed stat, as for a missing path, is treated like a plain file: empty result.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode))
        return QString();
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("ein Ordner");
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("eine Pipe (FIFO)");
    if (S_ISSOCK(info.st_mode))
        return QStringLiteral("ein Socket");
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return QStringLiteral("eine Gerätedatei");
    return QStringLiteral("keine gewöhnliche Datei");
}

} // namespace FileKind

} // namespace lumo
