#pragma once

#include "gui/ProgramContext.h"
#include "windows/commands/help/WizardHelp.h"

#include <QSize>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QObject;
class QWidget;

namespace lumo {

class ExercisePane;
struct CommandContext;

// What makes the shared window of the wizards one program or the other. Each
// program hands its profile to the window, which asks no other question
// about which program it is.
struct WizardProfile
{
    using BodyFactory = std::function<ExercisePane *(ProgramContext &, QWidget *parent)>;
    // Makes the commands only this program has, owned by owner, and puts
    // their entries at the end of the open and the save menu; the entries.
    using CommandsFactory =
        std::function<QList<QAction *>(const CommandContext &, QMenu *open, QMenu *save, QObject *owner)>;

    // The tooltips of the record buttons on the exercise page, and the
    // captions of the structural commands ("Frage duplizieren", "Frage nach
    // oben", "Frage nach unten").
    struct RecordCaptions
    {
        QString first, previous, next, last, add, remove;
        QString duplicate, moveUp, moveDown;
    };

    // Title, document extension and kind, as the start-up uses them.
    StartupProgram program;
    // The window's icon, of the pictures in gui/icons.
    QString icon;
    // The open and save dialogs' name of the document type.
    QString fileTypeDescription;
    // The exercise page's button: object name and tooltip.
    QString bodyKey;
    QString bodyCaption;
    RecordCaptions records;
    // The exercise editor can wrap its lines (a toolbar button).
    bool lineBreakButton = false;
    // Copy with Shift held copies the shown exercise's script only.
    bool copyShownExercise = false;
    // The panes' fixed size in twips, which the window never shrinks below;
    // empty: the window takes a share of the screen and may be resized freely.
    QSize fixedPanes;
    // The recent-files list's key in the settings section "Lumo".
    QString recentFilesKey;
    HelpPages help;
    // The error tag of the update command.
    QString updateTag;
    // The exercise page; without one the page stays empty.
    BodyFactory makeBody;
    // LumoQuiz's questions from and to a question bank; none in LumoCalc.
    CommandsFactory addCommands;
};

} // namespace lumo
