#pragma once

#include <QHash>
#include <QString>

class QAction;

namespace lumo {

class DeleteUndoBar;
class ExercisePane;
class OverviewList;

// The slim bar's offer to undo the exercise editor's last structural step:
// the bar shows the step's note, its button undoes it, and an edit or any
// other command of the window ends the offer. The step's own command hands
// the keyboard to the editor (a move keeps it where it was), not to the
// next step.
namespace UndoOffer {

void Connect(DeleteUndoBar *bar, ExercisePane *body, OverviewList *overview,
             const QHash<QString, QAction *> &actions, const QString &title);

}

} // namespace lumo
