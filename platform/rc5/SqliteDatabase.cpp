/*
 * Wraps a raw SQLite handle and its prepared statements and turns SQLite failures into LumoError.
 * Statement prepares on construction and finalizes on destruction; bind, step, value and reset
 * drive one execution, converting values between QVariant and SQLite types. The open helpers keep
 * flag choice and error mapping in one place and switch on extended result codes for every handle
 * they return.
 */
#include "platform/rc5/SqliteDatabase.h"

#include <QDate>
#include <QDateTime>
#include <QUrl>
#include <sqlite3.h>

namespace lumo {

SqliteDatabase::SqliteDatabase(sqlite3 *handle, QString name)
    : m_handle(handle)
    , m_name(std::move(name))
{
}

SqliteDatabase::~SqliteDatabase()
{
    // sqlite3_close_v2 accepts a handle that still has unfinalized statements and defers the real
    // close until the last one is finalized.
    sqlite3_close_v2(m_handle);
}

// Reads the message of the latest failure on this handle, so it must be called before another call
// on the handle overwrites it; context is prefixed as "context: message".
LumoError SqliteDatabase::error(const QString &context) const
{
    QString text = QString::fromUtf8(sqlite3_errmsg(m_handle));
    if (!context.isEmpty())
        text = context + QLatin1String(": ") + text;
    return LumoError(LumoErrors::Database, QStringLiteral("Datenbankfehler: ") + text);
}

SqliteDatabase::Statement::Statement(const SqliteDatabase &db, const QString &sql)
    : m_db(db)
    , m_sql(sql)
{
    const QByteArray utf8 = sql.toUtf8();
    // The byte length is passed explicitly. Only the first statement is prepared; any text after
    // it is ignored.
    if (sqlite3_prepare_v2(db.handle(), utf8.constData(), int(utf8.size()), &m_stmt, nullptr) != SQLITE_OK) {
        // The destructor does not run when a constructor throws, so the statement is finalized
        // here.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw db.error();
    }
    // A null statement together with SQLITE_OK means the text held only whitespace or comments.
    if (!m_stmt)
        throw LumoError(LumoErrors::Database, QStringLiteral("Datenbankfehler: leere SQL-Anweisung"));
}

SqliteDatabase::Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

void SqliteDatabase::Statement::bind(const QVariantList &parameters)
{
    // The count must match exactly: two placeholders with three values throws before anything is
    // bound.
    const int expected = sqlite3_bind_parameter_count(m_stmt);
    if (parameters.size() != expected)
        throw LumoError(LumoErrors::InvalidArgument,
                        QStringLiteral("Die SQL-Anweisung erwartet %1 Parameter, übergeben wurden %2.")
                            .arg(expected)
                            .arg(parameters.size()));
    for (int i = 0; i < parameters.size(); ++i) {
        const QVariant &v = parameters.at(i);
        // SQLite numbers parameters from 1.
        const int index = i + 1;
        int rc = SQLITE_OK;
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(m_stmt, index);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Char:
            case QMetaType::UChar:
                // Signed and small integer types, bool included, go in as 64-bit integers, so true
                // is stored as 1.
                rc = sqlite3_bind_int64(m_stmt, index, v.toLongLong());
                break;
            case QMetaType::ULongLong:
            case QMetaType::ULong:
                // Unsigned 64-bit values keep their bit pattern, so 2^64−1 is stored as −1.
                rc = sqlite3_bind_int64(m_stmt, index, qint64(v.toULongLong()));
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(m_stmt, index, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = v.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, because the local buffer dies at
                // the end of this case.
                rc = sqlite3_bind_blob64(m_stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QDateTime: {
                // Stored as text to the second; milliseconds and time zone are dropped.
                const QByteArray text = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
                rc = sqlite3_bind_text(m_stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QDate: {
                const QByteArray text = v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
                rc = sqlite3_bind_text(m_stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QString text = v.toString();
                // QString holds UTF-16 code units of two bytes each, hence the byte length size*2.
                rc = sqlite3_bind_text16(m_stmt, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            throw m_db.error();
    }
}

void SqliteDatabase::Statement::reset()
{
    // sqlite3_reset rewinds the statement for another run, and clear_bindings then sets every
    // parameter back to NULL.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

bool SqliteDatabase::Statement::step()
{
    // Any result other than a row or completion throws with the handle's message, for example a
    // constraint violation.
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw m_db.error();
}

int SqliteDatabase::Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString SqliteDatabase::Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

QString SqliteDatabase::Statement::columnTable(int column) const
{
    // SQLite gives no table for expression columns, so they come back as an empty string.
    const char *table = sqlite3_column_table_name(m_stmt, column);
    return table ? QString::fromUtf8(table) : QString();
}

QVariant SqliteDatabase::Statement::value(int column) const
{
    // Maps by the stored type of this row's value, not the declared column type; NULL falls to the
    // default case and yields an invalid QVariant.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_TEXT: {
        const auto *text = static_cast<const char16_t *>(sqlite3_column_text16(m_stmt, column));
        // bytes16 counts bytes, so halving gives UTF-16 units; it is read after text16 so that it
        // measures the UTF-16 form.
        const int bytes = sqlite3_column_bytes16(m_stmt, column);
        return QVariant(QString::fromUtf16(text, bytes / 2));
    }
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
        // An empty blob can give a null data pointer, which with length 0 still yields an empty
        // QByteArray.
        return QVariant(QByteArray(data, sqlite3_column_bytes(m_stmt, column)));
    }
    default:
        return QVariant();
    }
}

namespace {

// Shared by both open paths. name is kept for messages and the database's name(), while utf8 is
// what SQLite opens, either a path or a URI.
SqliteDatabasePtr openWithFlags(const QString &name, const QByteArray &utf8, int flags, bool create)
{
    sqlite3 *handle = nullptr;
    const int rc = sqlite3_open_v2(utf8.constData(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually returns a handle even on failure, and that handle must still be closed;
        // only a null handle means allocation failed.
        QString message = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QStringLiteral("out of memory");
        sqlite3_close_v2(handle);
        // A file that cannot be opened while not creating is reported as FileNotFound; every other
        // failure is reported as a database error.
        if (rc == SQLITE_CANTOPEN && !create)
            throw LumoError(LumoErrors::FileNotFound,
                            QStringLiteral("Die Datenbank „%1“ kann nicht geöffnet werden.").arg(name));
        throw LumoError(LumoErrors::Database, QStringLiteral("Datenbankfehler: ") + message);
    }
    // Switched on so error codes carry detail in their upper bits; CopyDatabase masks them back to
    // the primary code.
    sqlite3_extended_result_codes(handle, 1);
    return std::make_shared<SqliteDatabase>(handle, name);
}

} // namespace

SqliteDatabasePtr openSqliteDatabase(const QString &name, bool create)
{
    // NOMUTEX opens the handle in multi-thread mode: SQLite does not serialize calls, so one
    // handle must not be used by two threads at once.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    return openWithFlags(name, name.toUtf8(), flags, create);
}

SqliteDatabasePtr openImmutableSqliteDatabase(const QString &fileName)
{
    // Every character that means something in a URI is escaped, so any
    // file name stays one path.
    const QByteArray uri = QByteArrayLiteral("file:") + QUrl::toPercentEncoding(fileName, QByteArrayLiteral("/"))
        + QByteArrayLiteral("?mode=ro&immutable=1");
    // immutable=1 tells SQLite the file cannot change, so it takes no locks; mode=ro together with
    // READONLY forbids writes.
    return openWithFlags(fileName, uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, false);
}

QString quoteSqlIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace lumo
