#include "CharCodeStream.h"

#include "LumoError.h"

#include <QChar>

#include <limits>
#include <new>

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
        // The carried bytes hold no place to cut but their start, so only
        // the new ones are searched, from the end.
        qsizetype cut = input.size() - 1;
        while (cut >= 0 && !canCutBefore(input[cut]))
            --cut;
        if (cut < 0) {
            m_bytes.append(input);
            return;
        }
        QString text;
        if (m_bytes.isEmpty()) {
            text = QString::fromUtf8(input.first(cut));
        } else {
            m_bytes.append(input.first(cut));
            text = QString::fromUtf8(m_bytes);
        }
        m_bytes = input.sliced(cut).toByteArray();
        if (m_units.isEmpty())
            m_units = std::move(text);
        else
            m_units.append(text);
        convertUnits(false, out);
    });
}

void CharCodeStream::Finish(QByteArray &out)
{
    withErrorTag(u" CharCodeStream.Finish.", [&] {
        m_units.append(QString::fromUtf8(m_bytes));
        m_bytes.clear();
        convertUnits(true, out);
        if (m_heldSurrogate) {
            const char16_t held = m_heldSurrogate;
            m_heldSurrogate = 0;
            cutAt(out, CharCodeKernels::toUtf8(extend(out, 1, 3), &held, &held + 1));
        }
    });
}

void CharCodeStream::convertUnits(bool last, QByteArray &out)
{
    const auto *const begin = reinterpret_cast<const char16_t *>(m_units.constData());
    const char16_t *const end = begin + m_units.size();
    const char16_t *stop = end;
    switch (m_conversion) {
    case Conversion::Encode: {
        char *d = extend(out, m_units.size(), CharCodeKernels::EncodeGrowth);
        stop = CharCodeKernels::encodeText(begin, end, last, d);
        cutAt(out, d);
        break;
    }
    case Conversion::EncodeScript: {
        char *d = extend(out, m_units.size(), CharCodeKernels::EncodeGrowth);
        CharCodeKernels::encodeScript(begin, end, m_script, d);
        cutAt(out, d);
        break;
    }
    case Conversion::Decode: {
        // A "&#" still waiting for its ";" waits on until one comes: the text
        // before it is not searched again, so a long wait stays linear.
        if (!last && m_withoutSemicolon > 0) {
            if (m_units.indexOf(u';', m_withoutSemicolon) < 0) {
                m_withoutSemicolon = m_units.size();
                return;
            }
        }
        m_decoded.resize(m_units.size() + 1);
        char16_t *const decodedBegin = reinterpret_cast<char16_t *>(m_decoded.data());
        char16_t *d = decodedBegin;
        if (m_heldSurrogate) {
            *d++ = m_heldSurrogate;
            m_heldSurrogate = 0;
        }
        stop = CharCodeKernels::decodeText(begin, end, last, d);
        // A pair may be made of the references on both sides of a cut.
        if (!last && d > decodedBegin && QChar::isHighSurrogate(d[-1]))
            m_heldSurrogate = *--d;
        cutAt(out, CharCodeKernels::toUtf8(extend(out, d - decodedBegin, 3), decodedBegin, d));
        break;
    }
    }
    if (stop == end)
        m_units.clear();
    else
        m_units.remove(0, stop - begin);
    m_withoutSemicolon = 0;
    if (m_conversion == Conversion::Decode && !last && m_units.size() >= 2 && m_units.at(1) == u'#'
        && m_units.indexOf(u';', 2) < 0)
        m_withoutSemicolon = m_units.size();
}
