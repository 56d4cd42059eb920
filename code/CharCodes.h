#pragma once

#include <QString>
#include <QStringView>

namespace lumo {

// The conversions of LumoCode between text and HTML numeric character
// references ("&#" decimal code ";").
//
// A character is a UTF-16 code unit, except that a surrogate pair is one
// character with its code point: it gives one reference such as "&#128512;",
// which browsers show as the character, where two references of the halves
// would show as two replacement characters.
//
// Each conversion also comes as an overload that writes its result into a
// caller's string and reuses that string's block: a converter that runs
// again and again pays for fresh memory only when a result outgrows every
// earlier one. The block keeps the worst-case size of the largest input seen
// (eight units per input unit when encoding) and is never shrunk. The text
// may be a view into that same string. When ConvertToText throws, the string
// is left empty.
class CharCodes
{
public:
    // Whole text: every character becomes a reference; character references
    // already in the text stay as they are, so encoding twice changes
    // nothing more. A CR LF inside a kept numeric reference becomes "<br />".
    static QString EncodeCharCodes(QStringView text);
    static void EncodeCharCodes(QStringView text, QString &out);

    // Script code: only the visible characters inside the string literals
    // are encoded; escape sequences and tags written in strings stay readable.
    static QString EncodeScriptCharCodes(QStringView text);
    static void EncodeScriptCharCodes(QStringView text, QString &out);

    static QString ConvertToCharCodes(QStringView text, bool sourceIsScript);
    static void ConvertToCharCodes(QStringView text, bool sourceIsScript, QString &out);

    // Decodes every "&#number;" reference. Throws LumoError number 5 with a
    // German description for a number that names no character (above
    // 1114111 or below -32768); negative numbers n stand for n + 65536.
    static QString ConvertToText(QStringView text);
    static void ConvertToText(QStringView text, QString &out);

    // Valid decoded numbers, see ConvertToText.
    static constexpr qint32 MinCode = -32768;
    static constexpr qint32 MaxCode = 0x10FFFF;
};

} // namespace lumo
