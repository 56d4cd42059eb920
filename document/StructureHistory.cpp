/*
 * Keeps an undo list of structural changes. Before a change runs, Record saves the numbering of
 * every row and full snapshots of the rows the change may touch. It then runs the change inside a
 * StoreTransaction and notes which GUIDs appeared. Undo reverses the newest step inside its own
 * transaction. The list keeps at most MaxSteps steps, dropping the oldest first.
 */
#include "document/StructureHistory.h"

#include "document/StoreTransaction.h"
#include "document/cModel.h"

#include <QSet>

namespace lumo {

void StructureHistory::Record(cModel &model, RowStore::Table table, const QString &note,
                              const std::optional<QStringList> &touched, bool documentModified,
                              const std::function<void()> &change, const QString &showAfterUndo)
{
    const RowStore store(model, table);
    Step step;
    step.note = note;
    step.table = table;
    step.numbers = store.Numbers();
    step.documentModified = documentModified;
    step.showAfterUndo = showAfterUndo;
    QSet<QString> before;
    for (const auto &[key, number] : std::as_const(step.numbers))
        before.insert(key);
    // With no touched list every existing row is snapshotted; a touched GUID without a row is
    // skipped, because Take returns an empty snapshot for it.
    const QStringList taken = touched.value_or(QStringList(before.cbegin(), before.cend()));
    for (const QString &key : taken) {
        RowSnapshot row = store.Take(key);
        if (!row.isEmpty())
            step.rows.append(std::move(row));
    }

    StoreTransaction transaction(model);
    change();
    // New rows are found by comparing the keys after the change with those before, still inside
    // the transaction. If change throws, the transaction rolls back and no step is appended.
    for (const QString &key : store.Keys()) {
        if (!before.contains(key))
            step.added.append(key);
    }
    transaction.Commit();

    m_steps.append(std::move(step));
    if (m_steps.size() > MaxSteps)
        m_steps.removeFirst();
}

QString StructureHistory::NextNote() const
{
    return m_steps.isEmpty() ? QString() : m_steps.last().note;
}

std::optional<StructureHistory::Step> StructureHistory::Undo(cModel &model)
{
    if (m_steps.isEmpty())
        return std::nullopt;
    Step step = m_steps.last();
    const RowStore store(model, step.table);
    StoreTransaction transaction(model);
    // The order matters. Added rows are removed first, then saved rows are written back, over a
    // surviving row or as a new one, and last the saved numbers are applied to every row. The
    // numbers override those the snapshots carried.
    for (const QString &key : std::as_const(step.added))
        store.Remove(key);
    for (const RowSnapshot &row : std::as_const(step.rows))
        store.Restore(row);
    store.SetNumbers(step.numbers);
    transaction.Commit();
    // The step is dropped only after Commit, so an undo that fails leaves it on the list to try
    // again.
    m_steps.removeLast();
    if (step.showAfterUndo.isEmpty() && !step.rows.isEmpty())
        step.showAfterUndo = store.KeyOf(step.rows.first());
    return step;
}

void StructureHistory::DocumentChanged()
{
    for (Step &step : m_steps)
        step.documentModified = true;
}

} // namespace lumo
