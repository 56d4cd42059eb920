#pragma once

#include "platform/rc5/RichClient.h"
#include "platform/rc5/SqliteDatabase.h"

#include <QHash>
#include <QVector>

namespace lumo {

// A recordset holding the whole result of a SELECT in memory. Editable
// recordsets remember each row's original key, so UpdateBatch can write
// inserts, updates and deletes back in one transaction.
class SqliteRecordset final : public rc5::cRecordset
{
public:
    SqliteRecordset(SqliteDatabasePtr db, const QString &sql, bool readOnly, const QVariantList &parameters);

    void SetEvents(Events events) override { m_events = std::move(events); }
    bool ReadOnly() const override { return m_readOnly; }

    int FieldCount() const override { return int(m_fields.size()); }
    QString FieldName(int index) const override;
    QVariant Value(const QString &fieldName) const override;
    QVariant ValueAt(int fieldIndex) const override;
    void SetValue(const QString &fieldName, const QVariant &value) override;

    int RecordCount() const override { return int(m_rows.size()); }
    int AbsolutePosition() const override { return m_cursor + 1; }
    void SetAbsolutePosition(int position) override;
    bool BOF() const override { return m_rows.isEmpty() || m_cursor < 0; }
    bool EOF_() const override { return m_rows.isEmpty() || m_cursor >= m_rows.size(); }

    void MoveFirst() override;
    void MoveLast() override;
    void MoveNext() override;
    void MovePrevious() override;

    void AddNew() override;
    void Delete() override;
    bool HasPendingChanges() const override;
    void UpdateBatch() override;

private:
    enum class RowState { Unchanged, Modified, Added };
    struct Row
    {
        QVector<QVariant> values;
        QVector<QVariant> originalKey; // primary key values as read
        QVector<bool> changed;
        RowState state = RowState::Unchanged;
    };

    int fieldIndex(const QString &name) const;
    Row &currentRow();
    const Row &currentRow() const;
    void moveTo(int cursor);
    void requireEditable() const;
    void resolveTable();

    SqliteDatabasePtr m_db;
    bool m_readOnly;
    QVector<QString> m_fields;
    QHash<QString, int> m_fieldByName; // case-folded
    QVector<Row> m_rows;
    QVector<QVector<QVariant>> m_deletedKeys;
    int m_cursor = -1;

    QString m_table;              // the one table an editable recordset writes to
    QVector<int> m_keyFields;     // indexes into m_fields
    QVector<QString> m_tableColumns;

    Events m_events;
};

} // namespace lumo
