#include "services/FileVersion.h"

#include "platform/LumoError.h"

#include <QByteArrayView>
#include <QFile>

#include <array>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumo {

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
    const auto parts = text.split(u'.');
    qint16 *targets[] = {&version.Major, &version.Minor, &version.Build, &version.Revision};
    for (qsizetype k = 0; k < 4 && k < parts.size(); ++k)
        *targets[k] = partValue(parts[k]);
    return version;
}

FileVersion FileVersion::OfFile(const QString &path, FileRead *outcome)
{
    FileRead ignored;
    FileRead &result = outcome ? *outcome : ignored;
    result = FileRead::Missing;
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (name.isEmpty() || ::stat(name.constData(), &st) != 0)
        return {};
    if (!S_ISREG(st.st_mode)) {
        result = FileRead::NotAFile;
        return {};
    }
    // Not blocking, so that a pipe put in place of the file since the look
    // above cannot stop the open; what was opened is looked at once more.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result = FileRead::NotAFile;
        return {};
    }
    if (st.st_size > MaxProgramFileSize) {
        result = FileRead::TooLarge;
        return {};
    }
    result = FileRead::Read;

    // The note lies near the start of an executable: read piece by piece
    // and stop at the first good one. A marker cut by the end of a piece
    // is kept for the next.
    constexpr qint64 pieceSize = qint64(1) << 20;
    constexpr qsizetype maxPayload = 4 * 5 + 3 + 1;
    const QByteArray marker = noteMarker();
    QByteArray window;
    qint64 total = 0;
    bool atEnd = false;
    while (!atEnd) {
        const QByteArray piece = file.read(pieceSize);
        total += piece.size();
        // A file that grows while it is read is not followed further.
        atEnd = piece.isEmpty() || total >= MaxProgramFileSize;
        window += piece;
        qsizetype keepFrom = qMax<qsizetype>(0, window.size() - (marker.size() - 1));
        for (qsizetype at = window.indexOf(marker); at >= 0; at = window.indexOf(marker, at + 1)) {
            const qsizetype start = at + marker.size();
            if (!atEnd && window.size() - start < maxPayload) {
                keepFrom = at;
                break;
            }
            FileVersion version;
            if (parseNotePayload(QByteArrayView(window).sliced(start, qMin(maxPayload, window.size() - start)),
                                 version))
                return version;
        }
        window.remove(0, keepFrom);
    }
    return {};
}

FileVersion FileVersion::OfProgram()
{
    return FileVersion{qint16(LUMO_VERSION_MAJOR), qint16(LUMO_VERSION_MINOR), qint16(LUMO_VERSION_PATCH), 0};
}

} // namespace lumo
