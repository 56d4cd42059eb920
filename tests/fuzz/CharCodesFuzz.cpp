#include "code/CharCodeStream.h"
#include "code/CharCodes.h"
#include "FuzzSupport.h"
#include "platform/LumoError.h"

#include <optional>

namespace lumo {

// Input: one byte giving the piece size of the stream, then the text. The
// streamed decode must give the bytes of the whole-text decode wherever the
// pieces are cut, and fail exactly when it fails.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInit(argc, argv);
    return 0;
}

namespace {
std::optional<QByteArray> decodeWhole(const QByteArray &input)
{
    try {
        return CharCodes::ConvertToText(QString::fromUtf8(input)).toUtf8();
    } catch (const LumoError &) {
        return std::nullopt;
    }
}

std::optional<QByteArray> decodeStream(const QByteArray &input, qsizetype piece)
{
    CharCodeStream stream(CharCodeStream::Conversion::Decode);
    QByteArray out;
    try {
        for (qsizetype at = 0; at < input.size(); at += piece)
            stream.Write(QByteArrayView(input.constData() + at, qMin(piece, input.size() - at)), out);
        stream.Finish(out);
    } catch (const LumoError &) {
        return std::nullopt;
    }
    return out;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const qsizetype piece = data[0] % 16 + 1;
    const QByteArray input = FuzzBytes(data + 1, size - 1);
    const auto whole = decodeWhole(input);
    if (decodeStream(input, piece) != whole)
        __builtin_trap();

    // Encoding keeps its references, so its decode is the decode of the text.
    const QString text = QString::fromUtf8(input);
    const QString encoded = CharCodes::EncodeCharCodes(text);
    QString reused;
    CharCodes::EncodeCharCodes(text, reused);
    if (reused != encoded)
        __builtin_trap();
    CharCodes::EncodeScriptCharCodes(text);
    return 0;
}

} // namespace lumo
