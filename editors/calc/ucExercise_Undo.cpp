#include "editors/calc/ucExercise.h"

#include "editors/calc/ExerciseEdit.h"
#include "editors/calc/ExerciseForm.h"
#include "platform/LumoError.h"
#include "gui/ProgramContext.h"
#include "document/StoredValue.h"

#include <QScopedValueRollback>

namespace lumo {

void ucExercise::rememberDeleted(DeletedRow deleted)
{
    const int position = deleted.position;
    m_deleted = std::move(deleted);
    Q_EMIT DeletedNoteChanged(QStringLiteral("Variante %1 gelöscht.").arg(position));
}

bool ucExercise::CanRestoreDeleted() const
{
    return m_deleted.has_value();
}

void ucExercise::RestoreDeleted()
{
    withErrorTag(u" ucExercise.RestoreDeleted.", [&] {
        if (!m_deleted)
            return;
        const DeletedRow deleted = std::move(*m_deleted);
        m_deleted.reset();
        Q_EMIT DeletedNoteChanged(QString());
        const QString guid = StoredValue::Text(deleted.row.Value(QStringLiteral("exerciseGUID")));
        // A variant deleted as the only one was emptied, not removed: its row
        // takes the old fields again. Any other comes back under its old key
        // and number, so at its old place.
        deleted.row.Restore(*m_context.model, QStringLiteral("exercise"), QStringLiteral("exerciseGUID"));
        openVariants();
        {
            QScopedValueRollback quiet(m_changingRows, true);
            RowSnapshot::MoveTo(*m_rs, QStringLiteral("exerciseGUID"), guid);
        }
        Read(false);
        m_context.document.SetModified(deleted.documentModified);
    });
}

void ucExercise::ForgetDeleted()
{
    if (!m_deleted)
        return;
    m_deleted.reset();
    Q_EMIT DeletedNoteChanged(QString());
}

void ucExercise::FocusFirstField()
{
    form().txtText->setFocus(Qt::OtherFocusReason);
}

} // namespace lumo
