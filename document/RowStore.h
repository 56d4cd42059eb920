#pragma once

#include "document/RowSnapshot.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace lumo {

class cModel;

// The rows of one table of the exercise, as a record editor walks them:
// each known by its GUID, in the order of its position number (exerciseId,
// bodyId). Errors are passed on untagged.
class RowStore
{
public:
    enum class Table { Exercise, Body };

    RowStore(cModel &model, Table table);

    // The GUIDs of the rows in order of their number.
    QStringList Keys() const;
    // The position number of the row with this GUID as a whole number; 0
    // when there is no such row.
    int Number(const QString &key) const;
    // A new row with this GUID and number; every other column takes its
    // default.
    void InsertNew(const QString &key, int number) const;
    // Removes the row with this GUID.
    void Remove(const QString &key) const;
    // The row with this GUID with every column as stored (empty when there
    // is none), and the row written back from it.
    RowSnapshot Take(const QString &key) const;
    void Restore(const RowSnapshot &row) const;
    // The GUID a snapshot of this table holds.
    QString KeyOf(const RowSnapshot &row) const;

    // Each row's GUID with its position number as stored, in order.
    using Order = QList<std::pair<QString, QVariant>>;
    Order Numbers() const;
    // Writes these numbers back into the rows that are still there.
    void SetNumbers(const Order &numbers) const;
    // Puts the row with this GUID at position (from 0, clamped to the rows)
    // and numbers all rows 1, 2, 3 ... in their new order; a row whose
    // number stays is not written. One transaction.
    void MoveTo(const QString &key, int position) const;
    // A copy of the row with this GUID, with every column but a new GUID,
    // right after it; the rows are numbered as by MoveTo. The copy's GUID;
    // empty when there is no such row. One transaction.
    QString Duplicate(const QString &key) const;

private:
    QString table() const;
    QString keyColumn() const;
    QString numberColumn() const;
    // Numbers the rows 1, 2, 3 ... in the order of keys.
    void renumber(const QStringList &keys) const;

    cModel &m_model;
    Table m_table;
};

} // namespace lumo
