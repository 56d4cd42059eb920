#pragma once

#include <QtGlobal>

namespace lumo {

// The passes of the char-code conversions over UTF-16 text, shared by the
// whole-text conversions of CharCodes and the piecewise ones of
// CharCodeStream. Each pass writes through a pointer into a buffer that the
// caller has sized for the worst case and advances it.
//
// The encoders write either UTF-16 (char16_t) or UTF-8 (char). In UTF-8 the
// references are ASCII and copied text is converted as QString::toUtf8 does,
// a lone surrogate becoming "?".
//
// A pass over a piece that is not the last stops where it cannot decide
// without the text behind the piece, and returns that position: the rest
// belongs in front of the next piece. A piece never ends inside a surrogate
// pair (a UTF-8 sequence gives both halves at once).
namespace CharCodeKernels {

// Worst-case output per input unit: "&#65535;" for one unit, and a kept
// reference with CR LF pairs at most 27 units for its 11.
constexpr qsizetype EncodeGrowth = 8;

// State of the script encoder between pieces.
struct ScriptState
{
    char16_t quote = 0;
    bool inTag = false;
    bool escaped = false;
};

template<typename Unit>
const char16_t *encodeText(const char16_t *s, const char16_t *end, bool last, Unit *&d);

// Takes every unit of the piece.
template<typename Unit>
void encodeScript(const char16_t *s, const char16_t *end, ScriptState &state, Unit *&d);

// Decoded units never outnumber the input units. Throws LumoError for a
// number that names no character.
const char16_t *decodeText(const char16_t *s, const char16_t *end, bool last, char16_t *&d);

// State of the UTF-8 decoder between pieces.
struct DecodeState
{
    // A high surrogate decoded from a reference, written once it is known
    // whether a low one follows.
    char16_t heldHigh = 0;
};

// The decoder on UTF-8, giving what toUtf8 gives for decodeText on
// fromUtf8 of the text. The piece must not end inside a UTF-8 sequence,
// and a byte order mark at the start of the text is the caller's. Writes at
// most three bytes per input byte. Throws as decodeText.
const char *decodeUtf8(const char *s, const char *end, bool last, DecodeState &state, char *&d);
// The end of the text: writes a held surrogate, at most one byte.
char *flushDecoded(char *out, DecodeState &state);

// UTF-8 to UTF-16 as far as fromUtf8 reads it plainly (no U+FFFD, and no
// byte order mark dropped, which is the caller's at the start of the text):
// returns where that ends. Writes at most one unit per byte.
const char *readPlainUtf8(const char *s, const char *end, char16_t *&d);

// UTF-16 to UTF-8 as QString::toUtf8, at most three bytes per unit.
char *toUtf8(char *out, const char16_t *s, const char16_t *end);

} // namespace CharCodeKernels

} // namespace lumo
