#include "code/CharCodes.h"

#include "code/CharCodeKernels.h"
#include "platform/LumoError.h"

#include <limits>
#include <new>

namespace lumo {

// The conversions run over whole panes of text, so each one is a single pass
// over the UTF-16 data into an output buffer sized for the worst case
// beforehand, written through a pointer and cut to its length at the end.

namespace {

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


void encodeText(QStringView text, QString &out)
{
    if (text.isEmpty())
        return emptyOutput(out);
    char16_t *const begin = prepareOutput(out, text.size(), CharCodeKernels::EncodeGrowth);
    char16_t *d = begin;
    CharCodeKernels::encodeText(text.utf16(), text.utf16() + text.size(), true, d);
    out.resize(d - begin);
}

void encodeScript(QStringView text, QString &out)
{
    if (text.isEmpty())
        return emptyOutput(out);
    char16_t *const begin = prepareOutput(out, text.size(), CharCodeKernels::EncodeGrowth);
    char16_t *d = begin;
    CharCodeKernels::ScriptState state;
    CharCodeKernels::encodeScript(text.utf16(), text.utf16() + text.size(), state, d);
    out.resize(d - begin);
}

void decodeText(QStringView text, QString &out)
{
    if (text.isEmpty())
        return emptyOutput(out);
    // A reference is at least three units and gives at most two, and
    // everything else is copied, so the text never grows.
    char16_t *const begin = prepareOutput(out, text.size(), 1);
    char16_t *d = begin;
    CharCodeKernels::decodeText(text.utf16(), text.utf16() + text.size(), true, d);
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

} // namespace lumo
