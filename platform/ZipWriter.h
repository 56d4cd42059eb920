#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace lumo {

// A zip archive made in memory: each entry deflated (or stored when that
// is not smaller), with its CRC-32, its name in UTF-8 (and the flag that
// says so) and the time given as DOS date and time. Enough for packages of
// a few pages and pictures: no zip64, so at most 65535 entries and 4 GB.
// Deflate and CRC come from the support library, which must be bound.
class ZipWriter
{
public:
    // Every entry carries this time (local time; DOS times keep even seconds
    // from 1980 to 2107, times outside are clamped).
    explicit ZipWriter(const QDateTime &modified = QDateTime::currentDateTime());

    // name: a relative path with "/" between folders. An unsafe name (empty,
    // absolute, with a "." or ".." part, a "\" or a control character) fails
    // with error 52, a name already added (any case) with error 457, an
    // archive beyond the limits with error 6.
    void Add(const QString &name, const QByteArray &content);

    QStringList Names() const;
    // The whole archive.
    QByteArray Bytes() const;
    // The archive written atomically (AtomicFile); false with the reason.
    bool Write(const QString &path, QString *why) const;

    // The two 16-bit DOS fields of a time: date in the high half, time in
    // the low half.
    static quint32 DosDateTime(const QDateTime &time);

private:
    struct Entry
    {
        QByteArray name; // UTF-8
        quint16 method = 0;
        quint32 crc = 0;
        quint32 size = 0;
        quint32 offset = 0;
        quint32 compressedSize = 0;
    };

    QList<Entry> m_entries;
    QByteArray m_local; // the local headers and data so far
    quint32 m_dosTime = 0;
};

} // namespace lumo
