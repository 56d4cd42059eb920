/*
 * Fills the WizardProfile that makes the shared window into LumoQuiz, and builds that window
 * through fMain and WidgetWindow::Own. Unlike the LumoCalc profile, it fixes the pane size and
 * adds menu commands, and it leaves lineBreakButton and copyShownExercise at their defaults.
 */
#include "apps/lumoquiz/LumoQuizWindow.h"

#include "editors/quiz/ucQuestions.h"
#include "gui/WidgetWindow.h"
#include "windows/commands/questionbank/QuestionBankCommands.h"
#include "windows/shell/fMain.h"

namespace lumo {

WizardProfile LumoQuizWindow::Profile()
{
    WizardProfile profile;
    profile.program = StartupProgram::LumoQuiz();
    profile.icon = QStringLiteral("lumoquiz");
    profile.fileTypeDescription = QStringLiteral("Multiple Choice Aufgabe");
    profile.bodyKey = QStringLiteral("btnBody");
    profile.bodyCaption = QStringLiteral("Fragen");
    profile.records = {QStringLiteral("Ersten Frage"), QStringLiteral("Vorhergehenden Frage"),
                       QStringLiteral("Nächsten Frage"), QStringLiteral("Letzten Frage"),
                       QStringLiteral("Neue Frage"), QStringLiteral("Frage löschen"),
                       QStringLiteral("Frage duplizieren"), QStringLiteral("Frage nach oben"),
                       QStringLiteral("Frage nach unten")};
    // Taller than the first versions' 7155 twips: the question takes four
    // lines and the picture its description.
    profile.fixedPanes = QSize(8535, 8400);
    profile.recentFilesKey = QStringLiteral("MRUQUIZ");
    profile.help = {QStringLiteral("lumoquiz"), QStringLiteral("kopfdaten.html"), QStringLiteral("fragen.html")};
    profile.updateTag = QStringLiteral(" fMain.mnuUpdates_Click.");
    // Each call makes a new ucQuestions for the given context under the given parent.
    profile.makeBody = [](ProgramContext &context, QWidget *parent) -> ExercisePane * {
        return new ucQuestions(context, parent);
    };
    // The commands object is constructed with owner. The factory returns whatever AddEntries gives
    // back after adding entries to the open and save menus.
    profile.addCommands = [](const CommandContext &context, QMenu *open, QMenu *save, QObject *owner) {
        return (new QuestionBankCommands(context, owner))->AddEntries(open, save);
    };
    return profile;
}

std::unique_ptr<StartupWindow> LumoQuizWindow::Create(ProgramContext &context)
{
    return WidgetWindow::Own(new fMain(context, Profile()));
}

} // namespace lumo
