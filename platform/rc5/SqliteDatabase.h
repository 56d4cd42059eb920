#pragma once

#include "platform/LumoError.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace lumo {

// One open SQLite handle, shared by a connection and the recordsets made from
// it, so a recordset stays usable while its connection object is gone.
class SqliteDatabase
{
public:
    explicit SqliteDatabase(sqlite3 *handle, QString name);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    sqlite3 *handle() const { return m_handle; }
    const QString &name() const { return m_name; }

    // A LumoError with SQLite's message for the last failure on this handle.
    LumoError error(const QString &context = {}) const;

    // A prepared statement that finalizes itself.
    class Statement
    {
    public:
        Statement(const SqliteDatabase &db, const QString &sql);
        ~Statement();
        Statement(const Statement &) = delete;
        Statement &operator=(const Statement &) = delete;

        void bind(const QVariantList &parameters);
        // Ready to run again, its parameters cleared.
        void reset();
        // True while a row is there.
        bool step();
        int columnCount() const;
        QString columnName(int column) const;
        QString columnTable(int column) const;
        QVariant value(int column) const;
        sqlite3_stmt *handle() const { return m_stmt; }

    private:
        const SqliteDatabase &m_db;
        sqlite3_stmt *m_stmt = nullptr;
        QString m_sql;
    };

private:
    sqlite3 *m_handle;
    QString m_name;
};

using SqliteDatabasePtr = std::shared_ptr<SqliteDatabase>;

// Opens a handle; ":memory:" for a new in-memory database. create decides
// whether a missing file is created.
SqliteDatabasePtr openSqliteDatabase(const QString &name, bool create);
// Read-only through the URI "file:...?mode=ro&immutable=1".
SqliteDatabasePtr openImmutableSqliteDatabase(const QString &fileName);

// Quotes an identifier for SQL text.
QString quoteSqlIdentifier(const QString &name);

} // namespace lumo
