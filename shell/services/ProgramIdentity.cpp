/*
 * Builds the running program's identity from the start-up routine's title and folder, falling back
 * on what Qt reports, and attaches a fixed German description to each of three known titles.
 */
#include "ProgramIdentity.h"

#include "mMain.h"

#include <QCoreApplication>
#include <QFileInfo>

ProgramIdentity ProgramIdentity::Current()
{
    ProgramIdentity program;
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    program.ExeName = exe.completeBaseName();
    program.Folder = mMain::ProgramFolder();
    if (program.Folder.isEmpty())
        program.Folder = QCoreApplication::applicationDirPath();
    // The folder always ends with "/", so a file name can be appended to it directly.
    if (!program.Folder.endsWith(u'/'))
        program.Folder += u'/';
    program.Title = mMain::ProgramTitle();
    // The title has two fallbacks: the application name, then the executable's base name.
    if (program.Title.isEmpty())
        program.Title = QCoreApplication::applicationName();
    if (program.Title.isEmpty())
        program.Title = program.ExeName;
    program.Description = DescriptionOf(program.Title);
    return program;
}

QString ProgramIdentity::DescriptionOf(const QString &title)
{
    // Titles are compared without regard to case; any other title, the empty one included, gets an
    // empty description.
    if (title.compare(u"LumoCalc", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Assistent zum Erzeugen von Mathematikaufgaben");
    if (title.compare(u"LumoQuiz", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Assistent zum Erzeugen von Multiple Choice Aufgaben");
    if (title.compare(u"LumoCode", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Konvertiert Text in JavaScript CharCode und zurück");
    return {};
}
