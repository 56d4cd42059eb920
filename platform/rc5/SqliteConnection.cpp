/*
 * Implements the cConnection interface on top of one shared SqliteDatabase handle. The open and
 * create calls replace that handle, and every query, schema lookup, command and recordset goes
 * through it; db() throws when no handle is open. Schema lookups chain: Columns first resolves the
 * database name and then the table name case-insensitively against the live catalog, and only then
 * queries table_info, so callers may use any letter case. Commands and recordsets keep their own
 * reference to the handle, so they keep working after Close or after another database is opened
 * here.
 */
#include "platform/rc5/SqliteConnection.h"

#include "platform/rc5/SqliteRecordset.h"

#include <sqlite3.h>

namespace lumo {

namespace {

// Throws InvalidArgument for any non-empty key, so only unencrypted databases are ever created or
// opened.
void requireEmptyKey(const QString &key)
{
    if (!key.isEmpty())
        throw LumoError(LumoErrors::InvalidArgument, QStringLiteral("Verschlüsselte Datenbanken werden nicht unterstützt."));
}

// Builds the InvalidArgument error for the lookups below without throwing it; it names the kind of
// object and the name exactly as the caller gave it.
LumoError notFound(const QString &what, const QString &name)
{
    return LumoError(LumoErrors::InvalidArgument, QStringLiteral("%1 „%2“ wurde nicht gefunden.").arg(what, name));
}

}

SqliteConnection::SqliteConnection(SqliteDatabasePtr db)
    : m_db(std::move(db))
{
}

// Every entry point calls this first, so an unopened or closed connection fails with
// InvalidArgument instead of dereferencing a null handle.
const SqliteDatabase &SqliteConnection::db() const
{
    if (!m_db)
        throw LumoError(LumoErrors::InvalidArgument, QStringLiteral("Es ist keine Datenbank geöffnet."));
    return *m_db;
}

void SqliteConnection::CreateNewDB(const QString &name, const QString &key)
{
    requireEmptyKey(key);
    // An empty name gives a fresh in-memory database, and create=true lets SQLite create a missing
    // file. m_db is replaced only after the open succeeds, so on failure the previous database
    // stays open.
    m_db = openSqliteDatabase(name.isEmpty() ? QStringLiteral(":memory:") : name, true);
}

void SqliteConnection::OpenDB(const QString &fileName, const QString &key)
{
    requireEmptyKey(key);
    // With create=false a missing file fails with FileNotFound instead of being created.
    m_db = openSqliteDatabase(fileName, false);
}

void SqliteConnection::OpenDBImmutable(const QString &fileName)
{
    m_db = openImmutableSqliteDatabase(fileName);
}

// Copies every page of the open database into a new one with SQLite's online backup API. An empty
// target or ":memory:" gives an in-memory copy, returned as a new connection. A file target is
// written and its handle is closed again when copy goes out of scope, and nullptr is returned.
std::shared_ptr<rc5::cConnection> SqliteConnection::CopyDatabase(const QString &target)
{
    const SqliteDatabase &source = db();
    const bool inMemory = target.isEmpty() || target == QLatin1String(":memory:");
    SqliteDatabasePtr copy = openSqliteDatabase(inMemory ? QStringLiteral(":memory:") : target, true);
    // When init fails, SQLite leaves the error on the destination handle, so the message is read
    // from copy.
    sqlite3_backup *backup = sqlite3_backup_init(copy->handle(), "main", source.handle(), "main");
    if (!backup)
        throw copy->error();
    // -1 copies all remaining pages in one step. finish runs before rc is checked, so the backup
    // object is freed on every path.
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    // Extended result codes are on for every handle (see openWithFlags), so the low byte holds the
    // primary code; an extended full-disk code still maps to the disk-space message.
    if (rc != SQLITE_DONE) {
        // The source's message says why ("file is not a database").
        const QString reason = (rc & 0xff) == SQLITE_FULL
            ? QStringLiteral("Auf dem Datenträger ist nicht genug Platz.")
            : QString::fromUtf8(sqlite3_errstr(rc));
        throw LumoError(LumoErrors::Database, QStringLiteral("Datenbankfehler: ") + reason);
    }
    if (!inMemory)
        return nullptr;
    return std::make_shared<SqliteConnection>(std::move(copy));
}

// Without parameters, sqlite3_exec runs every statement in sql, so semicolon-separated scripts
// work. With parameters, only the first statement is prepared, bound and stepped to completion,
// and its rows are discarded.
void SqliteConnection::Execute(const QString &sql, const QVariantList &parameters)
{
    const SqliteDatabase &database = db();
    if (parameters.isEmpty()) {
        char *message = nullptr;
        if (sqlite3_exec(database.handle(), sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            const QString text = message ? QString::fromUtf8(message) : QString();
            sqlite3_free(message);
            throw LumoError(LumoErrors::Database, QStringLiteral("Datenbankfehler: ") + text);
        }
        return;
    }
    SqliteDatabase::Statement statement(database, sql);
    statement.bind(parameters);
    while (statement.step()) {
    }
}

namespace {

// Holds a prepared statement for repeated runs with new parameters. m_db is declared before
// m_statement, so it is built first (the statement prepares against it) and destroyed last,
// keeping the handle alive until the statement is finalized.
class SqliteCommand final : public rc5::cCommand
{
public:
    SqliteCommand(SqliteDatabasePtr db, const QString &sql)
        : m_db(std::move(db))
        , m_statement(*m_db, sql)
    {
    }

    void Execute(const QVariantList &parameters) override
    {
        // Resets first as well, in case an earlier run threw before reaching its closing reset.
        m_statement.reset();
        m_statement.bind(parameters);
        while (m_statement.step()) {
        }
        // Reset at once, so that no finished statement holds the
        // transaction open.
        m_statement.reset();
    }

private:
    SqliteDatabasePtr m_db;
    SqliteDatabase::Statement m_statement;
};

} // namespace

std::shared_ptr<rc5::cCommand> SqliteConnection::CreateCommand(const QString &sql)
{
    // Called only for its check, so an unopened connection throws before any command is built.
    db();
    return std::make_shared<SqliteCommand>(m_db, sql);
}

// Returns the first column of the first row and ignores any further rows; a query with no rows or
// no columns gives a null QVariant.
QVariant SqliteConnection::Scalar(const QString &sql, const QVariantList &parameters)
{
    SqliteDatabase::Statement statement(db(), sql);
    statement.bind(parameters);
    if (statement.step() && statement.columnCount() > 0)
        return statement.value(0);
    return QVariant();
}

QStringList SqliteConnection::DatabaseNames()
{
    // Column 1 of database_list holds the schema name, such as main, temp or an attached database.
    SqliteDatabase::Statement statement(db(), QStringLiteral("PRAGMA database_list"));
    QStringList names;
    while (statement.step())
        names.append(statement.value(1).toString());
    return names;
}

// Matches case-insensitively and returns the catalog's own spelling, so the name later quoted into
// SQL is always one that SQLite listed; an unknown name throws.
QString SqliteConnection::resolveDatabase(const QString &database)
{
    for (const QString &name : DatabaseNames()) {
        if (name.compare(database, Qt::CaseInsensitive) == 0)
            return name;
    }
    throw notFound(QStringLiteral("Die Datenbank"), database);
}

QStringList SqliteConnection::TableNames(const QString &database)
{
    const QString schema = resolveDatabase(database);
    // Internal sqlite_ tables are left out, and names come back in sqlite_master row order.
    SqliteDatabase::Statement statement(
        db(), QStringLiteral("SELECT name FROM ") + quoteSqlIdentifier(schema)
                  + QStringLiteral(".sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid"));
    QStringList names;
    while (statement.step())
        names.append(statement.value(0).toString());
    return names;
}

QString SqliteConnection::resolveTable(const QString &table, const QString &database)
{
    // database is passed straight through to TableNames, which resolves it again.
    for (const QString &name : TableNames(database)) {
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return name;
    }
    throw notFound(QStringLiteral("Die Tabelle"), table);
}

QList<rc5::ColumnInfo> SqliteConnection::Columns(const QString &table, const QString &database)
{
    const QString schema = resolveDatabase(database);
    const QString name = resolveTable(table, schema);
    // table_info row layout: 1 name, 2 declared type, 3 notnull flag, 4 default as SQL text, 5
    // position in the primary key (0 when not part of it).
    SqliteDatabase::Statement statement(db(), QStringLiteral("PRAGMA ") + quoteSqlIdentifier(schema) + QStringLiteral(".table_info(")
                                                  + quoteSqlIdentifier(name) + QLatin1Char(')'));
    QList<rc5::ColumnInfo> columns;
    while (statement.step()) {
        rc5::ColumnInfo info;
        info.name = statement.value(1).toString();
        info.declaredType = statement.value(2).toString();
        info.notNull = statement.value(3).toInt() != 0;
        info.defaultValue = statement.value(4);
        info.primaryKey = statement.value(5).toInt() > 0;
        columns.append(info);
    }
    return columns;
}

// Throws for an unknown database or table (from Columns) and for an unknown column; the first
// case-insensitive match wins.
rc5::ColumnInfo SqliteConnection::Column(const QString &table, const QString &column, const QString &database)
{
    for (const rc5::ColumnInfo &info : Columns(table, database)) {
        if (info.name.compare(column, Qt::CaseInsensitive) == 0)
            return info;
    }
    throw notFound(QStringLiteral("Die Spalte"), column);
}

// The recordset receives the shared handle and runs sql immediately in its constructor.
std::shared_ptr<rc5::cRecordset> SqliteConnection::OpenRecordset(const QString &sql, bool readOnly, const QVariantList &parameters)
{
    db();
    return std::make_shared<SqliteRecordset>(m_db, sql, readOnly, parameters);
}

// Hands out a new, unopened connection as a raw pointer, and the caller takes ownership of it.
extern "C" rc5::cConnection *vbcs_NewConnection()
{
    return new SqliteConnection();
}

} // namespace lumo
