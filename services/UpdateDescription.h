#pragma once

#include "services/FileVersion.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace lumo {

// The line of the update description (Windows-1252 text, lines ended by
// CR LF) that names a program: "<file>:<version>". The first line that
// contains the program's file name, in any letter case, is taken; a text
// without a CR LF, or a line without ":", names nothing.
// After the version the line may name the Debian package of that version,
// "<file>:<version>:<package>", which the Linux builds offer instead of the
// Windows setup: a file name in the server's update folder or a whole
// address.
struct PublishedProgram
{
    QString File; // as written, blanks trimmed
    FileVersion Version;
    QString Package; // blanks trimmed; empty when the line names none
};

// The description comes from the network and is not trusted: the file that a
// line names must be a plain name of a file beside the program (no folder,
// no "..", nothing absolute), else the line names nothing.
//
// When nothing is named, failure (if given) receives the German reason.
// Throws the LumoError of FileVersion::Parse for a part above 32767.
std::optional<PublishedProgram> ParseUpdateDescription(const QByteArray &content, const QString &exeName,
                                                       QString *failure = nullptr);

// Whether a name from the description may be looked up beside the program.
bool IsPlainFileName(const QString &name);

// A text from the description as a message quotes it: „…“, long ones cut.
QString QuotedForMessage(const QString &text);

} // namespace lumo
