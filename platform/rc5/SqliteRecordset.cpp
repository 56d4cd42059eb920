/*
 * Runs a query once and keeps all of its rows in memory, serving field reads and cursor moves from
 * that copy. When editable, it takes the first result column that comes from a table as the target
 * table and looks up that table's primary key. SetValue, AddNew and Delete only mark rows and
 * collect deleted keys. UpdateBatch then writes the marked changes inside one savepoint, finding
 * rows by the key values captured at load or after the last successful batch, and moves and edits
 * raise the optional events in m_events.
 */
#include "platform/rc5/SqliteRecordset.h"

#include <QDateTime>
#include <sqlite3.h>

namespace lumo {

namespace {

LumoError fieldNotFound(const QString &name)
{
    return LumoError(LumoErrors::InvalidArgument, QStringLiteral("Das Feld „%1“ gibt es nicht.").arg(name));
}

LumoError noCurrentRow()
{
    return LumoError(LumoErrors::InvalidArgument,
                     QStringLiteral("Es ist kein Datensatz ausgewählt (Anfang oder Ende der Datensatzgruppe)."));
}

// Two nulls are equal whatever their types, values of one type use QVariant equality, and mixed
// types compare their string forms, so integer 5 and text "5" match.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() != b.isNull())
        return false;
    if (a.isNull())
        return true;
    if (a.typeId() == b.typeId())
        return a == b;
    return a.toString() == b.toString();
}

}

SqliteRecordset::SqliteRecordset(SqliteDatabasePtr db, const QString &sql, bool readOnly, const QVariantList &parameters)
    : m_db(std::move(db))
    , m_readOnly(readOnly)
{
    // The statement is local: all rows are read now and it is finalized when the constructor ends,
    // so the recordset never keeps a statement open.
    SqliteDatabase::Statement statement(*m_db, sql);
    statement.bind(parameters);
    const int columns = statement.columnCount();
    QVector<QString> sourceTables;
    for (int c = 0; c < columns; ++c) {
        m_fields.append(statement.columnName(c));
        // Keys are case-folded for case-insensitive lookup. With duplicate names the later column
        // wins, so for SELECT a.id, b.id the name id reads column 1.
        m_fieldByName.insert(m_fields.last().toCaseFolded(), c);
        sourceTables.append(statement.columnTable(c));
    }
    while (statement.step()) {
        Row row;
        row.values.resize(columns);
        for (int c = 0; c < columns; ++c)
            row.values[c] = statement.value(c);
        // No field counts as changed right after loading.
        row.changed.fill(false, columns);
        m_rows.append(std::move(row));
    }
    if (!m_readOnly) {
        // The first column that has a source table decides the target table; expression columns
        // have none.
        for (const QString &table : sourceTables) {
            if (!table.isEmpty()) {
                m_table = table;
                break;
            }
        }
        // Read-only recordsets skip this step, so they never run table_info or collect keys.
        resolveTable();
    }
    // Starts on the first row, or before the first (-1) when the query returned nothing.
    m_cursor = m_rows.isEmpty() ? -1 : 0;
}

void SqliteRecordset::resolveTable()
{
    if (m_table.isEmpty())
        return;
    SqliteDatabase::Statement info(*m_db, QStringLiteral("PRAGMA table_info(") + quoteSqlIdentifier(m_table) + QLatin1Char(')'));
    QVector<QPair<int, QString>> keys;
    // Collects every table column, for UpdateBatch's writable set, and each key column with its
    // position in the key.
    while (info.step()) {
        const QString column = info.value(1).toString();
        m_tableColumns.append(column);
        const int pk = info.value(5).toInt();
        if (pk > 0)
            keys.append({pk, column});
    }
    // Sorting by position puts composite keys in declaration order: PRIMARY KEY(b, a) gives b then
    // a. A table with no declared key leaves m_keyFields empty.
    std::sort(keys.begin(), keys.end());
    for (const auto &key : keys) {
        const int field = fieldIndex(key.second);
        if (field < 0) {
            // Without its key in the result the recordset cannot write back.
            m_keyFields.clear();
            return;
        }
        m_keyFields.append(field);
    }
    // Captures each row's key as loaded, so UPDATE and DELETE find the row by these values even if
    // a key field is edited later.
    for (Row &row : m_rows) {
        for (int k : std::as_const(m_keyFields))
            row.originalKey.append(row.values.at(k));
    }
}

QString SqliteRecordset::FieldName(int index) const
{
    // index is 0-based; anything outside 0..count-1 raises SubscriptOutOfRange.
    if (index < 0 || index >= m_fields.size())
        throw LumoError::runtime(LumoErrors::SubscriptOutOfRange);
    return m_fields.at(index);
}

int SqliteRecordset::fieldIndex(const QString &name) const
{
    return m_fieldByName.value(name.toCaseFolded(), -1);
}

SqliteRecordset::Row &SqliteRecordset::currentRow()
{
    // Throws when the cursor is before the first row or after the last, which covers an empty
    // recordset.
    if (m_cursor < 0 || m_cursor >= m_rows.size())
        throw noCurrentRow();
    return m_rows[m_cursor];
}

const SqliteRecordset::Row &SqliteRecordset::currentRow() const
{
    if (m_cursor < 0 || m_cursor >= m_rows.size())
        throw noCurrentRow();
    return m_rows.at(m_cursor);
}

QVariant SqliteRecordset::Value(const QString &fieldName) const
{
    const int index = fieldIndex(fieldName);
    if (index < 0)
        throw fieldNotFound(fieldName);
    return currentRow().values.at(index);
}

QVariant SqliteRecordset::ValueAt(int fieldIndex) const
{
    if (fieldIndex < 0 || fieldIndex >= m_fields.size())
        throw LumoError::runtime(LumoErrors::SubscriptOutOfRange);
    return currentRow().values.at(fieldIndex);
}

void SqliteRecordset::requireEditable() const
{
    if (m_readOnly)
        throw LumoError(LumoErrors::InvalidArgument, QStringLiteral("Die Datensatzgruppe ist schreibgeschützt."));
}

void SqliteRecordset::SetValue(const QString &fieldName, const QVariant &value)
{
    requireEditable();
    const int index = fieldIndex(fieldName);
    if (index < 0)
        throw fieldNotFound(fieldName);
    Row &row = currentRow();
    // Skipped only when the value is equal and of the same type, so writing text "5" over integer
    // 5 still counts as a change and is written.
    if (sameValue(row.values.at(index), value) && row.values.at(index).typeId() == value.typeId())
        return;
    row.values[index] = value;
    row.changed[index] = true;
    // Added rows stay Added, so they are inserted rather than updated.
    if (row.state == RowState::Unchanged)
        row.state = RowState::Modified;
    if (m_events.FieldChange)
        m_events.FieldChange(m_fields.at(index));
}

void SqliteRecordset::moveTo(int cursor)
{
    // The valid range is -1 (before first) to count (after last). With three rows, MoveNext from
    // index 2 lands on 3, and another MoveNext stays at 3.
    const int count = int(m_rows.size());
    if (count == 0)
        cursor = -1;
    else
        cursor = std::clamp(cursor, -1, count);
    m_cursor = cursor;
    if (m_events.Move) {
        // The event gets the 0-based row index, -1 before the first row or -2 after the last.
        int reported = m_cursor;
        if (m_cursor < 0)
            reported = -1;
        else if (m_cursor >= count)
            reported = -2;
        m_events.Move(reported);
    }
}

void SqliteRecordset::SetAbsolutePosition(int position)
{
    // position is 1-based: 1 selects the first row and 0 moves before it.
    moveTo(position - 1);
}

void SqliteRecordset::MoveFirst()
{
    moveTo(0);
}

void SqliteRecordset::MoveLast()
{
    moveTo(int(m_rows.size()) - 1);
}

void SqliteRecordset::MoveNext()
{
    moveTo(m_cursor + 1);
}

void SqliteRecordset::MovePrevious()
{
    // From after the last row it steps onto the last row; from the first row it goes to -1, and
    // further calls stay there after clamping.
    moveTo(m_rows.isEmpty() ? -1 : (m_cursor >= m_rows.size() ? int(m_rows.size()) - 1 : m_cursor - 1));
}

void SqliteRecordset::AddNew()
{
    requireEditable();
    Row row;
    row.values.resize(m_fields.size());
    row.changed.fill(false, m_fields.size());
    row.state = RowState::Added;
    if (!m_table.isEmpty()) {
        // New rows start with the table's column defaults, evaluated by SQLite
        // itself so that CURRENT_TIMESTAMP and friends mean what they say.
        SqliteDatabase::Statement info(*m_db, QStringLiteral("PRAGMA table_info(") + quoteSqlIdentifier(m_table) + QLatin1Char(')'));
        while (info.step()) {
            // table_info returns the default as SQL expression text, such as 'abc' with its
            // quotes, so it is run as a SELECT rather than used as is; fields missing from the
            // result are skipped.
            const int field = fieldIndex(info.value(1).toString());
            const QVariant dflt = info.value(4);
            if (field < 0 || dflt.isNull())
                continue;
            SqliteDatabase::Statement eval(*m_db, QStringLiteral("SELECT ") + dflt.toString());
            // Defaults leave changed false, but UpdateBatch still inserts any non-null value of an
            // added row.
            if (eval.step())
                row.values[field] = eval.value(0);
        }
    }
    m_rows.append(std::move(row));
    // The event fires before the cursor moves onto the new last row.
    if (m_events.AddNew)
        m_events.AddNew();
    moveTo(int(m_rows.size()) - 1);
}

void SqliteRecordset::Delete()
{
    requireEditable();
    Row &row = currentRow();
    // Rows added since the last batch never reached the table, so only loaded rows leave a key to
    // delete.
    if (row.state != RowState::Added)
        m_deletedKeys.append(row.originalKey);
    // With three rows, deleting index 2 moves the cursor to min(2,1)=1, and deleting the only row
    // leaves it at -1.
    m_rows.removeAt(m_cursor);
    if (m_events.Delete)
        m_events.Delete();
    // The neighbour below takes the deleted row's place; after the last row
    // the new last row becomes current.
    moveTo(std::min(m_cursor, int(m_rows.size()) - 1));
}

bool SqliteRecordset::HasPendingChanges() const
{
    // True while any deleted key, or any row marked Added or Modified, waits for UpdateBatch.
    if (!m_deletedKeys.isEmpty())
        return true;
    for (const Row &row : m_rows) {
        if (row.state != RowState::Unchanged)
            return true;
    }
    return false;
}

void SqliteRecordset::UpdateBatch()
{
    requireEditable();
    if (!HasPendingChanges())
        return;
    // Rows are found by primary key, so a recordset without a target table, or without every key
    // column in its result, cannot save.
    if (m_table.isEmpty() || m_keyFields.isEmpty())
        throw LumoError(LumoErrors::InvalidArgument,
                        QStringLiteral("Die Änderungen können nicht gespeichert werden: Die Abfrage enthält keinen Primärschlüssel."));

    const QString table = quoteSqlIdentifier(m_table);
    QString keyCondition;
    // Builds the WHERE part once, for example "a"=? AND "b"=? for a two-column key, with
    // placeholders in m_keyFields order.
    for (int k : std::as_const(m_keyFields)) {
        if (!keyCondition.isEmpty())
            keyCondition += QLatin1String(" AND ");
        keyCondition += quoteSqlIdentifier(m_fields.at(k)) + QLatin1String("=?");
    }
    // Only columns of the table are written; computed result columns are not.
    QVector<int> writable;
    // A field counts as writable when its result name matches a table column case-insensitively.
    for (int f = 0; f < m_fields.size(); ++f) {
        for (const QString &column : std::as_const(m_tableColumns)) {
            if (column.compare(m_fields.at(f), Qt::CaseInsensitive) == 0) {
                writable.append(f);
                break;
            }
        }
    }

    // Steps once, which is enough for statements that return no rows; step throws on any SQLite
    // error.
    auto exec = [this](const QString &sql, const QVariantList &parameters) {
        SqliteDatabase::Statement statement(*m_db, sql);
        statement.bind(parameters);
        statement.step();
    };

    // A savepoint works both on its own and inside a transaction the caller already opened.
    // Deletes run first, then updates and inserts in row order.
    exec(QStringLiteral("SAVEPOINT lumo_update_batch"), {});
    try {
        for (const QVector<QVariant> &key : std::as_const(m_deletedKeys))
            exec(QLatin1String("DELETE FROM ") + table + QLatin1String(" WHERE ") + keyCondition, QVariantList(key.begin(), key.end()));
        for (const Row &row : std::as_const(m_rows)) {
            if (row.state == RowState::Modified) {
                QString assignments;
                QVariantList parameters;
                for (int f : std::as_const(writable)) {
                    if (!row.changed.at(f))
                        continue;
                    if (!assignments.isEmpty())
                        assignments += QLatin1Char(',');
                    assignments += quoteSqlIdentifier(m_fields.at(f)) + QLatin1String("=?");
                    parameters.append(row.values.at(f));
                }
                // A row whose changes touched only non-table fields sends nothing.
                if (assignments.isEmpty())
                    continue;
                // Key values follow the assigned values to match the placeholder order. Changing
                // name on the row with id 7 gives UPDATE "t" SET "name"=? WHERE "id"=? with ("x",
                // 7).
                parameters.append(QVariantList(row.originalKey.begin(), row.originalKey.end()));
                exec(QLatin1String("UPDATE ") + table + QLatin1String(" SET ") + assignments + QLatin1String(" WHERE ") + keyCondition,
                     parameters);
            } else if (row.state == RowState::Added) {
                QString columns;
                QString marks;
                QVariantList parameters;
                for (int f : std::as_const(writable)) {
                    // Null fields that were never set are left out so SQLite applies the column
                    // default; a row with nothing left uses DEFAULT VALUES.
                    if (row.values.at(f).isNull() && !row.changed.at(f))
                        continue;
                    if (!columns.isEmpty()) {
                        columns += QLatin1Char(',');
                        marks += QLatin1Char(',');
                    }
                    columns += quoteSqlIdentifier(m_fields.at(f));
                    marks += QLatin1Char('?');
                    parameters.append(row.values.at(f));
                }
                if (columns.isEmpty())
                    exec(QLatin1String("INSERT INTO ") + table + QLatin1String(" DEFAULT VALUES"), {});
                else
                    exec(QLatin1String("INSERT INTO ") + table + QLatin1String(" (") + columns + QLatin1String(") VALUES (") + marks
                             + QLatin1Char(')'),
                         parameters);
            }
        }
        exec(QStringLiteral("RELEASE lumo_update_batch"), {});
    } catch (...) {
        // Undoes everything since the savepoint and then ends it. Errors from this cleanup are
        // ignored, so the original exception is the one rethrown. The pending marks stay as they
        // were, so the batch can be retried.
        sqlite3_exec(m_db->handle(), "ROLLBACK TO lumo_update_batch; RELEASE lumo_update_batch;", nullptr, nullptr, nullptr);
        throw;
    }

    // Reached only after a successful release. Marks are cleared and each key is captured again
    // from the current values, so an edited key is where the next batch looks.
    m_deletedKeys.clear();
    for (Row &row : m_rows) {
        row.state = RowState::Unchanged;
        row.changed.fill(false);
        row.originalKey.clear();
        for (int k : std::as_const(m_keyFields))
            row.originalKey.append(row.values.at(k));
    }
}

} // namespace lumo
