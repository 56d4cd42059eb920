/*
 * Keeps the program's title, folder and settings pointer in file-local variables that the setters
 * overwrite and the getters return unchanged.
 */
#include "mMain.h"

namespace {
QString programFolder;
QString programTitle;
cSettings *settings = nullptr;
}

namespace mMain {

QString ProgramFolder()
{
    return programFolder;
}

QString ProgramTitle()
{
    return programTitle;
}

cSettings *Settings()
{
    return settings;
}

void SetProgram(const QString &title, const QString &folder)
{
    programTitle = title;
    programFolder = folder;
}

void SetSettings(cSettings *value)
{
    settings = value;
}

}
