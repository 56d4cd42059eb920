#include "platform/PrivateTempFolder.h"

#include "platform/LumoError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace lumo {

namespace {

bool isPrivate(const struct stat &st)
{
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 07777) == 0700;
}

// Makes or accepts the folder at path; false when something that is not
// ours stands there.
bool ensure(const QByteArray &path)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        struct stat st {};
        if (::mkdir(path.constData(), 0700) == 0) {
            // A strict umask may have taken the owner's own rights away.
            if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
                return false;
            return (st.st_mode & 07777) == 0700 || ::chmod(path.constData(), 0700) == 0;
        }
        if (errno != EEXIST)
            return false;
        if (::lstat(path.constData(), &st) != 0)
            continue; // gone in between
        if (isPrivate(st))
            return true;
        // A folder's content is never touched; the user's own link or file
        // under the name goes.
        if (S_ISDIR(st.st_mode) || st.st_uid != geteuid() || ::unlink(path.constData()) != 0)
            return false;
    }
    return false;
}

// Folders made in place of a refused one, one per refused path and process,
// removed at exit when the programs have emptied them.
//
// This code is linked into the programs and again into the support library
// that they load, each copy with a state of its own; yet the lock, the
// browser's socket and the preview page belong in one folder. So the folder
// is found by its name, "<refused>-<pid>-XXXXXX": only this process makes
// such names, and only an entry owned by the user and private counts, which
// nobody else can plant.
struct ReplacementFolders
{
    QMutex mutex;
    QHash<QByteArray, QByteArray> byRefused;

    ~ReplacementFolders()
    {
        // The other copy, or the programs, may still hold files in it; then
        // the last copy to end removes it.
        for (const QByteArray &folder : std::as_const(byRefused)) {
            struct stat st {};
            if (::lstat(folder.constData(), &st) == 0 && isPrivate(st))
                ::rmdir(folder.constData());
        }
    }

    static QByteArray prefixFor(const QByteArray &refused)
    {
        return refused + '-' + QByteArray::number(qint64(::getpid())) + '-';
    }

    // The folder another copy in this process has made already.
    static QByteArray findMade(const QByteArray &refused)
    {
        const QByteArray prefix = prefixFor(refused);
        const qsizetype slash = prefix.lastIndexOf('/');
        const QString base = QFile::decodeName(prefix.left(slash + 1));
        const QString pattern = QFile::decodeName(prefix.mid(slash + 1)) + QLatin1String("??????");
        const QStringList names =
            QDir(base).entryList({pattern}, QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &name : names) {
            const QByteArray candidate = QFile::encodeName(base + name);
            struct stat st {};
            if (::lstat(candidate.constData(), &st) == 0 && isPrivate(st))
                return candidate;
        }
        return {};
    }

    QByteArray folderFor(const QByteArray &refused)
    {
        QMutexLocker lock(&mutex);
        const auto found = byRefused.constFind(refused);
        if (found != byRefused.cend()) {
            struct stat st {};
            if (::lstat(found->constData(), &st) == 0 && isPrivate(st))
                return *found;
        }
        QByteArray folder = findMade(refused);
        if (folder.isEmpty()) {
            folder = prefixFor(refused) + "XXXXXX";
            if (!::mkdtemp(folder.data()))
                return {};
        }
        byRefused.insert(refused, folder);
        return folder;
    }
};

ReplacementFolders &replacements()
{
    static ReplacementFolders folders;
    return folders;
}

}

QString PrivateTempFolder::Below(const QString &base, const QString &name)
{
    const QString wanted = QDir::cleanPath(base + QLatin1Char('/') + name);
    const QByteArray path = QFile::encodeName(wanted);
    QString folder = wanted;
    if (!ensure(path)) {
        const QByteArray replacement = replacements().folderFor(path);
        if (replacement.isEmpty())
            throw LumoError(LumoErrors::PathFileAccess,
                            LumoError::standardDescription(LumoErrors::PathFileAccess) + QLatin1String(": ") + wanted);
        folder = QFile::decodeName(replacement);
    }
    return folder + QLatin1Char('/');
}

QString PrivateTempFolder::Path()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return Below(runtime, QStringLiteral("lumo"));
    return Below(QDir::tempPath(), QStringLiteral("lumo-") + QString::number(geteuid()));
}

void PrivateTempFolder::RemoveFiles(const QString &pattern)
{
    try {
        const QDir folder(Path());
        for (const QString &name : folder.entryList({pattern}, QDir::Files | QDir::System | QDir::NoDotAndDotDot))
            QFile::remove(folder.filePath(name));
    } catch (...) {
    }
}

} // namespace lumo
