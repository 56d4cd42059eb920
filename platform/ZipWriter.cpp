/*
 * Builds a zip archive in memory. Add checks the name, deflates and checksums the content through
 * the support library, appends the local header and data to m_local, and records an Entry. Bytes
 * then appends a central directory rebuilt from those entries, followed by the end record. The
 * constructor fixes one DOS time for all entries. Write hands the result of Bytes to AtomicFile.
 * The support library must be bound before the first Add, because RC5() throws error 91 otherwise.
 */
#include "platform/ZipWriter.h"

#include "platform/AtomicFile.h"
#include "platform/LumoError.h"
#include "platform/modRC5.h"

#include <QtEndian>
#include <limits>

namespace lumo {

namespace {

constexpr quint16 VersionNeeded = 20; // deflate
// Made on Unix by zip 2.0, so that unpacking gives plain readable files.
constexpr quint16 VersionMadeBy = (3 << 8) | 20;
// Unix mode 0100644 (a regular file, rw-r--r--) sits in the high 16 bits of the external
// attributes, where unpacking tools read Unix permissions.
constexpr quint32 UnixFileAttributes = 0100644u << 16;
// General-purpose bit 11 marks the names as UTF-8.
constexpr quint16 Utf8Names = 0x0800;
constexpr quint16 Stored = 0;
constexpr quint16 Deflated = 8;
// Without zip64 every size and offset is a 32-bit field, so 4294967295 is the largest value
// allowed.
constexpr qint64 MaxSize = std::numeric_limits<quint32>::max();

void put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// Returns false for an empty or absolute name, a backslash, a colon, a control character, or an
// empty, "." or ".." segment. For example, "a//b" splits into "a", "" and "b" and fails on the
// empty part.
bool safeName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || name.contains(u':'))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    const QStringList parts = name.split(u'/');
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    return true;
}

} // namespace

ZipWriter::ZipWriter(const QDateTime &modified)
    : m_dosTime(DosDateTime(modified))
{
}

quint32 ZipWriter::DosDateTime(const QDateTime &time)
{
    const QDateTime local = time.toLocalTime();
    QDate date = local.date();
    QTime clock = local.time();
    // The year offset has only 7 bits (0 to 127), so times before 1980 or after 2107 are clamped
    // to the first or last moment it can hold.
    if (date.year() < 1980) {
        date = QDate(1980, 1, 1);
        clock = QTime(0, 0);
    } else if (date.year() > 2107) {
        date = QDate(2107, 12, 31);
        clock = QTime(23, 59, 58);
    }
    const quint32 dosDate = quint32(((date.year() - 1980) << 9) | (date.month() << 5) | date.day());
    // Seconds are stored halved in 5 bits: 45 s becomes 22 and reads back as 44 s.
    const quint32 dosClock = quint32((clock.hour() << 11) | (clock.minute() << 5) | (clock.second() / 2));
    return (dosDate << 16) | dosClock;
}

void ZipWriter::Add(const QString &name, const QByteArray &content)
{
    withErrorTag(u" ZipWriter.Add.", [&] {
        if (!safeName(name))
            throw LumoError(LumoErrors::BadFileName,
                            QStringLiteral("Der Name „%1“ kann im Zip-Archiv nicht stehen.").arg(name));
        // This is a linear scan that compares case-insensitively, so "A.txt" fails after "a.txt"
        // has been added.
        for (const Entry &entry : std::as_const(m_entries)) {
            if (QString::fromUtf8(entry.name).compare(name, Qt::CaseInsensitive) == 0)
                throw LumoError(LumoErrors::DuplicateKey,
                                QStringLiteral("Der Name „%1“ steht schon im Zip-Archiv.").arg(name));
        }
        auto &crypt = *RC5().Crypt();
        Entry entry;
        entry.name = name.toUtf8();
        const QByteArray packed = crypt.Deflate(content);
        // Content is kept stored unless deflate makes it strictly smaller: 1000 bytes that deflate
        // to 1010, or to exactly 1000, stay stored.
        const bool deflate = packed.size() < content.size();
        const QByteArray &data = deflate ? packed : content;
        // The limits are checked before anything is appended, so a failing Add leaves the archive
        // unchanged. The number 30 is the fixed size of a local header. Entries are capped at
        // 65535 because the end record counts them in 16 bits.
        if (m_entries.size() >= 0xffff || content.size() > MaxSize
            || qint64(m_local.size()) + 30 + entry.name.size() + data.size() > MaxSize)
            throw LumoError(LumoErrors::Overflow, QStringLiteral("Das Zip-Archiv würde zu groß."));
        entry.method = deflate ? Deflated : Stored;
        // CRC and size describe the uncompressed content, which is what an unpacker verifies after
        // inflating.
        entry.crc = crypt.Crc32(content);
        entry.size = quint32(content.size());
        entry.compressedSize = quint32(data.size());
        // The central directory needs this offset of the entry's local header to find it.
        entry.offset = quint32(m_local.size());

        put32(m_local, 0x04034b50);
        put16(m_local, VersionNeeded);
        put16(m_local, Utf8Names);
        put16(m_local, entry.method);
        put32(m_local, m_dosTime);
        put32(m_local, entry.crc);
        put32(m_local, entry.compressedSize);
        put32(m_local, entry.size);
        put16(m_local, quint16(entry.name.size()));
        put16(m_local, 0);
        m_local.append(entry.name);
        m_local.append(data);
        m_entries.append(entry);
    });
}

QStringList ZipWriter::Names() const
{
    QStringList names;
    for (const Entry &entry : m_entries)
        names.append(QString::fromUtf8(entry.name));
    return names;
}

// The archive is rebuilt on every call and m_local is not modified, so further Adds remain
// possible afterwards.
QByteArray ZipWriter::Bytes() const
{
    QByteArray central;
    for (const Entry &entry : m_entries) {
        put32(central, 0x02014b50);
        put16(central, VersionMadeBy);
        put16(central, VersionNeeded);
        put16(central, Utf8Names);
        put16(central, entry.method);
        put32(central, m_dosTime);
        put32(central, entry.crc);
        put32(central, entry.compressedSize);
        put32(central, entry.size);
        put16(central, quint16(entry.name.size()));
        put16(central, 0); // extra field
        put16(central, 0); // comment
        put16(central, 0); // disk
        put16(central, 0); // internal attributes
        put32(central, UnixFileAttributes);
        put32(central, entry.offset);
        central.append(entry.name);
    }
    QByteArray out = m_local;
    out.append(central);
    // The end record holds disk numbers 0, the entry count on this disk and in total, the
    // directory size, and the directory offset. The offset equals m_local.size() because the
    // directory directly follows the local part. The comment length is 0.
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint16(m_entries.size()));
    put16(out, quint16(m_entries.size()));
    put32(out, quint32(central.size()));
    put32(out, quint32(m_local.size()));
    put16(out, 0);
    return out;
}

bool ZipWriter::Write(const QString &path, QString *why) const
{
    return AtomicFile::Write(path, Bytes(), why);
}

} // namespace lumo
