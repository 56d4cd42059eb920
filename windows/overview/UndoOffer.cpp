/*
 * Wires the undo bar, the editor and the window's actions together in one call, keeping no state
 * of its own. The editor's note goes to the bar, and any edit ends the offer. The bar's button
 * undoes the step inside RunCommand and returns the keyboard to the editor. Every window action
 * except separators and the listed structural steps ends the offer when triggered; btnDelete
 * instead decides where the keyboard goes after a delete.
 */
#include "windows/overview/UndoOffer.h"

#include "gui/DeleteUndoBar.h"
#include "gui/ExercisePane.h"
#include "platform/RunCommand.h"
#include "windows/overview/OverviewList.h"

#include <QAction>
#include <QPushButton>

namespace lumo {

void UndoOffer::Connect(DeleteUndoBar *bar, ExercisePane *body, OverviewList *overview,
                        const QHash<QString, QAction *> &actions, const QString &title)
{
    QObject::connect(body, &ExercisePane::UndoNoteChanged, bar, &DeleteUndoBar::SetNote);
    // With the bar as context object, these connections end when the bar is destroyed.
    QObject::connect(body, &ExercisePane::Edited, bar, [body] { body->EndUndoOffer(); });
    QObject::connect(bar, &DeleteUndoBar::UndoRequested, bar, [body, title] {
        RunCommand(u" Main.cmdUndoDelete_Click.", [body] {
            body->UndoStep();
            body->FocusFirstField();
        }, title);
    });

    // Every other command ends the offer to undo the step; the step itself
    // hands the keyboard to the editor (a move keeps it where it was), not
    // to the next step.
    const QStringList steps = {QStringLiteral("btnDelete"), QStringLiteral("btnDuplicate"),
                               QStringLiteral("mnuMoveUp"), QStringLiteral("mnuMoveDown"),
                               QStringLiteral("btnOverview"), QStringLiteral("mnuImportQuestions"),
                               QStringLiteral("mnuImportClipboard")};
    for (auto it = actions.cbegin(); it != actions.cend(); ++it) {
        QAction *action = it.value();
        // The listed steps other than btnDelete get no connection here, so triggering them leaves
        // the offer as it is.
        if (action->isSeparator() || (steps.contains(it.key()) && it.key() != u"btnDelete"))
            continue;
        if (it.key() == u"btnDelete") {
            QObject::connect(action, &QAction::triggered, bar, [bar, body, overview] {
                // A delete started from the list leaves the focus there, where ExercisePage puts
                // it back.
                if (overview->hasFocus())
                    return;
                // If the editor is still enabled after the delete, it takes the focus; else, while
                // an undo is offered, the bar's button does; otherwise the focus stays.
                if (body->isEnabled())
                    body->FocusFirstField();
                else if (body->UndoOffered())
                    bar->UndoButton()->setFocus();
            });
        } else {
            QObject::connect(action, &QAction::triggered, bar, [body] { body->EndUndoOffer(); });
        }
    }
}

} // namespace lumo
