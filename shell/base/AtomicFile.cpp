/*
 * Writes files so that the target keeps either its old content or all of the new. Write and Copy
 * go through QSaveFile, which fills a temporary file and puts it in place only on commit.
 * ReplaceByRename lets the caller write a temporary file itself and then renames it over the
 * target. On failure each returns false with the reason in why, and the target is left as it was.
 */
#include "AtomicFile.h"

#include "Guid.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace AtomicFile {

bool Write(const QString &path, const QByteArray &bytes, QString *why)
{
    QSaveFile file(path);
    // An open that fails, a short write or a failed commit all lead to the error, and the
    // uncommitted save file is then discarded.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    *why = file.errorString();
    return false;
}

bool Copy(const QString &source, const QString &target, QString *why)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        *why = in.errorString();
        return false;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        *why = out.errorString();
        return false;
    }
    while (!in.atEnd()) {
        // Copies in pieces of 1 MiB so that a large file is never held in memory whole; returning
        // before commit leaves the target unchanged.
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            *why = in.errorString();
            return false;
        }
        if (out.write(chunk) != chunk.size()) {
            *why = out.errorString();
            return false;
        }
    }
    if (out.commit())
        return true;
    *why = out.errorString();
    return false;
}

bool ReplaceByRename(const QString &target, const std::function<void(const QString &temporary)> &write,
                     QString *why)
{
    const QFileInfo info(target);
    // Hidden and unique, in the target's folder so that the rename never
    // crosses a file system.
    const QString temporary =
        info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') + NewGuid() + QStringLiteral(".tmp");
    try {
        write(temporary);
    } catch (...) {
        // A failed write leaves no temporary file behind, and the exception still reaches the
        // caller.
        QFile::remove(temporary);
        throw;
    }
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(info.absoluteFilePath());
    // The rename replaces an existing target in one step, so a reader sees either the old file or
    // the new one.
    if (std::rename(from.constData(), to.constData()) == 0)
        return true;
    *why = QString::fromLocal8Bit(std::strerror(errno));
    QFile::remove(temporary);
    return false;
}

} // namespace AtomicFile
