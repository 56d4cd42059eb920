/*
 * Declares SqliteConnection, the SQLite-backed cConnection whose only state is a shared database
 * handle.
 */
#pragma once

#include "platform/rc5/RichClient.h"
#include "platform/rc5/SqliteDatabase.h"

namespace lumo {

class SqliteConnection final : public rc5::cConnection
{
public:
    SqliteConnection() = default;
    explicit SqliteConnection(SqliteDatabasePtr db);

    void CreateNewDB(const QString &name, const QString &key) override;
    void OpenDB(const QString &fileName, const QString &key) override;
    void OpenDBImmutable(const QString &fileName) override;
    bool IsOpen() const override { return bool(m_db); }
    // Close only drops this object's reference; the handle closes once the commands and recordsets
    // made from it have released theirs too.
    void Close() override { m_db.reset(); }

    // Returns a new connection for an in-memory copy and nullptr when the copy went to a file.
    std::shared_ptr<rc5::cConnection> CopyDatabase(const QString &target) override;

    void Execute(const QString &sql, const QVariantList &parameters) override;
    QVariant Scalar(const QString &sql, const QVariantList &parameters) override;
    std::shared_ptr<rc5::cCommand> CreateCommand(const QString &sql) override;

    QStringList DatabaseNames() override;
    QStringList TableNames(const QString &database) override;
    QList<rc5::ColumnInfo> Columns(const QString &table, const QString &database) override;
    rc5::ColumnInfo Column(const QString &table, const QString &column, const QString &database) override;

    std::shared_ptr<rc5::cRecordset> OpenRecordset(const QString &sql, bool readOnly, const QVariantList &parameters) override;

private:
    const SqliteDatabase &db() const;
    // Both return the stored spelling of a case-insensitively matched name, or throw when there is
    // no match.
    QString resolveDatabase(const QString &database);
    QString resolveTable(const QString &table, const QString &database);

    // Null while nothing is open; each open or create call replaces it.
    SqliteDatabasePtr m_db;
};

// The engine layer's factory, exported for the services module.
extern "C" rc5::cConnection *vbcs_NewConnection();

} // namespace lumo
