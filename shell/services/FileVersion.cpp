/*
 * Reads program versions from two sources. Published text is parsed part by part with partValue.
 * The version note inside an executable is found by scanning the file's bytes for the marker and
 * checking what follows with parseNotePayload. Parse is lenient and throws only on overflow, while
 * a note must match exactly or it is skipped.
 */
#include "FileVersion.h"

#include "LumoError.h"

#include <QByteArrayView>
#include <QFile>

#include <array>

namespace {

// The marker of the version note (VersionNote.cpp.in). Built from two pieces
// so that this reader's own constant never looks like a note in the file.
QByteArray noteMarker()
{
    return QByteArray("LUMO-FILE-") + QByteArray("VERSION:");
}

qint16 partValue(QStringView part)
{
    qint32 value = 0;
    for (QChar c : part) {
        // Blanks are skipped anywhere, and the first other non-digit ends the part with the value
        // so far: " 1 2x3" gives 12.
        if (c == u' ' || c == u'\t')
            continue;
        if (c < u'0' || c > u'9')
            break;
        value = value * 10 + (c.unicode() - u'0');
        if (value > 32767)
            throw LumoError::runtime(LumoErrors::Overflow, QStringLiteral("FileVersion.Parse"));
    }
    return qint16(value);
}

// "1.0.0.0" followed by the end of the string; anything else is no note.
bool parseNotePayload(QByteArrayView payload, FileVersion &version)
{
    std::array<qint32, 4> parts{};
    int index = 0;
    int digits = 0;
    for (char c : payload) {
        if (c == '\0')
            break;
        if (c >= '0' && c <= '9') {
            parts[index] = parts[index] * 10 + (c - '0');
            if (parts[index] > 32767 || ++digits > 5)
                return false;
        } else if (c == '.' && digits > 0 && index < 3) {
            ++index;
            digits = 0;
        } else {
            return false;
        }
    }
    if (index != 3 || digits == 0)
        return false;
    version = FileVersion{qint16(parts[0]), qint16(parts[1]), qint16(parts[2]), qint16(parts[3])};
    return true;
}

}

QString FileVersion::ToString() const
{
    return QStringLiteral("%1.%2.%3.%4").arg(Major).arg(Minor).arg(Build).arg(Revision);
}

FileVersion FileVersion::Parse(QStringView text)
{
    FileVersion version;
    if (!text.contains(u'.'))
        return version;
    // Parts beyond the fourth are ignored, and missing ones stay 0: "1.2" gives 1.2.0.0.
    const auto parts = text.split(u'.');
    qint16 *targets[] = {&version.Major, &version.Minor, &version.Build, &version.Revision};
    for (qsizetype k = 0; k < 4 && k < parts.size(); ++k)
        *targets[k] = partValue(parts[k]);
    return version;
}

FileVersion FileVersion::OfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = file.size();
    if (size <= 0)
        return {};
    // Maps the file when possible and otherwise reads it whole; the mapped view stays valid while
    // file is open.
    const uchar *data = file.map(0, size);
    QByteArray buffer;
    QByteArrayView content;
    if (data) {
        content = QByteArrayView(reinterpret_cast<const char *>(data), size);
    } else {
        buffer = file.readAll();
        content = buffer;
    }
    const QByteArray marker = noteMarker();
    // Four parts of at most five digits, three dots and the terminating NUL make 24 bytes.
    constexpr qsizetype maxPayload = 4 * 5 + 3 + 1;
    // A marker whose payload does not parse is passed over, and the search goes on from the next
    // byte.
    for (qsizetype at = content.indexOf(marker); at >= 0; at = content.indexOf(marker, at + 1)) {
        const qsizetype start = at + marker.size();
        FileVersion version;
        if (parseNotePayload(content.sliced(start, qMin(maxPayload, content.size() - start)), version))
            return version;
    }
    return {};
}

FileVersion FileVersion::OfProgram()
{
    return FileVersion{qint16(LUMO_VERSION_MAJOR), qint16(LUMO_VERSION_MINOR), qint16(LUMO_VERSION_PATCH), 0};
}
