#pragma once

#include <QString>
#include <QStringView>
#include <compare>

namespace lumo {

// A program version of four 16-bit parts, as published in the update
// description and as carried by every Lumo executable in its version note.
struct FileVersion
{
    qint16 Major = 0;
    qint16 Minor = 0;
    qint16 Build = 0;
    qint16 Revision = 0;

    // Parts compare as numbers from Major to Revision.
    auto operator<=>(const FileVersion &) const = default;

    QString ToString() const; // "1.0.4.0"

    // Reads a published version text: split at "."; each part counts the
    // decimal digits at its start, blanks ignored, anything else 0; missing
    // parts are 0; a text without any "." is 0.0.0.0. A part above 32767
    // throws error 6 (Overflow).
    static FileVersion Parse(QStringView text);

    // How the read of a program file went.
    enum class FileRead {
        Read,     // a regular file, read up to its note or to its end
        Missing,  // no file to open under the path (or no right to)
        NotAFile, // a folder, pipe, device or socket: never opened for reading
        TooLarge, // larger than MaxProgramFileSize: not read
    };
    // Far beyond any Lumo executable, even one built with every check in.
    static constexpr qint64 MaxProgramFileSize = qint64(256) << 20;

    // The version note of a program file on disk; 0.0.0.0 for a file that
    // has none or cannot be read. Only a regular file is read, piece by
    // piece and only up to its first note, so that a name that leads to a
    // pipe or a huge file cannot hold the caller up.
    static FileVersion OfFile(const QString &path, FileRead *outcome = nullptr);

    // The version of the running program, as compiled in.
    static FileVersion OfProgram();
};

} // namespace lumo
