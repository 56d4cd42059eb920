/*
 * Mounts a size-limited tmpfs at a folder when running as root, and can fill it to the last byte
 * or remount it read-only. usable() reports whether the mount worked.
 */
#include "SmallDisk.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace lumo {

SmallDisk::SmallDisk(const QString &folder, int kilobytes)
    : m_folder(folder)
{
    // Not root, or the folder cannot be made: m_mounted stays false, so usable() is false.
    if (::geteuid() != 0 || !QDir().mkpath(folder))
        return;
    // For example, 64 kilobytes gives the mount option "size=64k".
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    m_mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

void SmallDisk::fill()
{
    const int fd = ::open(QFile::encodeName(path(QStringLiteral("voll.bin"))).constData(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const QByteArray block(4096, 'x');
    // 4 KiB blocks are written until a write fails, and then single bytes until none more fits.
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    // Whatever room is left in the last page.
    while (::write(fd, "x", 1) > 0) {
    }
    ::close(fd);
}

bool SmallDisk::remountReadOnly()
{
    // Only a mounted disk can be remounted read-only.
    return m_mounted
        && ::mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

} // namespace lumo
