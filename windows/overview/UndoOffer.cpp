#include "windows/shell/fMain.h"

#include "gui/DeleteUndoBar.h"
#include "gui/ExercisePane.h"
#include "gui/ProgramContext.h"
#include "platform/RunCommand.h"
#include "windows/overview/OverviewList.h"

#include <QAction>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumo {

void fMain::buildDeleteUndo()
{
    m_undoBar = new DeleteUndoBar(centralWidget());
    if (auto *layout = qobject_cast<QVBoxLayout *>(centralWidget()->layout()))
        layout->insertWidget(0, m_undoBar);
    connect(m_body, &ExercisePane::UndoNoteChanged, m_undoBar, &DeleteUndoBar::SetNote);
    connect(m_body, &ExercisePane::Edited, this, [this] { m_body->EndUndoOffer(); });
    connect(m_undoBar, &DeleteUndoBar::UndoRequested, this, [this] {
        RunCommand(u" Main.cmdUndoDelete_Click.", [this] {
            m_body->UndoStep();
            m_body->FocusFirstField();
        }, m_context.Title());
    });

    // Every other command ends the offer to undo the step; the step itself
    // hands the keyboard to the editor (a move keeps it where it was), not
    // to the next step.
    const QStringList steps = {QStringLiteral("btnDelete"), QStringLiteral("btnDuplicate"),
                               QStringLiteral("mnuMoveUp"), QStringLiteral("mnuMoveDown"),
                               QStringLiteral("btnOverview"), QStringLiteral("mnuImportQuestions"),
                               QStringLiteral("mnuImportClipboard")};
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
        QAction *action = it.value();
        if (action->isSeparator() || (steps.contains(it.key()) && it.key() != u"btnDelete"))
            continue;
        if (it.key() == u"btnDelete") {
            connect(action, &QAction::triggered, this, [this] {
                if (m_overview->hasFocus())
                    return;
                if (m_body->isEnabled())
                    m_body->FocusFirstField();
                else if (m_body->UndoOffered())
                    m_undoBar->UndoButton()->setFocus();
            });
        } else {
            connect(action, &QAction::triggered, this, [this] { m_body->EndUndoOffer(); });
        }
    }
}

} // namespace lumo
