#pragma once

#include <QString>

namespace lumo {

// Who the running program is, as the information page and the update check
// need it. The windows make it from their program's context with Of(); tests
// build their own.
struct ProgramIdentity
{
    QString Title;       // "LumoCalc", "LumoQuiz" or "LumoCode"; also the product name
    QString ExeName;     // file name of the executable without extension
    QString Folder;      // program folder, ending with "/"
    QString Description; // file description of the program

    // The program of a title and folder (a final "/" added when missing),
    // with the running executable's name and the title's description.
    static ProgramIdentity Of(const QString &title, const QString &folder);

    // The file description that belongs to a program title; empty for others.
    static QString DescriptionOf(const QString &title);
};

} // namespace lumo
