#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace lumo {

// The messages between a program and its browser program, as they travel:
// a command name and named fields of a few plain types (yes/no, whole
// number, text, rectangle). Each side trusts nothing it reads: only the
// commands and fields listed here, each of its type, are taken; anything
// else is refused whole. The format knows no nesting, so no message can
// make a reader recurse.
//   program -> browser: "Show" {address, title, geometry, folder}, "Close",
//                       "State"
//   browser -> program: "Loaded" {ok, pageTitle}, "State" {processId,
//                       windows, title, address, pageTitle, visible,
//                       minimized, pageHasFocus, geometry}, "Help"
namespace BrowserMessage {

// A message is never longer than this; anything larger is not the other
// side speaking.
inline constexpr quint32 LargestMessage = 1 << 20;
// Texts are addresses and titles.
inline constexpr qsizetype LongestText = 32768;
// Window coordinates and sizes beyond this are no screen's.
inline constexpr int LargestCoordinate = 1 << 20;

struct Message
{
    QString command;
    QVariantMap fields;
};

// The message's bytes without the length in front. Fields of other types
// than the four are left out (a program error, not the other side's).
QByteArray Encode(const QString &command, const QVariantMap &fields);

// The message, or nothing when the bytes are not a message of a known
// command with known fields of their types.
std::optional<Message> Decode(const QByteArray &bytes);

}

} // namespace lumo
