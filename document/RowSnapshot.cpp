/*
 * Copies one recordset row into two parallel lists of column names and values, so that Restore can
 * later write it back over the row with the same key or insert it as a new row. MoveTo makes a
 * recordset's current row the one with a given key. Every column lookup here ignores letter case,
 * so a snapshot matches the table however its columns are spelled.
 */
#include "document/RowSnapshot.h"

#include "platform/rc5/RichClient.h"
#include "document/StoredValue.h"
#include "document/cModel.h"

namespace lumo {

RowSnapshot RowSnapshot::Take(const rc5::cRecordset &rs)
{
    RowSnapshot snapshot;
    // With no current row the snapshot stays empty, and a later Restore of it writes nothing.
    if (rs.RecordCount() == 0 || rs.BOF() || rs.EOF_())
        return snapshot;
    for (int i = 0; i < rs.FieldCount(); ++i) {
        snapshot.m_columns.append(rs.FieldName(i));
        snapshot.m_values.append(rs.ValueAt(i));
    }
    return snapshot;
}

QVariant RowSnapshot::Value(const QString &column) const
{
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return m_values.at(i);
    }
    return {};
}

RowSnapshot RowSnapshot::WithValue(const QString &column, const QVariant &value) const
{
    RowSnapshot changed = *this;
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            changed.m_values[i] = value;
    }
    return changed;
}

void RowSnapshot::Restore(cModel &model, const QString &table, const QString &keyColumn) const
{
    if (isEmpty())
        return;
    const QVariant key = Value(keyColumn);
    const auto rs = model.GetRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + keyColumn
                                           + QStringLiteral("=?"),
                                       false, {key});
    // If the key still has a row, that row is overwritten; if not, AddNew inserts one, so a
    // deleted row comes back under its old key.
    if (rs->RecordCount() > 0)
        rs->MoveFirst();
    else
        rs->AddNew();
    for (int i = 0; i < rs->FieldCount(); ++i) {
        const QString column = rs->FieldName(i);
        // Only columns that are both in the table now and in the snapshot are set; a column added
        // since keeps its default.
        if (m_columns.contains(column, Qt::CaseInsensitive))
            rs->SetValue(column, Value(column));
    }
    rs->UpdateBatch();
}

bool RowSnapshot::MoveTo(rc5::cRecordset &rs, const QString &keyColumn, const QString &key)
{
    const int count = rs.RecordCount();
    const int was = rs.AbsolutePosition();
    // Positions count from 1, so the scan visits 1 ... RecordCount; a match returns with that row
    // already current.
    for (int position = 1; position <= count; ++position) {
        rs.SetAbsolutePosition(position);
        if (StoredValue::Text(rs.Value(keyColumn)) == key)
            return true;
    }
    if (was >= 1 && was <= count)
        rs.SetAbsolutePosition(was);
    return false;
}

} // namespace lumo
