#pragma once

#include <QString>

namespace lumo {

// What a path names when it is not a plain file, for messages that say so
// instead of "not found": reading a pipe waits for a writer and a device may
// never end, so callers check this before they open anything.
namespace FileKind {

// "ein Ordner", "eine Pipe (FIFO)", "ein Socket", "eine Gerätedatei" or
// "keine gewöhnliche Datei", as part of a sentence; empty for a plain file
// (also through a link) and for a path that names nothing.
QString Special(const QString &path);

} // namespace FileKind

} // namespace lumo
