/*
 * Implements the file service over Qt's file classes. Reads and deletes go straight through QFile,
 * writes go through AtomicFile, and the path helpers defer to TextHelpers and PrivateTempFolder.
 * accessError turns each failure into a LumoError whose text joins the standard description with
 * the path and, when known, Qt's reason.
 */
#include "platform/rc5/FileSystem.h"
#include "platform/AtomicFile.h"
#include "platform/LumoError.h"
#include "platform/PrivateTempFolder.h"
#include "platform/TextHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lumo {

namespace {

LumoError accessError(qint32 number, const QString &path, const QString &reason = {})
{
    // For example: the standard description, then ": /home/u/x.txt (Permission denied)".
    QString text = LumoError::standardDescription(number) + QLatin1String(": ") + path;
    if (!reason.isEmpty())
        text += QLatin1String(" (") + reason + QLatin1Char(')');
    return LumoError(number, text);
}

}

bool FileSystem::FileExists(const QString &path) const
{
    const QFileInfo info(path);
    // An empty path is never a file, and a folder does not count as one.
    return !path.isEmpty() && info.exists() && !info.isDir();
}

bool FileSystem::FolderExists(const QString &path) const
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// The programs write fixed names here, so the folder is the user's own
// rather than the shared temporary folder.
QString FileSystem::GetTmpPath() const
{
    return PrivateTempFolder::Path();
}

QString FileSystem::GetFilePath(const QString &path) const
{
    // A stored path may come from Windows: both separators count there.
    const qsizetype at = TextHelpers::LastPathSeparator(path);
    // The separator is kept: C:\docs\a.txt gives C:\docs\, and a bare a.txt gives an empty string.
    return at < 0 ? QString() : path.left(at + 1);
}

QString FileSystem::GetFileNameFromPath(const QString &path) const
{
    return TextHelpers::FileNameOf(path);
}

QByteArray FileSystem::ReadByteContent(const QString &path) const
{
    QFile file(path);
    // Checked first, so a missing file reports FileNotFound rather than the generic access error
    // of a failed open.
    if (!file.exists())
        throw accessError(LumoErrors::FileNotFound, path);
    if (!file.open(QIODevice::ReadOnly))
        throw accessError(LumoErrors::PathFileAccess, path, file.errorString());
    QByteArray content = file.readAll();
    // readAll returns whatever it got even when reading fails, so the error state is checked
    // afterwards.
    if (file.error() != QFileDevice::NoError)
        throw accessError(57, path, file.errorString());
    return content;
}

void FileSystem::WriteByteContent(const QString &path, const QByteArray &content)
{
    QString why;
    if (!AtomicFile::Write(path, content, &why))
        throw accessError(LumoErrors::PathFileAccess, path, why);
}

void FileSystem::WriteTextContent(const QString &path, const QString &text)
{
    WriteByteContent(path, text.toUtf8());
}

void FileSystem::DeleteFile(const QString &path)
{
    QFile file(path);
    // Deleting a file that is not there is not an error.
    if (!file.exists())
        return;
    if (!file.remove())
        throw accessError(LumoErrors::PathFileAccess, path, file.errorString());
}

rc5::DirList FileSystem::GetDirList(const QString &folder, const QString &pattern, bool includeHidden) const
{
    QDir dir(folder);
    if (!dir.exists())
        throw accessError(LumoErrors::PathNotFound, folder);
    QDir::Filters filters = QDir::NoDotAndDotDot | QDir::System;
    if (includeHidden)
        filters |= QDir::Hidden;
    // An empty pattern means all names. Otherwise ';' separates patterns and each one is trimmed,
    // so "*.txt; *.md" gives two filters. A pattern made only of separators leaves no filter,
    // which QDir takes as matching every name.
    const QStringList patterns = pattern.isEmpty() ? QStringList{QStringLiteral("*")}
                                                   : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList trimmed;
    for (const QString &p : patterns)
        trimmed.append(p.trimmed());
    rc5::DirList list;
    // Files and folders are listed in two passes with the same filters, each sorted by name
    // without regard to case; QDir::System adds special entries such as sockets and broken links.
    list.files = dir.entryList(trimmed, filters | QDir::Files, QDir::Name | QDir::IgnoreCase);
    list.folders = dir.entryList(trimmed, filters | QDir::Dirs, QDir::Name | QDir::IgnoreCase);
    return list;
}

} // namespace lumo
