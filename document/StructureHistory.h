#pragma once

#include "document/RowSnapshot.h"
#include "document/RowStore.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace lumo {

class cModel;

// The structural history of a document: the steps that add, remove or
// reorder rows of its exercise table (delete, move, duplicate, import), each
// of which can be undone, the last one first. It is apart from the text
// editors' own undo, which stays inside one text: undoing a step puts back
// the rows it removed or changed, takes away the rows it added and gives
// every row its number again, and leaves the texts of other rows as they
// are now.
//
// A step keeps the numbers of all rows (cheap) and whole rows only of those
// its change says it may alter or remove. Errors are passed on untagged.
class StructureHistory
{
public:
    // Older steps beyond this many are forgotten.
    static constexpr int MaxSteps = 100;

    struct Step
    {
        // What the slim bar says about it: "Frage 3 dupliziert."
        QString note;
        RowStore::Table table = RowStore::Table::Body;
        RowStore::Order numbers;
        QList<RowSnapshot> rows;
        QStringList added;
        // The document's modified flag before the step; true once the
        // document changed otherwise after it (an edit, a save).
        bool documentModified = false;
        // The row to show once the step is undone; empty: the first row
        // the step had put back, else none in particular.
        QString showAfterUndo;
    };

    // Runs change, which writes the table, in one transaction and records it
    // as a step. touched: the GUIDs of the rows whose columns change may
    // alter or remove; none given: any row. A change that fails leaves the
    // store as it was and records nothing; its error passes on.
    void Record(cModel &model, RowStore::Table table, const QString &note, const std::optional<QStringList> &touched,
                bool documentModified, const std::function<void()> &change, const QString &showAfterUndo = {});

    bool CanUndo() const { return !m_steps.isEmpty(); }
    int Depth() const { return int(m_steps.size()); }
    // The note of the step Undo would undo; empty when there is none.
    QString NextNote() const;

    // Undoes the last step in one transaction and returns it (with
    // showAfterUndo filled in); nullopt when there is none.
    std::optional<Step> Undo(cModel &model);

    // The document changed apart from the steps (an edit of a row) or was
    // saved: undoing a step no longer brings back the document as its file
    // has it.
    void DocumentChanged();
    // A new or another document: nothing to undo.
    void Clear() { m_steps.clear(); }

private:
    QList<Step> m_steps;
};

} // namespace lumo
