#pragma once

#include <QString>

// Who the running program is, as the information page and the update check
// need it. Current() reads it from the running process; tests build their own.
struct ProgramIdentity
{
    QString Title;       // "LumoCalc", "LumoQuiz" or "LumoCode"; also the product name
    QString ExeName;     // file name of the executable without extension
    QString Folder;      // program folder, ending with "/"
    QString Description; // file description of the program

    // Title and folder as the start-up routine fixed them (else the
    // application name and the executable's folder), the executable's name.
    static ProgramIdentity Current();

    // The file description that belongs to a program title; empty for others.
    static QString DescriptionOf(const QString &title);
};
