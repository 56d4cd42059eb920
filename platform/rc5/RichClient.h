#pragma once

// The services of the support library. The programs see only these
// interfaces; the implementations live in the modules under RC5/ beside the
// programs and are reached through one cConstructor, which the binding
// (modRC5) obtains from the loader module. Every object is shared; an object
// stays valid as long as somebody holds it.
//
// All failures are thrown as LumoError.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

namespace lumo {

namespace rc5 {

enum class CompareMode { Binary, Text };

// ---------------------------------------------------------------- database

struct ColumnInfo
{
    QString name;
    QString declaredType;
    bool notNull = false;
    bool primaryKey = false;
    QVariant defaultValue;
};

class cRecordset
{
public:
    virtual ~cRecordset() = default;

    // Events of the recordset; each may be left empty.
    struct Events
    {
        std::function<void()> AddNew;
        std::function<void()> Delete;
        std::function<void(const QString &fieldName)> FieldChange;
        // Zero-based new row, -1 before the first row, -2 after the last.
        std::function<void(int NewRowIdxZeroBased)> Move;
    };
    virtual void SetEvents(Events events) = 0;

    virtual bool ReadOnly() const = 0;

    virtual int FieldCount() const = 0;
    virtual QString FieldName(int index) const = 0;
    // Fields of the current row by name, without regard to case; a name that
    // is not a field fails with error 5, so does access before the first or
    // after the last row.
    virtual QVariant Value(const QString &fieldName) const = 0;
    virtual QVariant ValueAt(int fieldIndex) const = 0;
    virtual void SetValue(const QString &fieldName, const QVariant &value) = 0;

    virtual int RecordCount() const = 0;
    // 1-based; 0 before the first row, RecordCount() + 1 after the last.
    virtual int AbsolutePosition() const = 0;
    virtual void SetAbsolutePosition(int position) = 0;
    virtual bool BOF() const = 0;
    virtual bool EOF_() const = 0;

    virtual void MoveFirst() = 0;
    virtual void MoveLast() = 0;
    virtual void MoveNext() = 0;
    virtual void MovePrevious() = 0;

    // Adds an empty row (column defaults of the table) at the end and makes
    // it current.
    virtual void AddNew() = 0;
    // Removes the current row.
    virtual void Delete() = 0;
    virtual bool HasPendingChanges() const = 0;
    // Writes all changes back by primary key in one transaction.
    virtual void UpdateBatch() = 0;
};

// One SQL statement prepared once and run again with new parameters, for
// many rows written alike: the text is parsed once, not once a row.
class cCommand
{
public:
    virtual ~cCommand() = default;
    // Runs the statement with these parameters (as many as it has "?").
    virtual void Execute(const QVariantList &parameters) = 0;
};

class cConnection
{
public:
    virtual ~cConnection() = default;

    // ":memory:" makes an in-memory database. The key must be empty: this
    // build has no encrypted databases.
    virtual void CreateNewDB(const QString &name = QStringLiteral(":memory:"), const QString &key = {}) = 0;
    virtual void OpenDB(const QString &fileName, const QString &key = {}) = 0;
    // Read-only and taken as unchanging while open (SQLite's immutable=1):
    // for a file where no journal or WAL index can be made, such as a
    // WAL-mode document in a read-only folder.
    virtual void OpenDBImmutable(const QString &fileName) = 0;
    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;

    // Copies the whole database (schema and rows) through SQLite's online
    // backup. To ":memory:" the result is a new connection to the copy; to a
    // file the copy is closed at once and the result is empty.
    virtual std::shared_ptr<cConnection> CopyDatabase(const QString &target = QStringLiteral(":memory:")) = 0;

    virtual void Execute(const QString &sql, const QVariantList &parameters = {}) = 0;
    // First column of the first row, or an invalid QVariant when none.
    virtual QVariant Scalar(const QString &sql, const QVariantList &parameters = {}) = 0;
    // The statement prepared for running many times; it keeps the database
    // open while it lives.
    virtual std::shared_ptr<cCommand> CreateCommand(const QString &sql) = 0;

    // Schema lookup; a database, table or column that is not there fails
    // with error 5.
    virtual QStringList DatabaseNames() = 0;
    virtual QStringList TableNames(const QString &database = QStringLiteral("main")) = 0;
    virtual QList<ColumnInfo> Columns(const QString &table, const QString &database = QStringLiteral("main")) = 0;
    virtual ColumnInfo Column(const QString &table, const QString &column, const QString &database = QStringLiteral("main")) = 0;

    // The whole result is held in memory. Editable recordsets write back
    // through UpdateBatch; read-only ones are snapshots.
    virtual std::shared_ptr<cRecordset> OpenRecordset(const QString &sql, bool readOnly = false,
                                                      const QVariantList &parameters = {}) = 0;
};

// ---------------------------------------------------------------- collection

class cCollection
{
public:
    virtual ~cCollection() = default;
    virtual bool Exists(const QString &key) const = 0;
    // A key that is present already fails with error 457.
    virtual void Add(const QVariant &item, const QString &key) = 0;
    // A missing key or index fails with error 5.
    virtual QVariant Item(const QString &key) const = 0;
    virtual QVariant ItemByIndex(int index) const = 0;
    virtual QString KeyByIndex(int index) const = 0;
    virtual int IndexByKey(const QString &key) const = 0; // -1 when missing
    virtual void Remove(const QString &key) = 0;
    virtual void RemoveAll() = 0;
    virtual int Count() const = 0;
};

// ---------------------------------------------------------------- text

class cStringBuilder
{
public:
    virtual ~cStringBuilder() = default;
    virtual void Append(QStringView text) = 0;
    virtual void AppendNL(QStringView text, QStringView lineEnd = u"\r\n") = 0;
    virtual QString ToString() const = 0;
    virtual int Length() const = 0;
    virtual void Clear() = 0;
};

// ---------------------------------------------------------------- files

struct DirList
{
    QStringList files;
    QStringList folders;
};

class cFSO
{
public:
    virtual ~cFSO() = default;
    virtual bool FileExists(const QString &path) const = 0;
    virtual bool FolderExists(const QString &path) const = 0;
    // The user's private temporary folder (PrivateTempFolder), ending with
    // "/"; error 75 when none can be had.
    virtual QString GetTmpPath() const = 0;
    // Folder of a path with its final separator ("/" or "\"), empty when none.
    virtual QString GetFilePath(const QString &path) const = 0;
    virtual QString GetFileNameFromPath(const QString &path) const = 0;
    virtual QByteArray ReadByteContent(const QString &path) const = 0;
    // Writing replaces a file, atomically: the old file stays whole when the
    // write fails.
    virtual void WriteByteContent(const QString &path, const QByteArray &content) = 0;
    virtual void WriteTextContent(const QString &path, const QString &text) = 0; // UTF-8
    virtual void DeleteFile(const QString &path) = 0;
    // Names (not paths) of the files and sub-folders matching a wildcard
    // pattern, sorted by name.
    virtual DirList GetDirList(const QString &folder, const QString &pattern = QStringLiteral("*"),
                               bool includeHidden = false) const = 0;
};

// ---------------------------------------------------------------- streams

class cStream
{
public:
    virtual ~cStream() = default;
    virtual void WriteInt32(qint32 value) = 0;  // little-endian
    virtual qint32 ReadInt32() = 0;             // error 62 past the end
    virtual void WriteBytes(const QByteArray &bytes) = 0;
    virtual QByteArray ReadBytes(qint64 count) = 0; // error 62 past the end
    virtual qint64 Position() const = 0;
    virtual void SetPosition(qint64 position) = 0;
    virtual qint64 Size() const = 0;
    virtual QByteArray Content() const = 0;
    virtual void SetContent(const QByteArray &content) = 0; // position 0
};

// ---------------------------------------------------------------- crypto

class cCrypt
{
public:
    virtual ~cCrypt() = default;
    virtual QByteArray Pack(const QByteArray &data) const = 0;
    // Fails with error 48 when the data are not packed data.
    virtual QByteArray Unpack(const QByteArray &data) const = 0;
    // The same, failing with error 48 before anything is allocated when the
    // data claim more than maxSize unpacked bytes.
    virtual QByteArray Unpack(const QByteArray &data, qint64 maxSize) const = 0;
    // In place; applying it twice with the same key restores the input.
    virtual void KeyedTransform(QByteArray &data, const QByteArray &key) const = 0;
    // Hex digest of the text's UTF-8 bytes.
    virtual QString HashText(const QString &text) const = 0;
    virtual QString UTF8ToString(const QByteArray &bytes) const = 0;
    // The bare deflate stream of the data (no header, no check sum), as a
    // zip entry stores it.
    virtual QByteArray Deflate(const QByteArray &data) const = 0;
    // CRC-32 as zip and PNG use it.
    virtual quint32 Crc32(const QByteArray &data) const = 0;
};

// ---------------------------------------------------------------- downloads

class cDownload
{
public:
    virtual ~cDownload() = default;
    // errorNumber 0 when the download succeeded.
    using Completion = std::function<void(const QByteArray &content, qint32 errorNumber, const QString &errorText)>;
    // Asynchronous; the completion runs later on the calling thread's event
    // loop, never inside this call.
    virtual void Download(const QString &url, Completion completion) = 0;
    // Limits of the downloads started after the call, 0 for none: more than
    // maxBytes of content ends the download with DownloadTooLarge, a
    // transfer still running after totalMs with DownloadTimeLimit (both
    // without content). A server that answers slowly but steadily is cut
    // by the second, which the network's own idle timeout never does.
    virtual void SetLimits(qint64 maxBytes, int totalMs) = 0;
    virtual void Abort() = 0;
    virtual bool IsRunning() const = 0;
};

// ---------------------------------------------------------------- factory

class cConstructor
{
public:
    virtual ~cConstructor() = default;
    virtual std::shared_ptr<cConnection> Connection() = 0;
    virtual std::shared_ptr<cCollection> Collection(bool uniqueKeys = true,
                                                    CompareMode mode = CompareMode::Text) = 0;
    virtual std::shared_ptr<cStringBuilder> StringBuilder() = 0;
    virtual std::shared_ptr<cFSO> FSO() = 0;
    virtual std::shared_ptr<cStream> Stream() = 0;
    virtual std::shared_ptr<cCrypt> Crypt() = 0;
    virtual std::shared_ptr<cDownload> Download() = 0;
    // Version of the services module, to tell a mismatched RC5 folder.
    virtual int InterfaceVersion() const = 0;
};

constexpr int InterfaceVersion = 4;

} // namespace rc5

// Entry point that the services module exports for the loader: makes an
// object of the named class ("cConstructor"), or returns null.
extern "C" using RC5CreateInstanceFn = void *(const char *className);

} // namespace lumo
