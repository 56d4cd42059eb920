#include "CharCodes.h"

#include "LumoError.h"

#include <QtAlgorithms>

#include <cstring>
#include <iterator>
#include <limits>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The conversions run over whole panes of text, so each one is a single pass
// over the UTF-16 data into an output buffer sized for the worst case
// beforehand, written through a pointer and cut to its length at the end.

namespace {

// "&#65535;" is the longest reference of one code unit; a surrogate pair
// gives at most "&#1114111;" for its two units and a kept reference with
// CR LF pairs at most 27 units for its 11, so eight units of output per unit
// of input always suffice.
constexpr qsizetype EncodeGrowth = 8;

// Every 16-bit code as its reference, padded to eight units so that the
// encoder can store a whole entry with one unaligned 16-byte copy and then
// advance by its length.
struct alignas(16) Reference
{
    char16_t units[8];
};

struct ReferenceTable
{
    Reference entries[65536];
    quint8 lengths[65536];

    ReferenceTable()
    {
        for (quint32 code = 0; code < 65536; ++code) {
            Reference &entry = entries[code];
            std::memset(entry.units, 0, sizeof entry.units);
            char16_t digits[5];
            int count = 0;
            quint32 rest = code;
            do {
                digits[count++] = char16_t(u'0' + rest % 10);
                rest /= 10;
            } while (rest);
            int length = 0;
            entry.units[length++] = u'&';
            entry.units[length++] = u'#';
            while (count)
                entry.units[length++] = digits[--count];
            entry.units[length++] = u';';
            lengths[code] = quint8(length);
        }
    }
};

const ReferenceTable &referenceTable()
{
    static const ReferenceTable table;
    return table;
}

inline char16_t *writeTableReference(char16_t *out, const ReferenceTable &table, char16_t code)
{
    std::memcpy(out, table.entries[code].units, sizeof(Reference));
    return out + table.lengths[code];
}

// Code points above U+FFFF, seven digits at most.
char16_t *writeCodePointReference(char16_t *out, char32_t codePoint)
{
    char16_t digits[10];
    int count = 0;
    do {
        digits[count++] = char16_t(u'0' + codePoint % 10);
        codePoint /= 10;
    } while (codePoint);
    *out++ = u'&';
    *out++ = u'#';
    while (count)
        *out++ = digits[--count];
    *out++ = u';';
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
char16_t *copyReference(char16_t *out, const char16_t *s, qsizetype length)
{
    for (qsizetype i = 0; i < length; ++i) {
        if (s[i] == u'\r' && i + 1 < length && s[i + 1] == u'\n') {
            static constexpr char16_t LineBreak[] = u"<br />";
            constexpr qsizetype LineBreakLength = std::size(LineBreak) - 1;
            std::memcpy(out, LineBreak, LineBreakLength * sizeof(char16_t));
            out += LineBreakLength;
            ++i;
        } else {
            *out++ = s[i];
        }
    }
    return out;
}

// The output buffer is the caller's string, sized for the worst case without
// being filled and cut to what was written. Its block is reused when it is
// large enough and the string's alone; otherwise it is replaced outright, as
// its old contents are not needed and copying them would be wasted.
char16_t *prepareOutput(QString &out, qsizetype inputLength, qsizetype growth)
{
    if (inputLength > std::numeric_limits<qsizetype>::max() / 4 / growth)
        throw std::bad_alloc();
    const qsizetype needed = inputLength * growth;
    if (!out.isDetached() || out.capacity() < needed) {
        out = QString();
        out.reserve(needed);
    } else {
        // Nothing of the old contents is moved should the block still be
        // too short behind space freed at its front.
        out.truncate(0);
    }
    out.resize(needed);
    return reinterpret_cast<char16_t *>(out.data());
}

// An empty result keeps the caller's block, except that a null string stays
// null, as the returning functions have always answered empty input.
void emptyOutput(QString &out)
{
    if (out.isDetached())
        out.truncate(0);
    else
        out = QString();
}

// A returned string is the caller's for good, so a large unused rest of its
// worst-case block is given back.
QString trimmed(QString &&out)
{
    if (out.capacity() - out.size() > out.size() / 8 + 64)
        out.squeeze();
    return std::move(out);
}

// The text may be a view into the very string that receives the result.
bool overlaps(QStringView text, const QString &out)
{
    if (text.isEmpty() || out.isNull())
        return false;
    const auto textBegin = reinterpret_cast<quintptr>(text.utf16());
    const auto textEnd = textBegin + quintptr(text.size()) * sizeof(char16_t);
    const auto outBegin = reinterpret_cast<quintptr>(out.constData());
    const auto outEnd = outBegin + quintptr(out.capacity()) * sizeof(char16_t);
    return textBegin < outEnd && outBegin < textEnd;
}

template<typename Convert>
void convertInto(QStringView text, QString &out, Convert convert)
{
    if (overlaps(text, out)) {
        const QString copy = text.toString();
        convert(QStringView(copy), out);
    } else {
        convert(text, out);
    }
}

struct ReadNumber
{
    bool tooLarge = false;
    qint32 value = 0;
};

// Reads the text between "&#" and ";" as a decimal number: blanks are
// ignored, a leading minus sign is allowed, reading stops at the first unit
// that cannot continue the number, no digits give 0, and a fraction goes to
// the nearest whole number, a half to the even one.
ReadNumber readNumber(const char16_t *s, const char16_t *end)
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
        const char16_t c = *s;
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
                    QStringLiteral("Der Zeichencode \"%1\" bezeichnet kein Zeichen: erlaubt sind Zahlen "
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
class SemicolonFinder
{
public:
    explicit SemicolonFinder(const char16_t *end) : m_end(end) {}

    const char16_t *find(const char16_t *from)
    {
        if (m_none)
            return nullptr;
        if (m_found && m_found >= from)
            return m_found;
        const qsizetype index = QStringView(from, m_end).indexOf(u';');
        if (index < 0) {
            m_none = true;
            return nullptr;
        }
        m_found = from + index;
        return m_found;
    }

private:
    const char16_t *m_end;
    const char16_t *m_found = nullptr;
    bool m_none = false;
};

void encodeText(QStringView text, QString &out)
{
    const qsizetype length = text.size();
    if (length == 0)
        return emptyOutput(out);
    const ReferenceTable &table = referenceTable();
    char16_t *const begin = prepareOutput(out, length, EncodeGrowth);
    char16_t *d = begin;
    const char16_t *s = text.utf16();
    const char16_t *const end = s + length;
    while (s < end) {
        const char16_t c = *s;
        // "&" and surrogates (D800 to DFFF) need a look further on.
        if (Q_LIKELY(c != u'&' && (c & 0xF800) != 0xD800)) {
            d = writeTableReference(d, table, c);
            ++s;
            continue;
        }
        if (c == u'&') {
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
    out.resize(d - begin);
}

void encodeScript(QStringView text, QString &out)
{
    const qsizetype length = text.size();
    if (length == 0)
        return emptyOutput(out);
    const ReferenceTable &table = referenceTable();
    char16_t *const begin = prepareOutput(out, length, EncodeGrowth);
    char16_t *d = begin;
    const char16_t *s = text.utf16();
    const char16_t *const end = s + length;
    char16_t quote = 0;
    bool inTag = false;
    bool escaped = false;
    while (s < end) {
        const char16_t c = *s;
        if (!quote) {
            // Code outside strings is copied up to the quote that opens one.
            const char16_t *q = findQuote(s, end);
            std::memcpy(d, s, size_t(q - s) * sizeof(char16_t));
            d += q - s;
            s = q;
            if (s < end) {
                quote = *s;
                *d++ = *s++;
            }
            continue;
        }
        if (inTag) {
            *d++ = c;
            ++s;
            if (c == u'>')
                inTag = false;
            continue;
        }
        if (c < 32) {
            *d++ = c;
            ++s;
            continue;
        }
        if (escaped) {
            // The escaped character is a whole character, both halves of a pair.
            *d++ = c;
            if (isSurrogatePairAt(s, end))
                *d++ = *++s;
            ++s;
            escaped = false;
            continue;
        }
        if (c == u'\\') {
            *d++ = c;
            ++s;
            escaped = true;
            continue;
        }
        if (c == quote) {
            *d++ = c;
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
        *d++ = c;
        ++s;
        inTag = true;
    }
    out.resize(d - begin);
}

void decodeText(QStringView text, QString &out)
{
    const qsizetype length = text.size();
    if (length == 0)
        return emptyOutput(out);
    // A reference is at least three units and gives at most two, and
    // everything else is copied, so the text never grows.
    char16_t *const begin = prepareOutput(out, length, 1);
    char16_t *d = begin;
    const char16_t *s = text.utf16();
    const char16_t *const end = s + length;
    SemicolonFinder semicolons(end);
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
            *d++ = *s++;
            continue;
        }
        const ReadNumber number = readNumber(s + 2, semicolon);
        if (number.tooLarge)
            throwCodeError(s, semicolon + 1 - s);
        d = writeCode(d, number.value);
        s = semicolon + 1;
    }
    out.resize(d - begin);
}

} // namespace

void CharCodes::EncodeCharCodes(QStringView text, QString &out)
{
    withErrorTag(u" CharCodes.EncodeCharCodes.", [&] { convertInto(text, out, encodeText); });
}

void CharCodes::EncodeScriptCharCodes(QStringView text, QString &out)
{
    withErrorTag(u" CharCodes.EncodeScriptCharCodes.", [&] { convertInto(text, out, encodeScript); });
}

void CharCodes::ConvertToCharCodes(QStringView text, bool sourceIsScript, QString &out)
{
    if (sourceIsScript)
        EncodeScriptCharCodes(text, out);
    else
        EncodeCharCodes(text, out);
}

void CharCodes::ConvertToText(QStringView text, QString &out)
{
    withErrorTag(u" CharCodes.ConvertToText.", [&] {
        try {
            convertInto(text, out, decodeText);
        } catch (...) {
            // Half a result must not pass for one.
            out.truncate(0);
            throw;
        }
    });
}

QString CharCodes::EncodeCharCodes(QStringView text)
{
    QString out;
    EncodeCharCodes(text, out);
    return trimmed(std::move(out));
}

QString CharCodes::EncodeScriptCharCodes(QStringView text)
{
    QString out;
    EncodeScriptCharCodes(text, out);
    return trimmed(std::move(out));
}

QString CharCodes::ConvertToCharCodes(QStringView text, bool sourceIsScript)
{
    return sourceIsScript ? EncodeScriptCharCodes(text) : EncodeCharCodes(text);
}

QString CharCodes::ConvertToText(QStringView text)
{
    QString out;
    ConvertToText(text, out);
    return trimmed(std::move(out));
}
