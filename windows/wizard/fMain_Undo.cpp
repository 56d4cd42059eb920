/*
 * Puts the delete-undo bar at the top of the window and wires it to the editor's record of the
 * last deleted row. An edit, or any other command, ends the chance to restore that row. Only
 * actions already in m_buttons are connected, so this must run after the buttons have been added.
 */
#include "windows/wizard/fMain.h"

#include "gui/DeleteUndoBar.h"
#include "gui/ExercisePane.h"
#include "gui/ProgramContext.h"
#include "platform/RunCommand.h"

#include <QAction>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumo {

void fMain::buildDeleteUndo()
{
    m_undoBar = new DeleteUndoBar(centralWidget());
    // If the central widget has no vertical layout, the bar is only its child and is not placed in
    // a layout.
    if (auto *layout = qobject_cast<QVBoxLayout *>(centralWidget()->layout()))
        layout->insertWidget(0, m_undoBar);
    connect(m_body, &ExercisePane::DeletedNoteChanged, m_undoBar, &DeleteUndoBar::SetNote);
    connect(m_body, &ExercisePane::Edited, this, [this] { m_body->ForgetDeleted(); });
    connect(m_undoBar, &DeleteUndoBar::UndoRequested, this, [this] {
        RunCommand(u" Main.cmdUndoDelete_Click.", [this] {
            m_body->RestoreDeleted();
            m_body->FocusFirstField();
        }, m_context.Title());
    });

    // Every other command ends the chance to put the row back; the delete
    // itself hands the keyboard to the editor, not to the next delete.
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
        QAction *action = it.value();
        if (action->isSeparator())
            continue;
        if (it.key() == u"btnDelete") {
            // While the editor is disabled, the keyboard goes to the bar's undo button if the row
            // can still be restored.
            connect(action, &QAction::triggered, this, [this] {
                if (m_body->isEnabled())
                    m_body->FocusFirstField();
                else if (m_body->CanRestoreDeleted())
                    m_undoBar->UndoButton()->setFocus();
            });
        } else {
            connect(action, &QAction::triggered, this, [this] { m_body->ForgetDeleted(); });
        }
    }
}

} // namespace lumo
