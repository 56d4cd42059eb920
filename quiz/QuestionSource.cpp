/*
 * Loads an import's bytes and turns them into text. ReadFile opens a path as a descriptor, refuses
 * anything that is not a regular file or is larger than MaxBytes, and shares readAll with
 * ReadStream. Decode picks UTF-16 or UTF-8 by a byte-order mark; without one, it weighs
 * well-formed against broken UTF-8 sequences and falls back to Windows-1252. The decoders write
 * every unreadable unit as U+FFFD, and a LineCounter records the lines where that happened for
 * DamageReason's message.
 */
#include "quiz/QuestionSource.h"

#include "platform/LumoError.h"
#include "platform/Windows1252.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumo {

namespace QuestionSource {

namespace {

constexpr char16_t Replacement = 0xFFFD;

LumoError sourceError(qint32 number, const QString &description)
{
    // Every error from this file's helpers carries the ReadFile tag, including those readAll
    // raises for ReadStream.
    return LumoError(number, description, QStringLiteral(" QuestionSource.ReadFile."));
}

LumoError tooLarge(const QString &name)
{
    // The limit is shown in MB: 128 * 1024 * 1024 / (1024 * 1024) = 128.
    return sourceError(LumoErrors::PathFileAccess,
                       QStringLiteral("Die Datei „%1“ ist zu groß für einen Import (höchstens %2 MB).")
                           .arg(name)
                           .arg(MaxBytes / (1024 * 1024)));
}

LumoError unreadable(const QString &name, int error)
{
    // Only a refused permission gets its own sentence; any other errno is given by number.
    const QString why = error == EACCES || error == EPERM ? QStringLiteral("Das Lesen ist nicht erlaubt.")
                                                          : QStringLiteral("Das System meldet Fehler %1.").arg(error);
    return sourceError(LumoErrors::PathFileAccess,
                       QStringLiteral("Die Datei „%1“ kann nicht gelesen werden. %2").arg(name, why));
}

// Counts lines as the readers do: LF, CR LF and a lone CR end one each.
class LineCounter
{
public:
    void See(char16_t c)
    {
        if (c == u'\r' || (c == u'\n' && m_last != u'\r'))
            ++m_line;
        m_last = c;
    }
    // Marks the current line as damaged (once).
    void Damage(QList<int> &lines) const
    {
        // Damage is reported in line order, so comparing with the last entry is enough to keep
        // each line once.
        if (lines.isEmpty() || lines.last() != m_line)
            lines.append(m_line);
    }

private:
    int m_line = 1;
    char16_t m_last = 0;
};

// The decoded text and its damage, plus the counts that Decode weighs to choose between UTF-8 and
// Windows-1252.
struct Utf8Result
{
    QString text;
    QList<int> damagedLines;
    qsizetype sequences = 0; // well-formed sequences of two bytes or more
    qsizetype damaged = 0;   // ill-formed subparts, each one U+FFFD
};

// UTF-8 as the standard defines its well-formed sequences; each maximal
// ill-formed subpart becomes one U+FFFD, as browsers decode it.
Utf8Result decodeUtf8(QByteArrayView bytes)
{
    Utf8Result result;
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    // Each input byte yields at most one UTF-16 unit, and a four-byte sequence yields two, so n
    // units always suffice. The unused rest is cut off at the end.
    result.text.resize(n);
    char16_t *out = reinterpret_cast<char16_t *>(result.text.data());
    char16_t *const begin = out;
    LineCounter lines;
    qsizetype i = 0;
    while (i < n) {
        const unsigned b0 = data[i];
        if (b0 < 0x80) {
            // Only ASCII reaches the line counter; no multibyte sequence can encode CR or LF.
            lines.See(char16_t(b0));
            *out++ = char16_t(b0);
            ++i;
            continue;
        }
        int need = 0;
        // The bounds for the second byte are narrowed below: E0 and F0 exclude overlong forms, ED
        // excludes surrogates, and F4 excludes values above U+10FFFF.
        unsigned low = 0x80, high = 0xBF;
        char32_t code = 0;
        // C0, C1, F5 to FF and stray continuation bytes leave need at 0 and become one U+FFFD
        // each.
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            need = 1;
            code = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            need = 2;
            code = b0 & 0x0F;
            if (b0 == 0xE0)
                low = 0xA0;
            else if (b0 == 0xED)
                high = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            need = 3;
            code = b0 & 0x07;
            if (b0 == 0xF0)
                low = 0x90;
            else if (b0 == 0xF4)
                high = 0x8F;
        }
        // On a break, j stays at the offending byte, which is read again as a new start. Example:
        // E2 82 41 gives one U+FFFD for E2 82, then "A".
        qsizetype j = i + 1;
        int taken = 0;
        if (need > 0) {
            for (; taken < need && j < n; ++taken, ++j) {
                const unsigned b = data[j];
                if (b < low || b > high)
                    break;
                code = (code << 6) | (b & 0x3F);
                // Only the first continuation byte has narrowed bounds; later ones are always 80
                // to BF.
                low = 0x80;
                high = 0xBF;
            }
        }
        if (need == 0 || taken < need) {
            ++result.damaged;
            lines.Damage(result.damagedLines);
            *out++ = Replacement;
        } else {
            ++result.sequences;
            // Code points above the BMP take a surrogate pair.
            if (code >= 0x10000) {
                *out++ = QChar::highSurrogate(code);
                *out++ = QChar::lowSurrogate(code);
            } else {
                *out++ = char16_t(code);
            }
        }
        i = j;
    }
    result.text.resize(out - begin);
    return result;
}

Decoded decodeUtf16(QByteArrayView bytes, bool littleEndian)
{
    Decoded decoded;
    decoded.encoding = littleEndian ? Encoding::Utf16LE : Encoding::Utf16BE;
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype units = bytes.size() / 2;
    // There is one unit per byte pair, plus room for the U+FFFD of a trailing odd byte.
    decoded.text.resize(units + (bytes.size() % 2));
    char16_t *out = reinterpret_cast<char16_t *>(decoded.text.data());
    char16_t *const begin = out;
    LineCounter lines;
    auto unit = [&](qsizetype k) {
        return littleEndian ? char16_t(data[2 * k] | (data[2 * k + 1] << 8))
                            : char16_t((data[2 * k] << 8) | data[2 * k + 1]);
    };
    for (qsizetype k = 0; k < units; ++k) {
        const char16_t c = unit(k);
        // A high surrogate followed by a low one passes as a pair; any other surrogate becomes
        // U+FFFD.
        if (QChar::isHighSurrogate(c) && k + 1 < units && QChar::isLowSurrogate(unit(k + 1))) {
            *out++ = c;
            *out++ = unit(++k);
        } else if (QChar::isSurrogate(c)) {
            lines.Damage(decoded.damagedLines);
            *out++ = Replacement;
        } else {
            lines.See(c);
            *out++ = c;
        }
    }
    // Half a character at the end: the file was cut.
    if (bytes.size() % 2) {
        lines.Damage(decoded.damagedLines);
        *out++ = Replacement;
    }
    decoded.text.resize(out - begin);
    return decoded;
}

QByteArray readAll(int descriptor, const QString &name)
{
    QByteArray bytes;
    // Reads in 64 KiB chunks on the stack.
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0) {
            // A read interrupted by a signal is retried rather than reported.
            if (errno == EINTR)
                continue;
            throw unreadable(name, errno);
        }
        if (got == 0)
            return bytes;
        // The total is checked before appending, so the buffer never grows past MaxBytes, even on
        // a stream whose size is unknown.
        if (bytes.size() + got > MaxBytes)
            throw tooLarge(name);
        bytes.append(buffer, got);
    }
}

} // namespace

QByteArray ReadFile(const QString &path)
{
    // Opened without waiting, so that a pipe without a writer cannot hold
    // the import up; what it is decides the file descriptor, not the name,
    // which could be replaced in between.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        // errno is saved before any other call can change it.
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            throw sourceError(LumoErrors::FileNotFound, QStringLiteral("Die Datei „%1“ wurde nicht gefunden.").arg(path));
        // ENXIO is reported as a device or pipe rather than as a missing file.
        if (error == ENXIO)
            throw sourceError(LumoErrors::PathFileAccess,
                              QStringLiteral("„%1“ ist keine Datei, sondern ein Gerät oder eine Pipe.").arg(path));
        throw unreadable(path, error);
    }
    // Closes the descriptor on every exit, including each throw below.
    struct Closer
    {
        int descriptor;
        ~Closer() { ::close(descriptor); }
    } closer{descriptor};
    struct stat info = {};
    // fstat examines the descriptor that was opened, so the checks apply to the object actually
    // read.
    if (::fstat(descriptor, &info) != 0)
        throw unreadable(path, errno);
    if (!S_ISREG(info.st_mode)) {
        const QString what = S_ISDIR(info.st_mode)    ? QStringLiteral("ein Ordner")
                             : S_ISFIFO(info.st_mode) ? QStringLiteral("eine Pipe")
                             : S_ISSOCK(info.st_mode) ? QStringLiteral("ein Socket")
                                                      : QStringLiteral("ein Gerät");
        throw sourceError(LumoErrors::PathFileAccess,
                          QStringLiteral("„%1“ ist keine Datei, sondern %2.").arg(path, what));
    }
    // An early refusal by the stated size; readAll checks again in case the file grows while being
    // read.
    if (info.st_size > MaxBytes)
        throw tooLarge(path);
    // A regular file never blocks; the flag is taken off for clarity.
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return readAll(descriptor, path);
}

QByteArray ReadStream(int fileDescriptor, const QString &name)
{
    // The descriptor belongs to the caller and is not closed here.
    return withErrorTag(u" QuestionSource.ReadStream.", [&] { return readAll(fileDescriptor, name); });
}

Decoded Decode(const QByteArray &bytes)
{
    const QByteArrayView view(bytes);
    // The UTF-16 marks are tested before the UTF-8 one; the mark's bytes are sliced off and never
    // reach the text.
    if (view.startsWith("\xFF\xFE"))
        return decodeUtf16(view.sliced(2), true);
    if (view.startsWith("\xFE\xFF"))
        return decodeUtf16(view.sliced(2), false);
    const bool marked = view.startsWith("\xEF\xBB\xBF");
    Utf8Result utf8 = decodeUtf8(marked ? view.sliced(3) : view);
    Decoded decoded;
    // Bytes of another encoding rarely form UTF-8 sequences by chance: a
    // text with more well-formed sequences than damaged ones is UTF-8 with a
    // few bad bytes, one without any is a single-byte text.
    if (marked || utf8.damaged == 0 || (utf8.sequences > 0 && utf8.sequences >= utf8.damaged)) {
        // For example, 3 well-formed sequences against 1 damaged one stay UTF-8; 0 against 2 fall
        // to Windows-1252; plain ASCII, with nothing damaged, stays UTF-8.
        decoded.text = std::move(utf8.text);
        decoded.damagedLines = std::move(utf8.damagedLines);
        return decoded;
    }
    // The Windows-1252 path reports no damaged lines.
    decoded.encoding = Encoding::Windows1252;
    decoded.text = DecodeWindows1252(view);
    return decoded;
}

QString DamageReason(Encoding encoding)
{
    // Utf16LE and Utf16BE are both named UTF-16.
    const QString name = encoding == Encoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("UTF-16");
    return QStringLiteral("Bytes, die kein %1 sind, stehen im Text als „\uFFFD“.").arg(name);
}

} // namespace QuestionSource

} // namespace lumo
