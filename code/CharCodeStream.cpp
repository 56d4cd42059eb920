#include "code/CharCodeStream.h"

#include "platform/LumoError.h"

#include <utility>

#include <limits>
#include <new>

namespace lumo {

namespace {

// fromUtf8 reads the text as a row of decisions, each taking one byte (ASCII
// or an invalid byte) or one whole sequence, and a decision never takes a
// byte that cannot continue a sequence. So the text may be cut before such a
// byte, ASCII or a lead byte, and each part read alone gives the same
// characters; except before 0xEF, which could begin a byte order mark that
// fromUtf8 would drop at the start of a part.
inline bool canCutBefore(char byte)
{
    const auto b = uchar(byte);
    return b < 0x80 || (b >= 0xC0 && b != 0xEF);
}

// Room for growth more bytes behind out's contents, to be cut to what was
// written.
char *extend(QByteArray &out, qsizetype units, qsizetype growth)
{
    const qsizetype used = out.size();
    if (units > (std::numeric_limits<qsizetype>::max() / 2 - used) / growth)
        throw std::bad_alloc();
    out.resize(used + units * growth);
    return out.data() + used;
}

void cutAt(QByteArray &out, const char *end)
{
    out.resize(end - out.constData());
}

} // namespace

CharCodeStream::CharCodeStream(Conversion conversion) : m_conversion(conversion) {}

void CharCodeStream::Write(QByteArrayView input, QByteArray &out)
{
    withErrorTag(u" CharCodeStream.Write.", [&] {
        if (input.isEmpty())
            return;
        // The carried bytes hold no place to cut but their start, so only
        // the new ones are searched, from the end. The decoder reads no
        // byte order mark but at the start, so for it the text may also be
        // cut behind ASCII.
        qsizetype cut = input.size();
        if (m_conversion != Conversion::Decode || uchar(input.back()) >= 0x80) {
            --cut;
            while (cut >= 0 && !canCutBefore(input[cut]))
                --cut;
        }
        if (cut < 0) {
            m_bytes.append(input);
            return;
        }
        QByteArray piece;
        QByteArrayView pieceView = input.first(cut);
        if (!m_bytes.isEmpty()) {
            piece = m_bytes;
            piece.append(pieceView);
            pieceView = piece;
        }
        m_bytes = input.sliced(cut).toByteArray();
        if (m_conversion == Conversion::Decode) {
            decodeBytes(pieceView, false, out);
            return;
        }
        appendText(pieceView);
        convertUnits(false, out);
    });
}

void CharCodeStream::Finish(QByteArray &out)
{
    withErrorTag(u" CharCodeStream.Finish.", [&] {
        const QByteArray rest = std::exchange(m_bytes, {});
        if (m_conversion == Conversion::Decode) {
            decodeBytes(rest, true, out);
            cutAt(out, CharCodeKernels::flushDecoded(extend(out, 1, 1), m_decode));
            return;
        }
        appendText(rest);
        convertUnits(true, out);
    });
}

// Pieces start where the text may be cut, so a piece that starts with a
// byte order mark starts the text.
void CharCodeStream::appendText(QByteArrayView piece)
{
    if (m_atStart && !piece.isEmpty()) {
        if (piece.startsWith("\xef\xbb\xbf"))
            piece = piece.sliced(3);
        m_atStart = false;
    }
    const qsizetype used = m_units.size();
    m_units.resize(used + piece.size());
    char16_t *const begin = reinterpret_cast<char16_t *>(m_units.data());
    char16_t *d = begin + used;
    const char *const plainEnd = CharCodeKernels::readPlainUtf8(piece.data(), piece.data() + piece.size(), d);
    m_units.resize(d - begin);
    if (plainEnd < piece.data() + piece.size())
        m_units.append(QString::fromUtf8(plainEnd, piece.data() + piece.size() - plainEnd));
}

void CharCodeStream::convertUnits(bool last, QByteArray &out)
{
    const auto *const begin = reinterpret_cast<const char16_t *>(m_units.constData());
    const char16_t *const end = begin + m_units.size();
    const char16_t *stop = end;
    char *d = extend(out, m_units.size(), CharCodeKernels::EncodeGrowth);
    if (m_conversion == Conversion::Encode)
        stop = CharCodeKernels::encodeText(begin, end, last, d);
    else
        CharCodeKernels::encodeScript(begin, end, m_script, d);
    cutAt(out, d);
    // The block stays for the next piece.
    m_units.remove(0, stop - begin);
}

void CharCodeStream::decodeBytes(QByteArrayView piece, bool last, QByteArray &out)
{
    if (!m_text.isEmpty()) {
        const qsizetype searched = m_withoutSemicolon;
        m_text.append(piece);
        // A "&#" still waiting for its ";" waits on until one comes: the
        // text before it is not searched again, so a long wait stays linear.
        if (!last && searched > 0 && m_text.indexOf(';', searched) < 0) {
            m_withoutSemicolon = m_text.size();
            return;
        }
        piece = m_text;
    }
    const char *begin = piece.data();
    const char *const end = begin + piece.size();
    if (m_atStart) {
        if (piece.size() < 3 && !last) {
            m_text = piece.toByteArray();
            return;
        }
        if (piece.startsWith("\xef\xbb\xbf"))
            begin += 3;
        m_atStart = false;
    }
    char *d = extend(out, end - begin, 3);
    const char *const stop = CharCodeKernels::decodeUtf8(begin, end, last, m_decode, d);
    cutAt(out, d);
    m_withoutSemicolon = 0;
    if (stop == end) {
        m_text.clear();
        return;
    }
    const QByteArrayView rest(stop, end);
    if (rest.size() >= 2 && rest[1] == '#' && !rest.contains(';'))
        m_withoutSemicolon = rest.size();
    m_text = rest.toByteArray();
}

} // namespace lumo
