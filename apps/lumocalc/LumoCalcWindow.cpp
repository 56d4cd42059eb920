/*
 * Fills the WizardProfile that makes the shared wizard window into LumoCalc, and builds that
 * window. Profile sets the program, icon, captions, help pages, settings key and update tag, plus
 * a makeBody factory for the exercise page. Create passes the context and a fresh profile to a new
 * fMain and returns what WidgetWindow::Own makes of it.
 */
#include "apps/lumocalc/LumoCalcWindow.h"

#include "editors/calc/ucExercise.h"
#include "gui/WidgetWindow.h"
#include "windows/shell/fMain.h"

namespace lumo {

WizardProfile LumoCalcWindow::Profile()
{
    WizardProfile profile;
    profile.program = StartupProgram::LumoCalc();
    profile.icon = QStringLiteral("lumocalc");
    profile.fileTypeDescription = QStringLiteral("Mathematikaufgabe");
    profile.bodyKey = QStringLiteral("btnExercise");
    profile.bodyCaption = QStringLiteral("Aufgabe");
    profile.records = {QStringLiteral("Erste Aufgabe"), QStringLiteral("Vorhergehende Aufgabe"),
                       QStringLiteral("Nächste Aufgabe"), QStringLiteral("Letzte Aufgabe"),
                       QStringLiteral("Neue Aufgabe"), QStringLiteral("Aufgabe löschen"),
                       QStringLiteral("Variante duplizieren"), QStringLiteral("Variante nach oben"),
                       QStringLiteral("Variante nach unten")};
    profile.lineBreakButton = true;
    profile.copyShownExercise = true;
    profile.recentFilesKey = QStringLiteral("MRUCALC");
    profile.help = {QStringLiteral("lumocalc"), QStringLiteral("kopfdaten.html"), QStringLiteral("aufgabe.html")};
    profile.updateTag = QStringLiteral(" fMain.mnuUpdate_Click.");
    // Each call makes a new ucExercise for the given context under the given parent; the profile
    // holds only this factory.
    profile.makeBody = [](ProgramContext &context, QWidget *parent) -> ExercisePane * {
        return new ucExercise(context, parent);
    };
    return profile;
}

std::unique_ptr<StartupWindow> LumoCalcWindow::Create(ProgramContext &context)
{
    return WidgetWindow::Own(new fMain(context, Profile()));
}

} // namespace lumo
