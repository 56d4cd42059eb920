/*
 * Maps either the exercise or the body table to its GUID column and its position-number column,
 * then reads, inserts, removes and snapshots rows by GUID. Reordering works on the key list from
 * Keys: it is rearranged in memory and written back by renumber, which writes only the numbers
 * that differ. MoveTo and Duplicate run inside a StoreTransaction, so a failure leaves the old
 * numbering in place. Numbers and SetNumbers take and put back the whole numbering, which
 * StructureHistory relies on when it records and undoes a step.
 */
#include "document/RowStore.h"

#include "document/StoreTransaction.h"
#include "document/StoredValue.h"
#include "document/cModel.h"
#include "platform/Guid.h"

#include <QHash>

#include <algorithm>

namespace lumo {

RowStore::RowStore(cModel &model, Table table)
    : m_model(model)
    , m_table(table)
{
}

QString RowStore::table() const
{
    // Every value other than Exercise selects body; the three helpers test the same way, so table,
    // key column and number column always belong together.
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
    // The RecordCount check keeps MoveFirst from running on an empty result.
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
    // A GUID without a row gives 0, which a real row can also hold, since the number column
    // defaults to 0 in the schema cModel creates.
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
    // The row gets only its number and key; every other column takes its table default.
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
    // Deletes from the front until the recordset counts no rows, so every row with this GUID goes,
    // not only the first; nothing reaches the store before UpdateBatch.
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
    // On an empty result rs stands on no row, so RowSnapshot::Take returns an empty snapshot.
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

RowStore::Order RowStore::Numbers() const
{
    const auto rs = m_model.GetRecordset(QStringLiteral("SELECT ") + keyColumn() + QLatin1Char(',') + numberColumn()
                                             + QStringLiteral(" FROM ") + table() + QStringLiteral(" ORDER BY ")
                                             + numberColumn(),
                                         true);
    Order numbers;
    if (rs->RecordCount() > 0) {
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
            numbers.append({StoredValue::Text(rs->Value(keyColumn())), rs->Value(numberColumn())});
    }
    return numbers;
}

void RowStore::SetNumbers(const Order &numbers) const
{
    const QString sql = QStringLiteral("UPDATE ") + table() + QStringLiteral(" SET ") + numberColumn()
        + QStringLiteral("=? WHERE ") + keyColumn() + QStringLiteral("=?");
    // The number binds first and the key second, matching the order of the two placeholders; a key
    // that no longer has a row updates nothing.
    for (const auto &[key, number] : numbers)
        m_model.Connection()->Execute(sql, {number, key});
}

void RowStore::renumber(const QStringList &keys) const
{
    const Order before = Numbers();
    QHash<QString, QVariant> was;
    for (const auto &[key, number] : before)
        was.insert(key, number);
    Order changed;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QVariant stored = was.value(keys.at(i));
        // A row is rewritten when its stored number is missing, differs from its new position
        // counted from 1, or is stored as something other than a 64-bit integer. For example, keys
        // [b, a] stored as b=2 and a=1 write b=1 and a=2. A key missing from was reads as null, so
        // it is always written.
        if (stored.isNull() || stored.toLongLong() != i + 1 || stored.typeId() != QMetaType::LongLong)
            changed.append({keys.at(i), qlonglong(i + 1)});
    }
    SetNumbers(changed);
}

void RowStore::MoveTo(const QString &key, int position) const
{
    QStringList keys = Keys();
    const qsizetype from = keys.indexOf(key);
    if (from < 0)
        return;
    // The target index is clamped to 0 ... count-1; with 3 rows, position 7 becomes 2, so the row
    // moves to the end.
    keys.move(from, std::clamp<qsizetype>(position, 0, keys.size() - 1));
    // The savepoint opens only after the key is found, so an unknown key returns without touching
    // the store.
    StoreTransaction transaction(m_model);
    renumber(keys);
    transaction.Commit();
}

QString RowStore::Duplicate(const QString &key) const
{
    const RowSnapshot original = Take(key);
    if (original.isEmpty())
        return {};
    const QString copy = NewGuid();
    StoreTransaction transaction(m_model);
    // The copy carries every column of the original, its number too, so until renumber runs two
    // rows share that number.
    original.WithValue(keyColumn(), copy).Restore(m_model, table(), keyColumn());
    QStringList keys = Keys();
    // Wherever Keys placed the copy among rows of equal number, it is taken out and put straight
    // after the original: duplicating b in [a, b, c] gives [a, b, copy, c], numbered 1 ... 4.
    keys.removeOne(copy);
    keys.insert(keys.indexOf(key) + 1, copy);
    renumber(keys);
    transaction.Commit();
    return copy;
}

} // namespace lumo
