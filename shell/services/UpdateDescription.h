#pragma once

#include "FileVersion.h"

#include <QByteArray>
#include <QString>
#include <optional>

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

// Throws the LumoError of FileVersion::Parse for a part above 32767.
std::optional<PublishedProgram> ParseUpdateDescription(const QByteArray &content, const QString &exeName);
