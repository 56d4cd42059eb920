#include "document/RowStore.h"

#include "document/StoredValue.h"
#include "document/cModel.h"

namespace lumo {

RowStore::RowStore(cModel &model, Table table)
    : m_model(model)
    , m_table(table)
{
}

QString RowStore::table() const
{
    return m_table == Table::Exercise ? QStringLiteral("exercise") : QStringLiteral("body");
}

QString RowStore::keyColumn() const
{
    return m_table == Table::Exercise ? QStringLiteral("exerciseGUID") : QStringLiteral("bodyGUID");
}

QString RowStore::numberColumn() const
{
    return m_table == Table::Exercise ? QStringLiteral("exerciseId") : QStringLiteral("bodyId");
}

QStringList RowStore::Keys() const
{
    // The statement the editors always read their rows with, so that rows
    // of the same number keep the order they had.
    const auto rs = m_model.GetRecordset(QStringLiteral("SELECT * FROM ") + table() + QStringLiteral(" ORDER BY ")
                                             + numberColumn(),
                                         true);
    QStringList keys;
    if (rs->RecordCount() > 0) {
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
            keys.append(StoredValue::Text(rs->Value(keyColumn())));
    }
    return keys;
}

int RowStore::Number(const QString &key) const
{
    const auto rs = m_model.GetRecordset(QStringLiteral("SELECT ") + numberColumn() + QStringLiteral(" FROM ") + table()
                                             + QStringLiteral(" WHERE ") + keyColumn() + QStringLiteral("=?"),
                                         true, {key});
    if (rs->RecordCount() < 1)
        return 0;
    rs->MoveFirst();
    return rs->Value(numberColumn()).toInt();
}

void RowStore::InsertNew(const QString &key, int number) const
{
    const auto rs = m_model.GetRecordset(QStringLiteral("SELECT * FROM ") + table() + QStringLiteral(" WHERE ")
                                             + keyColumn() + QStringLiteral("=?"),
                                         false, {key});
    rs->AddNew();
    rs->SetValue(numberColumn(), number);
    rs->SetValue(keyColumn(), key);
    rs->UpdateBatch();
}

void RowStore::Remove(const QString &key) const
{
    const auto rs = m_model.GetRecordset(QStringLiteral("SELECT * FROM ") + table() + QStringLiteral(" WHERE ")
                                             + keyColumn() + QStringLiteral("=?"),
                                         false, {key});
    while (rs->RecordCount() > 0) {
        rs->MoveFirst();
        rs->Delete();
    }
    rs->UpdateBatch();
}

RowSnapshot RowStore::Take(const QString &key) const
{
    const auto rs = m_model.GetRecordset(QStringLiteral("SELECT * FROM ") + table() + QStringLiteral(" WHERE ")
                                             + keyColumn() + QStringLiteral("=?"),
                                         true, {key});
    if (rs->RecordCount() > 0)
        rs->MoveFirst();
    return RowSnapshot::Take(*rs);
}

void RowStore::Restore(const RowSnapshot &row) const
{
    row.Restore(m_model, table(), keyColumn());
}

QString RowStore::KeyOf(const RowSnapshot &row) const
{
    return StoredValue::Text(row.Value(keyColumn()));
}

} // namespace lumo
