/*
 * Fills a ProgramIdentity from a title, a folder and the running executable's file name.
 */
#include "services/ProgramIdentity.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace lumo {

ProgramIdentity ProgramIdentity::Of(const QString &title, const QString &folder)
{
    ProgramIdentity program;
    program.Title = title;
    // completeBaseName drops only the last suffix: "quiz.exe" gives "quiz", and "a.b.exe" gives
    // "a.b".
    program.ExeName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // An empty folder becomes "/".
    program.Folder = folder.endsWith(u'/') ? folder : folder + u'/';
    program.Description = DescriptionOf(title);
    return program;
}

QString ProgramIdentity::DescriptionOf(const QString &title)
{
    // Titles are compared in any letter case; an unknown title gives an empty description.
    if (title.compare(u"LumoCalc", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Assistent zum Erzeugen von Mathematikaufgaben");
    if (title.compare(u"LumoQuiz", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Assistent zum Erzeugen von Multiple Choice Aufgaben");
    if (title.compare(u"LumoCode", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Konvertiert Text in JavaScript CharCode und zurück");
    return {};
}

} // namespace lumo
