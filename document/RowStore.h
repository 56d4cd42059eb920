#pragma once

#include "document/RowSnapshot.h"

#include <QString>
#include <QStringList>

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

private:
    QString table() const;
    QString keyColumn() const;
    QString numberColumn() const;

    cModel &m_model;
    Table m_table;
};

} // namespace lumo
