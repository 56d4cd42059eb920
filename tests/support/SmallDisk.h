#pragma once

#include <QString>

namespace lumo {

// A small tmpfs mounted at a folder for the test's lifetime, to fill up or
// to turn read-only. Mounting needs root; where it is not possible the
// disk is not usable and the test skips itself.
class SmallDisk
{
public:
    SmallDisk(const QString &folder, int kilobytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool usable() const { return m_mounted; }
    QString path(const QString &name) const { return m_folder + QLatin1Char('/') + name; }
    // Fills the disk with one file until no byte more fits.
    void fill();
    bool remountReadOnly();

private:
    QString m_folder;
    bool m_mounted = false;
};

} // namespace lumo
