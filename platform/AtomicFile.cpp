/*
 * Writes files so that readers of a regular target see either the old content or the whole new
 * content. Replacement creates a hidden temporary file beside the target and writes to it until
 * every byte is out. Its commit step syncs, closes and renames the temporary over the target, and
 * its destructor closes the descriptor and unlinks any uncommitted temporary. A target that exists
 * but is no regular file is written in place instead. Write, WriteNew and Copy each take one
 * Replacement through open, write and commit, stopping at the first failure with a German reason
 * from Reason.
 */
#include "platform/AtomicFile.h"

#include "platform/Guid.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace lumo {

namespace AtomicFile {

namespace {

QString temporaryBeside(const QFileInfo &target)
{
    // Hidden and unique, in the target's folder so that the rename never
    // crosses a file system.
    return target.absolutePath() + QStringLiteral("/.") + target.fileName() + QLatin1Char('.') + NewGuid()
        + QStringLiteral(".tmp");
}

// Always returns false, so a caller can set the reason and fail in one return statement; why is
// dereferenced and must not be null.
bool fail(QString *why, int error)
{
    *why = Reason(error);
    return false;
}

// The temporary file of one replacement: removed unless committed.
class Replacement
{
public:
    explicit Replacement(const QString &target, bool onlyNew = false)
        : m_target(target)
        , m_temporary(temporaryBeside(m_target))
        , m_onlyNew(onlyNew)
    {
    }
    Replacement(const Replacement &) = delete;
    Replacement &operator=(const Replacement &) = delete;
    ~Replacement()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        // In direct mode there is no temporary to remove, and after a commit the temporary has
        // already been renamed, or unlinked after a hard link.
        if (!m_committed && !m_direct)
            ::unlink(QFile::encodeName(m_temporary).constData());
    }

    bool open(QString *why)
    {
        if (m_target.isDir())
            return fail(why, EISDIR);
        // An existing file keeps its permissions; a new one gets the usual
        // ones under the user's umask.
        struct stat existing {};
        // stat follows symbolic links, so a link is judged by the file it points to. The onlyNew
        // check adds isSymLink so that a dangling link also counts as a taken name.
        const bool exists = ::stat(QFile::encodeName(m_target.absoluteFilePath()).constData(), &existing) == 0;
        if (m_onlyNew && (exists || m_target.isSymLink()))
            return fail(why, EEXIST);
        // A pipe or a device cannot be replaced, only written into (a
        // renamed file would take the place of /dev/full). A pipe without a
        // reader fails at once instead of waiting for one.
        if (exists && !S_ISREG(existing.st_mode)) {
            m_direct = true;
            m_fd = ::open(QFile::encodeName(m_target.absoluteFilePath()).constData(),
                          O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (m_fd < 0)
                return fail(why, errno);
            // O_NONBLOCK was needed only for the open. It is cleared so that later writes wait for
            // a full pipe instead of failing with EAGAIN.
            const int flags = ::fcntl(m_fd, F_GETFL);
            if (flags < 0 || ::fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
                return fail(why, errno);
            return true;
        }
        // O_EXCL refuses an existing name, so a leftover temporary is never reused; the 0666 mode
        // is reduced by the umask.
        m_fd = ::open(QFile::encodeName(m_temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0)
            return fail(why, errno);
        // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
        // file-type bits of st_mode.
        if (exists && ::fchmod(m_fd, existing.st_mode & 07777) != 0)
            return fail(why, errno);
        return true;
    }

    bool write(const char *data, qint64 size, QString *why)
    {
        while (size > 0) {
            // A write may take fewer bytes than asked. The loop advances by the count written: if
            // 1 MiB is asked and 65536 bytes are written, the rest goes in later passes.
            const ssize_t written = ::write(m_fd, data, size_t(size));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return fail(why, errno);
            }
            data += written;
            size -= written;
        }
        return true;
    }

    // A file system may report a full disk only at the flush or the close.
    bool commit(QString *why)
    {
        // EINVAL, ENOTSUP and EROFS from fsync are passed over; any other error fails the commit.
        if (::fsync(m_fd) != 0 && errno != EINVAL && errno != ENOTSUP && errno != EROFS)
            return fail(why, errno);
        const int fd = m_fd;
        // The descriptor is marked closed before close is called, so the destructor never closes
        // it a second time, even when close fails.
        m_fd = -1;
        if (::close(fd) != 0)
            return fail(why, errno);
        if (m_direct) {
            m_committed = true;
            return true;
        }
        if (m_onlyNew)
            return commitNew(why);
        // rename replaces an existing target in one step; the target's old permissions were
        // already copied to the temporary at open.
        if (std::rename(QFile::encodeName(m_temporary).constData(),
                        QFile::encodeName(m_target.absoluteFilePath()).constData())
            != 0)
            return fail(why, errno);
        m_committed = true;
        return true;
    }

private:
    // The rename that refuses an existing target; where the file system
    // has none, a hard link does the same (it too fails on an existing
    // name) and the temporary name is removed after it.
    bool commitNew(QString *why)
    {
        const QByteArray from = QFile::encodeName(m_temporary);
        const QByteArray to = QFile::encodeName(m_target.absoluteFilePath());
#ifdef SYS_renameat2
        constexpr unsigned NoReplace = 1; // RENAME_NOREPLACE
        // EINVAL or ENOSYS mean the call or its flag is unsupported, and only then is the hard
        // link tried; EEXIST and any other error fail here.
        if (::syscall(SYS_renameat2, AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), NoReplace) == 0) {
            m_committed = true;
            return true;
        }
        if (errno != EINVAL && errno != ENOSYS)
            return fail(why, errno);
#endif
        if (::link(from.constData(), to.constData()) != 0)
            return fail(why, errno);
        // The committed flag is set before the unlink, so a failed unlink leaves the temporary
        // name behind while the target is already in place.
        m_committed = true;
        ::unlink(from.constData());
        return true;
    }

    QFileInfo m_target;
    QString m_temporary;
    bool m_onlyNew = false;
    int m_fd = -1;
    bool m_committed = false;
    // Written into the target itself, which is no plain file.
    bool m_direct = false;
};

} // namespace

QString Reason(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Auf dem Datenträger ist nicht genug Platz.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Zugriff verweigert.");
    case EROFS:
        return QStringLiteral("Der Datenträger ist schreibgeschützt.");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Der Ordner oder die Datei existiert nicht.");
    case EISDIR:
        return QStringLiteral("An dieser Stelle liegt ein Ordner.");
    case EFBIG:
        return QStringLiteral("Die Datei ist zu groß.");
    case ENAMETOOLONG:
        return QStringLiteral("Der Name ist zu lang.");
    case ENXIO:
        return QStringLiteral("Die Pipe hat keinen Leser.");
    case EPIPE:
        return QStringLiteral("Der Leser der Pipe hat sie geschlossen.");
    case EIO:
        return QStringLiteral("Ein-/Ausgabefehler des Datenträgers.");
    case EEXIST:
        return QStringLiteral("Eine Datei dieses Namens gibt es schon.");
    default:
        // Any other error takes the C library's message, read in the local 8-bit encoding.
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

bool Write(const QString &path, const QByteArray &bytes, QString *why)
{
    Replacement file(path);
    return file.open(why) && file.write(bytes.constData(), bytes.size(), why) && file.commit(why);
}

bool WriteNew(const QString &path, const QByteArray &bytes, QString *why)
{
    Replacement file(path, true);
    return file.open(why) && file.write(bytes.constData(), bytes.size(), why) && file.commit(why);
}

bool Copy(const QString &source, const QString &target, QString *why)
{
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return fail(why, errno);
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{in};
    Replacement out(target);
    if (!out.open(why))
        return false;
    // Reads in 1 MiB pieces: a 2.5 MiB source takes three reads, then a final read of 0 that ends
    // the loop.
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t read = ::read(in, chunk.data(), size_t(chunk.size()));
        if (read < 0) {
            if (errno == EINTR)
                continue;
            return fail(why, errno);
        }
        if (read == 0)
            break;
        if (!out.write(chunk.constData(), read, why))
            return false;
    }
    return out.commit(why);
}

bool ReplaceByRename(const QString &target, const std::function<void(const QString &temporary)> &write,
                     QString *why)
{
    const QFileInfo info(target);
    const QString temporary = temporaryBeside(info);
    // If write throws, the temporary is removed and the exception passes on.
    try {
        write(temporary);
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(info.absoluteFilePath());
    // why is set only when the rename fails; a successful rename leaves it untouched.
    if (std::rename(from.constData(), to.constData()) == 0)
        return true;
    *why = Reason(errno);
    QFile::remove(temporary);
    return false;
}

} // namespace AtomicFile

} // namespace lumo
