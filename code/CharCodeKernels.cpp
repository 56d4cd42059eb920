#include "code/CharCodeKernels.h"

#include "code/CharCodes.h"
#include "platform/LumoError.h"

#include <QChar>
#include <QString>
#include <QStringView>
#include <QtAlgorithms>

#include <cstring>
#include <type_traits>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lumo {

namespace CharCodeKernels {

namespace {

// Every 16-bit code as its reference, padded to eight units so that the
// encoder can store a whole entry with one unaligned copy and then advance
// by its length.
template<typename Unit>
struct ReferenceTable
{
    struct alignas(8 * sizeof(Unit)) Reference
    {
        Unit units[8];
    };

    Reference entries[65536];
    quint8 lengths[65536];

    ReferenceTable()
    {
        for (quint32 code = 0; code < 65536; ++code) {
            Reference &entry = entries[code];
            std::memset(entry.units, 0, sizeof entry.units);
            Unit digits[5];
            int count = 0;
            quint32 rest = code;
            do {
                digits[count++] = Unit('0' + rest % 10);
                rest /= 10;
            } while (rest);
            int length = 0;
            entry.units[length++] = Unit('&');
            entry.units[length++] = Unit('#');
            while (count)
                entry.units[length++] = digits[--count];
            entry.units[length++] = Unit(';');
            lengths[code] = quint8(length);
        }
    }
};

template<typename Unit>
const ReferenceTable<Unit> &referenceTable()
{
    static const ReferenceTable<Unit> table;
    return table;
}

template<typename Unit>
inline Unit *writeTableReference(Unit *out, const ReferenceTable<Unit> &table, char16_t code)
{
    std::memcpy(out, table.entries[code].units, sizeof table.entries[code]);
    return out + table.lengths[code];
}

// Code points above U+FFFF, seven digits at most.
template<typename Unit>
Unit *writeCodePointReference(Unit *out, char32_t codePoint)
{
    Unit digits[10];
    int count = 0;
    do {
        digits[count++] = Unit('0' + codePoint % 10);
        codePoint /= 10;
    } while (codePoint);
    *out++ = Unit('&');
    *out++ = Unit('#');
    while (count)
        *out++ = digits[--count];
    *out++ = Unit(';');
    return out;
}

// Text copied as it stands.
inline char16_t *copyUnits(char16_t *out, const char16_t *s, const char16_t *end)
{
    std::memcpy(out, s, size_t(end - s) * sizeof(char16_t));
    return out + (end - s);
}

inline char *copyUnits(char *out, const char16_t *s, const char16_t *end)
{
    while (s < end) {
#if defined(__SSE2__)
        // Copied text is mostly ASCII: eight units at a time while it lasts.
        const __m128i nonAscii = _mm_set1_epi16(short(0xFF80));
        while (end - s >= 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, nonAscii), _mm_setzero_si128())) != 0xFFFF)
                break;
            _mm_storel_epi64(reinterpret_cast<__m128i *>(out), _mm_packus_epi16(units, units));
            s += 8;
            out += 8;
        }
        if (s == end)
            break;
#endif
        const char16_t c = *s++;
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (!QChar::isSurrogate(c)) {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && s < end && QChar::isLowSurrogate(*s)) {
            const char32_t codePoint = QChar::surrogateToUcs4(c, *s++);
            *out++ = char(0xF0 | (codePoint >> 18));
            *out++ = char(0x80 | ((codePoint >> 12) & 0x3F));
            *out++ = char(0x80 | ((codePoint >> 6) & 0x3F));
            *out++ = char(0x80 | (codePoint & 0x3F));
        } else {
            *out++ = '?';
        }
    }
    return out;
}

inline bool isSurrogatePairAt(const char16_t *s, const char16_t *end)
{
    return QChar::isHighSurrogate(s[0]) && s + 1 < end && QChar::isLowSurrogate(s[1]);
}

// The first apostrophe or double quote at or after s, or end.
const char16_t *findQuote(const char16_t *s, const char16_t *end)
{
#if defined(__SSE2__)
    const __m128i doubleQuote = _mm_set1_epi16(u'"');
    const __m128i apostrophe = _mm_set1_epi16(u'\'');
    for (; end - s >= 8; s += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
        const int mask = _mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi16(units, doubleQuote), _mm_cmpeq_epi16(units, apostrophe)));
        if (mask)
            return s + qCountTrailingZeroBits(quint32(mask)) / 2;
    }
#endif
    while (s < end && *s != u'"' && *s != u'\'')
        ++s;
    return s;
}

// The longest look behind an "&" that the reference test may take.
constexpr qsizetype ReferenceLookahead = 11;

// Length of the character reference that starts with the "&" at s, 0 when
// there is none. Numeric: "&#", anything, and the first ";" 3 to 10 units
// after the "&". Named: "&", one unit other than "#", lower-case letters,
// and ";" 2 to 8 units after the "&".
qsizetype existingReferenceLength(const char16_t *s, const char16_t *end)
{
    const qsizetype available = end - s;
    if (available < 2)
        return 0;
    if (s[1] == u'#') {
        for (qsizetype k = 3; k <= 10 && k < available; ++k) {
            if (s[k] == u';')
                return k + 1;
        }
        return 0;
    }
    for (qsizetype k = 2; k <= 8 && k < available; ++k) {
        const char16_t c = s[k];
        if (c == u';')
            return k + 1;
        if (c < u'a' || c > u'z')
            return 0;
    }
    return 0;
}

// A kept reference is copied as it stands, except that a CR LF in it becomes
// "<br />".
template<typename Unit>
Unit *copyReference(Unit *out, const char16_t *s, qsizetype length)
{
    const char16_t *const end = s + length;
    const char16_t *run = s;
    for (const char16_t *p = s; p < end; ++p) {
        if (*p == u'\r' && p + 1 < end && p[1] == u'\n') {
            out = copyUnits(out, run, p);
            static constexpr char LineBreak[] = "<br />";
            for (qsizetype i = 0; i + 1 < qsizetype(std::size(LineBreak)); ++i)
                *out++ = Unit(LineBreak[i]);
            run = ++p + 1;
        }
    }
    return copyUnits(out, run, end);
}

struct ReadNumber
{
    bool tooLarge = false;
    qint32 value = 0;
};

// The rest of a hexadecimal reference ("&#x1F600;", as HTML writes
// characters above U+FFFF): blanks are ignored, reading stops at the first
// unit that is no hexadecimal digit, and no digits give 0.
template<typename Unit>
ReadNumber readHexNumber(const Unit *s, const Unit *end)
{
    constexpr qint64 Saturated = qint64(CharCodes::MaxCode) * 16;
    qint64 value = 0;
    for (; s < end; ++s) {
        const auto c = char16_t(std::make_unsigned_t<Unit>(*s));
        if (c == u' ')
            continue;
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            break;
        if (value < Saturated)
            value = value * 16 + digit;
    }
    ReadNumber result;
    if (value > CharCodes::MaxCode)
        result.tooLarge = true;
    else
        result.value = qint32(value);
    return result;
}

// Reads the text between "&#" and ";" as a decimal number: blanks are
// ignored, a leading minus sign is allowed, reading stops at the first unit
// that cannot continue the number, no digits give 0, and a fraction goes to
// the nearest whole number, a half to the even one. An "x" before any digit
// starts a hexadecimal number instead.
template<typename Unit>
ReadNumber readNumber(const Unit *s, const Unit *end)
{
    // Anything beyond this is out of range whatever follows.
    constexpr qint64 Saturated = qint64(CharCodes::MaxCode) * 10;
    bool negative = false;
    bool signAllowed = true;
    bool inFraction = false;
    bool fractionSeen = false;
    int firstFractionDigit = 0;
    bool fractionRestNonZero = false;
    qint64 whole = 0;
    for (; s < end; ++s) {
        // A byte of a non-ASCII character ends the number as the character would.
        const auto c = char16_t(std::make_unsigned_t<Unit>(*s));
        if (c == u' ')
            continue;
        if (c >= u'0' && c <= u'9') {
            signAllowed = false;
            const int digit = c - u'0';
            if (!inFraction) {
                if (whole < Saturated)
                    whole = whole * 10 + digit;
            } else if (!fractionSeen) {
                fractionSeen = true;
                firstFractionDigit = digit;
            } else if (digit) {
                fractionRestNonZero = true;
            }
            continue;
        }
        if ((c == u'x' || c == u'X') && signAllowed && !negative)
            return readHexNumber(s + 1, end);
        if (c == u'-' && signAllowed) {
            negative = true;
            signAllowed = false;
            continue;
        }
        if (c == u'.' && !inFraction) {
            inFraction = true;
            signAllowed = false;
            continue;
        }
        break;
    }
    if (firstFractionDigit > 5 || (firstFractionDigit == 5 && (fractionRestNonZero || (whole & 1))))
        ++whole;
    if (negative)
        whole = -whole;
    ReadNumber result;
    if (whole > CharCodes::MaxCode || whole < CharCodes::MinCode)
        result.tooLarge = true;
    else
        result.value = qint32(whole);
    return result;
}

[[noreturn]] void throwCodeError(const char16_t *reference, qsizetype length)
{
    qsizetype shownLength = qMin<qsizetype>(length, 40);
    if (shownLength < length && QChar::isHighSurrogate(reference[shownLength - 1]))
        --shownLength;
    QString shown = QString::fromUtf16(reference, shownLength);
    if (shownLength < length)
        shown += QStringLiteral("…");
    throw LumoError(LumoErrors::InvalidArgument,
                    QStringLiteral("Der Zeichencode „%1“ bezeichnet kein Zeichen: Erlaubt sind Zahlen "
                                   "von -32768 bis 1114111.")
                        .arg(shown));
}

inline char16_t *writeCode(char16_t *out, qint32 code)
{
    if (code < 0)
        code += 65536;
    if (code <= 0xFFFF) {
        *out++ = char16_t(code);
    } else {
        *out++ = QChar::highSurrogate(char32_t(code));
        *out++ = QChar::lowSurrogate(char32_t(code));
    }
    return out;
}

// The first ";" at or after a position. The decoder asks with positions that
// only grow, so one answer serves every question up to it and a failed search
// answers all later ones: the walk stays linear however many "&#" lack a ";".
template<typename Unit>
class SemicolonFinder
{
public:
    explicit SemicolonFinder(const Unit *end) : m_end(end) {}

    const Unit *find(const Unit *from)
    {
        if (m_none)
            return nullptr;
        if (m_found && m_found >= from)
            return m_found;
        const Unit *found;
        if constexpr (std::is_same_v<Unit, char16_t>) {
            const qsizetype index = QStringView(from, m_end).indexOf(u';');
            found = index < 0 ? m_end : from + index;
        } else {
            found = static_cast<const char *>(std::memchr(from, ';', size_t(m_end - from)));
            if (!found)
                found = m_end;
        }
        if (found == m_end) {
            m_none = true;
            return nullptr;
        }
        m_found = found;
        return m_found;
    }

private:
    const Unit *m_end;
    const Unit *m_found = nullptr;
    bool m_none = false;
};

// Where UTF-8 stops being what fromUtf8 and toUtf8 give back unchanged:
// at a broken or overlong sequence, a surrogate, a code point above
// U+10FFFF or a noncharacter (the last only to be safe).
// The length of the sequence at s when it is one of those, else 0.
inline qsizetype plainSequenceLength(const char *s, const char *end, char32_t &codePoint)
{
    const auto b = uchar(*s);
    qsizetype length;
    char32_t least;
    if (b < 0x80) {
        codePoint = b;
        return 1;
    }
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        codePoint = b & 0x1F;
        least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3;
        codePoint = b & 0x0F;
        least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        codePoint = b & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    if (end - s < length)
        return 0;
    for (qsizetype i = 1; i < length; ++i) {
        const auto trail = uchar(s[i]);
        if ((trail & 0xC0) != 0x80)
            return 0;
        codePoint = codePoint << 6 | (trail & 0x3F);
    }
    if (codePoint < least || codePoint > 0x10FFFF || QChar::isSurrogate(codePoint)
        || (codePoint & 0xFFFE) == 0xFFFE || (codePoint >= 0xFDD0 && codePoint <= 0xFDEF))
        return 0;
    return length;
}

// Where UTF-8 stops being what fromUtf8 and toUtf8 give back unchanged:
// at a broken or overlong sequence, a surrogate, a code point above
// U+10FFFF or a noncharacter (the last only to be safe).
const char *plainUtf8End(const char *s, const char *end)
{
    char32_t codePoint;
#if defined(__SSE2__)
    // ASCII sixteen bytes at a time, and from a window's first other byte on
    // one sequence at a time.
    while (end - s >= 16) {
        const int mask = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(s)));
        if (!mask) {
            s += 16;
            continue;
        }
        s += qCountTrailingZeroBits(quint32(mask));
        const qsizetype length = plainSequenceLength(s, end, codePoint);
        if (!length)
            return s;
        s += length;
    }
#endif
    while (s < end) {
        const qsizetype length = plainSequenceLength(s, end, codePoint);
        if (!length)
            return s;
        s += length;
    }
    return s;
}

// Text between references: plain UTF-8 is copied, and from the first byte
// that is not, the rest goes through fromUtf8 and toUtf8 (U+FFFD for what
// cannot be read).
char *copyText(char *out, const char *s, const char *end)
{
    const char *plainEnd = plainUtf8End(s, end);
    std::memcpy(out, s, size_t(plainEnd - s));
    out += plainEnd - s;
    if (plainEnd < end) {
        const QByteArray redone = QString::fromUtf8(plainEnd, end - plainEnd).toUtf8();
        std::memcpy(out, redone.constData(), size_t(redone.size()));
        out += redone.size();
    }
    return out;
}

inline char *writeHeldSurrogate(char *out, DecodeState &state)
{
    if (state.heldHigh) {
        *out++ = '?';
        state.heldHigh = 0;
    }
    return out;
}

// A decoded code as toUtf8 gives it: a high surrogate waits for the low one
// that a following reference may give; a half without its other half is "?".
char *writeDecoded(char *out, qint32 code, DecodeState &state)
{
    if (code < 0)
        code += 65536;
    auto codePoint = char32_t(code);
    if (Q_UNLIKELY(QChar::isSurrogate(codePoint) || state.heldHigh)) {
        if (state.heldHigh && QChar::isLowSurrogate(codePoint)) {
            codePoint = QChar::surrogateToUcs4(state.heldHigh, char16_t(codePoint));
            state.heldHigh = 0;
        } else {
            out = writeHeldSurrogate(out, state);
            if (QChar::isHighSurrogate(codePoint)) {
                state.heldHigh = char16_t(codePoint);
                return out;
            }
            if (QChar::isLowSurrogate(codePoint)) {
                *out++ = '?';
                return out;
            }
        }
    }
    if (codePoint < 0x80) {
        *out++ = char(codePoint);
    } else if (codePoint < 0x800) {
        *out++ = char(0xC0 | (codePoint >> 6));
        *out++ = char(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        *out++ = char(0xE0 | (codePoint >> 12));
        *out++ = char(0x80 | ((codePoint >> 6) & 0x3F));
        *out++ = char(0x80 | (codePoint & 0x3F));
    } else {
        *out++ = char(0xF0 | (codePoint >> 18));
        *out++ = char(0x80 | ((codePoint >> 12) & 0x3F));
        *out++ = char(0x80 | ((codePoint >> 6) & 0x3F));
        *out++ = char(0x80 | (codePoint & 0x3F));
    }
    return out;
}

} // namespace

template<typename Unit>
const char16_t *encodeText(const char16_t *s, const char16_t *end, bool last, Unit *&out)
{
    const ReferenceTable<Unit> &table = referenceTable<Unit>();
    Unit *d = out;
    while (s < end) {
        const char16_t c = *s;
        // "&" and surrogates (D800 to DFFF) need a look further on.
        if (Q_LIKELY(c != u'&' && (c & 0xF800) != 0xD800)) {
            d = writeTableReference(d, table, c);
            ++s;
            continue;
        }
        if (c == u'&') {
            if (!last && end - s < ReferenceLookahead)
                break;
            if (const qsizetype kept = existingReferenceLength(s, end)) {
                d = copyReference(d, s, kept);
                s += kept;
                continue;
            }
        } else if (isSurrogatePairAt(s, end)) {
            d = writeCodePointReference(d, QChar::surrogateToUcs4(s[0], s[1]));
            s += 2;
            continue;
        }
        d = writeTableReference(d, table, c);
        ++s;
    }
    out = d;
    return s;
}

template<typename Unit>
void encodeScript(const char16_t *s, const char16_t *end, ScriptState &state, Unit *&out)
{
    const ReferenceTable<Unit> &table = referenceTable<Unit>();
    Unit *d = out;
    char16_t quote = state.quote;
    bool inTag = state.inTag;
    bool escaped = state.escaped;
    while (s < end) {
        const char16_t c = *s;
        if (!quote) {
            // Code outside strings is copied up to the quote that opens one.
            const char16_t *q = findQuote(s, end);
            d = copyUnits(d, s, q);
            s = q;
            if (s < end) {
                quote = *s;
                *d++ = Unit(*s++);
            }
            continue;
        }
        if (inTag) {
            const qsizetype index = QStringView(s, end).indexOf(u'>');
            const char16_t *const tagEnd = index < 0 ? end : s + index + 1;
            d = copyUnits(d, s, tagEnd);
            s = tagEnd;
            inTag = index < 0;
            continue;
        }
        if (c < 32) {
            *d++ = Unit(c);
            ++s;
            continue;
        }
        if (escaped) {
            // The escaped character is a whole character, both halves of a pair.
            const char16_t *const next = s + (isSurrogatePairAt(s, end) ? 2 : 1);
            d = copyUnits(d, s, next);
            s = next;
            escaped = false;
            continue;
        }
        if (c == u'\\') {
            *d++ = Unit(c);
            ++s;
            escaped = true;
            continue;
        }
        if (c == quote) {
            *d++ = Unit(c);
            ++s;
            quote = 0;
            continue;
        }
        if (c != u'<') {
            if (isSurrogatePairAt(s, end)) {
                d = writeCodePointReference(d, QChar::surrogateToUcs4(s[0], s[1]));
                s += 2;
            } else {
                d = writeTableReference(d, table, c);
                ++s;
            }
            // The state stays as it is while the string goes on with plain
            // visible characters, which is most of a string.
            while (s < end) {
                const char16_t next = *s;
                if (next < 32 || next == u'\\' || next == quote || next == u'<' || (next & 0xF800) == 0xD800)
                    break;
                d = writeTableReference(d, table, next);
                ++s;
            }
            continue;
        }
        *d++ = Unit(c);
        ++s;
        inTag = true;
    }
    state = {quote, inTag, escaped};
    out = d;
}

const char16_t *decodeText(const char16_t *s, const char16_t *end, bool last, char16_t *&out)
{
    char16_t *d = out;
    SemicolonFinder<char16_t> semicolons(end);
    while (s < end) {
        if (*s != u'&') {
            const qsizetype index = QStringView(s, end).indexOf(u'&');
            const qsizetype run = index < 0 ? end - s : index;
            std::memcpy(d, s, size_t(run) * sizeof(char16_t));
            d += run;
            s += run;
            continue;
        }
        if (s + 1 >= end || s[1] != u'#') {
            if (s + 1 >= end && !last)
                break;
            *d++ = *s++;
            continue;
        }
        // The common form, plain digits and ";", read on the spot.
        const char16_t *p = s + 2;
        qint32 value = 0;
        const char16_t *const digitsEnd = p + 7 < end ? p + 7 : end;
        while (p < digitsEnd && *p >= u'0' && *p <= u'9')
            value = value * 10 + (*p++ - u'0');
        if (p < end && *p == u';' && value <= CharCodes::MaxCode) {
            d = writeCode(d, value);
            s = p + 1;
            continue;
        }
        const char16_t *semicolon = semicolons.find(s + 2);
        if (!semicolon) {
            if (!last)
                break;
            *d++ = *s++;
            continue;
        }
        const ReadNumber number = readNumber(s + 2, semicolon);
        if (number.tooLarge)
            throwCodeError(s, semicolon + 1 - s);
        d = writeCode(d, number.value);
        s = semicolon + 1;
    }
    out = d;
    return s;
}

const char *decodeUtf8(const char *s, const char *end, bool last, DecodeState &state, char *&out)
{
    char *d = out;
    SemicolonFinder<char> semicolons(end);
    while (s < end) {
        if (*s != '&') {
            const auto *ampersand = static_cast<const char *>(std::memchr(s, '&', size_t(end - s)));
            const char *const runEnd = ampersand ? ampersand : end;
            d = writeHeldSurrogate(d, state);
            d = copyText(d, s, runEnd);
            s = runEnd;
            continue;
        }
        if (s + 1 >= end && !last)
            break;
        if (s + 1 >= end || s[1] != '#') {
            d = writeHeldSurrogate(d, state);
            *d++ = *s++;
            continue;
        }
        const char *p = s + 2;
        qint32 value = 0;
        const char *const digitsEnd = p + 7 < end ? p + 7 : end;
        while (p < digitsEnd && *p >= '0' && *p <= '9')
            value = value * 10 + (*p++ - '0');
        if (p < end && *p == ';' && value <= CharCodes::MaxCode) {
            d = writeDecoded(d, value, state);
            s = p + 1;
            continue;
        }
        const char *semicolon = semicolons.find(s + 2);
        if (!semicolon) {
            if (!last)
                break;
            d = writeHeldSurrogate(d, state);
            *d++ = *s++;
            continue;
        }
        const ReadNumber number = readNumber(s + 2, semicolon);
        if (number.tooLarge) {
            const QString reference = QString::fromUtf8(s, semicolon + 1 - s);
            throwCodeError(reinterpret_cast<const char16_t *>(reference.constData()), reference.size());
        }
        d = writeDecoded(d, number.value, state);
        s = semicolon + 1;
    }
    out = d;
    return s;
}

const char *readPlainUtf8(const char *s, const char *end, char16_t *&out)
{
    char16_t *d = out;
    char32_t codePoint;
    while (s < end) {
#if defined(__SSE2__)
        while (end - s >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
            if (_mm_movemask_epi8(bytes))
                break;
            _mm_storeu_si128(reinterpret_cast<__m128i *>(d), _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(d + 8), _mm_unpackhi_epi8(bytes, _mm_setzero_si128()));
            s += 16;
            d += 16;
        }
        if (s == end)
            break;
#endif
        const qsizetype length = plainSequenceLength(s, end, codePoint);
        if (!length)
            break;
        s += length;
        if (codePoint <= 0xFFFF) {
            *d++ = char16_t(codePoint);
        } else {
            *d++ = QChar::highSurrogate(codePoint);
            *d++ = QChar::lowSurrogate(codePoint);
        }
    }
    out = d;
    return s;
}

char *flushDecoded(char *out, DecodeState &state)
{
    return writeHeldSurrogate(out, state);
}

char *toUtf8(char *out, const char16_t *s, const char16_t *end)
{
    return copyUnits(out, s, end);
}

template const char16_t *encodeText(const char16_t *, const char16_t *, bool, char16_t *&);
template const char16_t *encodeText(const char16_t *, const char16_t *, bool, char *&);
template void encodeScript(const char16_t *, const char16_t *, ScriptState &, char16_t *&);
template void encodeScript(const char16_t *, const char16_t *, ScriptState &, char *&);

} // namespace CharCodeKernels

} // namespace lumo
