#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace lumo {

class cModel;

namespace rc5 {
class cRecordset;
}

// One row of a document table with every column as stored, taken before the
// row is deleted so that it can be put back as it was: the same key, the same
// position number, every text, flag and picture.
class RowSnapshot
{
public:
    RowSnapshot() = default;

    // The current row of rs; empty when rs stands before the first or after
    // the last row.
    static RowSnapshot Take(const rc5::cRecordset &rs);

    bool isEmpty() const { return m_columns.isEmpty(); }
    // The stored value of a column, compared without regard to case; an
    // invalid value for a column the row did not have.
    QVariant Value(const QString &column) const;
    // The same row with another value in one of its columns (a copy under a
    // new key).
    RowSnapshot WithValue(const QString &column, const QVariant &value) const;

    // Writes the row back into table: over the row that has the same value in
    // keyColumn when there still is one, as a new row otherwise. Columns the
    // table no longer has are left out. Errors are passed on untagged.
    void Restore(cModel &model, const QString &table, const QString &keyColumn) const;

    // Makes the row whose keyColumn holds key the current one of rs. Whether
    // there is such a row; rs stays where it was when there is none.
    static bool MoveTo(rc5::cRecordset &rs, const QString &keyColumn, const QString &key);

private:
    QStringList m_columns;
    QVariantList m_values;
};

} // namespace lumo
