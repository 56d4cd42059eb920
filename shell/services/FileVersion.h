#pragma once

#include <QString>
#include <QStringView>
#include <compare>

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

    // The version note of a program file on disk; 0.0.0.0 for a file that
    // has none or cannot be read.
    static FileVersion OfFile(const QString &path);

    // The version of the running program, as compiled in.
    static FileVersion OfProgram();
};
