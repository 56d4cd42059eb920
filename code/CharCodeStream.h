#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "code/CharCodeKernels.h"

namespace lumo {

// The conversions of CharCodes from UTF-8 to UTF-8 on text that arrives in
// pieces of any size, for the lumo tool: a large file is converted block by
// block instead of as one QString. The output bytes are those of
// CharCodes on QString::fromUtf8 of the whole input, turned back with
// toUtf8, wherever the pieces are cut: inside a UTF-8 sequence, a reference
// or a string literal. Invalid UTF-8 becomes U+FFFD as fromUtf8 makes it,
// and a byte order mark at the very start is dropped as fromUtf8 drops it.
class CharCodeStream
{
public:
    enum class Conversion {
        Encode,       // CharCodes::EncodeCharCodes
        EncodeScript, // CharCodes::EncodeScriptCharCodes
        Decode,       // CharCodes::ConvertToText
    };

    explicit CharCodeStream(Conversion conversion);

    // Converts the next piece of the input and appends to out the output
    // that no later input can change. Decode throws LumoError number 5 for a
    // number that names no character; what was appended before is then no
    // result.
    void Write(QByteArrayView input, QByteArray &out);
    // The input has ended: appends the rest of the output.
    void Finish(QByteArray &out);

private:
    void appendText(QByteArrayView piece);
    void convertUnits(bool last, QByteArray &out);
    void decodeBytes(QByteArrayView piece, bool last, QByteArray &out);

    Conversion m_conversion;
    // Input bytes behind the last place where the text may be cut without
    // changing how fromUtf8 reads it.
    QByteArray m_bytes;
    // Encode: text not yet converted, the pieces' text or what a pass left
    // for lack of the text behind it.
    QString m_units;
    CharCodeKernels::ScriptState m_script;
    // Whether a byte order mark may still come at the start of the text.
    bool m_atStart = true;
    // Decode, which works on the UTF-8 itself: what a pass left.
    QByteArray m_text;
    CharCodeKernels::DecodeState m_decode;
    // Decode: m_text begins with a "&#" and holds no ";" in this many bytes.
    qsizetype m_withoutSemicolon = 0;
};

} // namespace lumo
