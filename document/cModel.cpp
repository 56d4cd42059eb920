/*
 * Holds the open document as an in-memory SQLite connection and defines the table layout of both
 * document kinds. CreateDB builds a new database in memory. OpenFile checks the file, copies it
 * into memory (trying an immutable open if the normal one fails), checks the required tables, adds
 * missing columns and works out a read-only reason; only after that does it replace the current
 * connection. SaveFile adds missing columns and writes the memory copy to a temporary file, which
 * then replaces the target by rename. GetRecordset is how the row classes reach the store; like
 * SaveFile, it fails with error 91 while no document is open.
 */
#include "document/cModel.h"

#include "platform/AtomicFile.h"
#include "platform/FileKind.h"
#include "platform/Guid.h"
#include "platform/LumoError.h"
#include "platform/modRC5.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lumo {

namespace {

// Turns a length constant into the number inside a TEXT(n) declaration.
QString len(int n)
{
    return QString::number(n);
}

QString headColumnsUpToCopyright()
{
    // The seven text columns both head tables share, in this order; each ends with ", " so that
    // the caller can go on with the column list.
    return QStringLiteral("headTitle TEXT(") + len(cModel::MaxLengthMetadata) + QStringLiteral("), ")
        + QStringLiteral("headDescription TEXT(") + len(cModel::MaxLengthMetadata) + QStringLiteral("), ")
        + QStringLiteral("headPageTopic TEXT(") + len(cModel::MaxLengthMetadata) + QStringLiteral("), ")
        + QStringLiteral("headAudience TEXT(") + len(cModel::MaxLengthMetadata) + QStringLiteral("), ")
        + QStringLiteral("headPageType TEXT(") + len(cModel::MaxLengthMetadata) + QStringLiteral("), ")
        + QStringLiteral("headAuthor TEXT(") + len(cModel::MaxLengthMetadata) + QStringLiteral("), ")
        + QStringLiteral("headCopyright TEXT(") + len(cModel::MaxLengthMetadata) + QStringLiteral("), ");
}

QString headStart()
{
    // Both head tables begin with the GUID as primary key, sized by MaxLengthGuid.
    return QStringLiteral("CREATE TABLE head (") + QStringLiteral("headGUID TEXT(") + len(cModel::MaxLengthGuid)
        + QStringLiteral(") PRIMARY KEY NOT NULL, ");
}

LumoError notADocument(const QString &fileName, const QString &programName)
{
    return LumoError(LumoErrors::BadFileFormat, QStringLiteral("Die Datei „%1“ ist kein %2-Dokument.")
                                                .arg(QDir::toNativeSeparators(fileName), programName));
}

bool isSqliteFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return true; // let the database open report why it cannot be read
    if (file.size() == 0)
        return true; // an empty file is an empty database; the table check rejects it
    // An SQLite database file begins with the 16-byte header "SQLite format 3" followed by a NUL
    // byte; a file that is shorter or differs is rejected here before any database open.
    return file.read(16) == QByteArrayLiteral("SQLite format 3\0");
}

// The in-memory copy of the file, or null when the file cannot be read as
// a database that way.
std::shared_ptr<rc5::cConnection> copyIntoMemory(const QString &fileName, bool immutable)
{
    // A separate connection is used only to read the file; the connection returned is the copy.
    auto file = RC5().Connection();
    try {
        if (immutable)
            file->OpenDBImmutable(fileName);
        else
            file->OpenDB(fileName, QString());
        // The whole database is copied into memory and the file connection closed, so the file is
        // no longer held open while the document is edited.
        auto copy = file->CopyDatabase(QStringLiteral(":memory:"));
        file->Close();
        return copy;
    } catch (const LumoError &) {
        // Only a LumoError means the file cannot be read this way; the connection is closed before
        // the caller tries again.
        file->Close();
        return nullptr;
    }
}

// Error 75 with its standard description and what went wrong with which file.
LumoError accessError(const QString &detail)
{
    // The standard description of error 75 comes first, then the detail after a colon.
    return LumoError(LumoErrors::PathFileAccess,
                     LumoError::standardDescription(LumoErrors::PathFileAccess) + QStringLiteral(": ") + detail);
}

// The file beside the document in which a writer left changes unfinished:
// a write-ahead log with content, or a rollback journal that is still hot
// (the engine clears its first byte when the transaction ends). Empty when
// there is none. A journal that is no plain file is not read, only named.
QString pendingChanges(const QString &fileName)
{
    const QString wal = fileName + QStringLiteral("-wal");
    // QFileInfo reports size 0 for a missing file, so a missing WAL counts as no pending changes.
    if (QFileInfo(wal).size() > 0)
        return wal;
    const QString journal = fileName + QStringLiteral("-journal");
    // A journal that is a folder, a pipe or the like is named without being opened, so reading it
    // cannot block.
    if (!FileKind::Special(journal).isEmpty())
        return journal;
    QFile file(journal);
    char first = 0;
    // A missing journal fails to open and counts as none; a first byte of 0 marks a transaction
    // the engine has finished.
    if (file.open(QIODevice::ReadOnly) && file.getChar(&first) && first != 0)
        return journal;
    return QString();
}

} // namespace

cModel::cModel(DocumentKind program)
    : m_program(program)
{
}

QString cModel::programName() const
{
    return m_program == DocumentKind::Calc ? QStringLiteral("LumoCalc") : QStringLiteral("LumoQuiz");
}

bool cModel::IsOpen() const
{
    // False both when no document was ever created or opened and when its connection is closed.
    return m_connection && m_connection->IsOpen();
}

QString cModel::CalcHeadTableSql()
{
    // After the shared columns the calc head adds the language, then includes, version and date,
    // each with a default, so the insert in CreateDB needs to name only the text columns.
    return headStart() + headColumnsUpToCopyright()
        + QStringLiteral("headContentLanguage TEXT(") + len(MaxLengthMetadata) + QStringLiteral("), ")
        + QStringLiteral("headIncludes BOOLEAN NOT NULL DEFAULT TRUE, ")
        + QStringLiteral("headVersion INTEGER NOT NULL DEFAULT 1, ")
        + QStringLiteral("headDate DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP)");
}

QString cModel::CalcExerciseTableSql()
{
    // exerciseLB comes last, the same place addMissingLineBreakColumn gives it when it adds the
    // column to an older document.
    return QStringLiteral("CREATE TABLE exercise (") + QStringLiteral("exerciseGUID TEXT(") + len(MaxLengthGuid)
        + QStringLiteral(") PRIMARY KEY NOT NULL, ") + QStringLiteral("exerciseId INTEGER NOT NULL DEFAULT 0,")
        + QStringLiteral("exerciseText TEXT, ") + QStringLiteral("exerciseCode TEXT, ")
        + QStringLiteral("exerciseImage TEXT(") + len(MaxLengthMetadata) + QStringLiteral("), ")
        + QStringLiteral("exerciseLB INTEGER NOT NULL DEFAULT 0)");
}

QString cModel::QuizHeadTableSql()
{
    // Unlike the calc head, the quiz head puts headIncludes before headContentLanguage and gives
    // version and date no default.
    return headStart() + headColumnsUpToCopyright() + QStringLiteral("headIncludes BOOLEAN NOT NULL DEFAULT TRUE, ")
        + QStringLiteral("headContentLanguage TEXT(") + len(MaxLengthMetadata) + QStringLiteral("), ")
        + QStringLiteral("headVersion INTEGER, ") + QStringLiteral("headDate DATE)");
}

QString cModel::QuizBodyTableSql()
{
    QString sql = QStringLiteral("CREATE TABLE body (") + QStringLiteral("bodyGUID TEXT(") + len(MaxLengthGuid)
        + QStringLiteral(") PRIMARY KEY NOT NULL, bodyId INTEGER NOT NULL DEFAULT 0, ")
        + QStringLiteral("bodyQuestion TEXT(") + len(MaxLengthQuestion) + QStringLiteral("), ")
        + QStringLiteral("bodyImage TEXT(") + len(MaxLengthQuestion) + QStringLiteral("), ");
    // Ten answer slots, each a text column followed by its flag: n = 3 gives bodyResponse3 and
    // bodyGuelty3.
    for (int n = 1; n <= 10; ++n) {
        sql += QStringLiteral("bodyResponse%1 TEXT(").arg(n) + len(MaxLengthResponse)
            + (n < 10 ? QStringLiteral("),  ") : QStringLiteral("), "))
            + QStringLiteral("bodyGuelty%1 BOOLEAN NOT NULL DEFAULT FALSE, ").arg(n);
    }
    // bodyResponses defaults to 4; QuestionRows brings a stored value outside 1 ... 10 back into
    // that range.
    sql += QStringLiteral("bodyResponses INTEGER NOT NULL DEFAULT 4, ");
    // Last, where older documents gain it.
    sql += QStringLiteral("bodyImageAlt TEXT(") + len(MaxLengthQuestion) + QStringLiteral("), ");
    // bodyKind ends the list, the same order AddMissingColumns follows when it adds bodyImageAlt
    // and then bodyKind to older documents.
    sql += QStringLiteral("bodyKind INTEGER NOT NULL DEFAULT 0)");
    return sql;
}

void cModel::CreateDB()
{
    // Everything is built on a local connection and handed over only at the end, so a failure
    // leaves the current document as it was.
    withErrorTag(u" cModel.CreateDB.", [&] {
        const QString guid = NewGuid();
        auto connection = RC5().Connection();
        connection->CreateNewDB(QStringLiteral(":memory:"), QString());
        // A calc document starts with one head row and one exercise row that share the same new
        // GUID; a quiz document starts with both tables empty.
        if (m_program == DocumentKind::Calc) {
            connection->Execute(CalcHeadTableSql());
            connection->Execute(QStringLiteral("INSERT INTO head (headGUID,headTitle,headDescription,headPageTopic,"
                                               "headAudience,headPageType,headAuthor,headCopyright,"
                                               "headContentLanguage) VALUES (")
                                + QStringLiteral("'") + guid + QStringLiteral("','','','','','','','','')"));
            connection->Execute(CalcExerciseTableSql());
            connection->Execute(QStringLiteral("INSERT INTO exercise (exerciseGUID,exerciseText,exerciseCode,"
                                               "exerciseImage) VALUES (")
                                + QStringLiteral("'") + guid + QStringLiteral("','','','')"));
        } else {
            connection->Execute(QuizHeadTableSql());
            connection->Execute(QuizBodyTableSql());
        }
        m_connection = std::move(connection);
        // A new document is never read-only, so any reason left from the previous document is
        // cleared.
        m_readOnlyReason.clear();
    });
}

void cModel::requireDocumentTables(rc5::cConnection &connection, const QString &fileName) const
{
    QStringList tables;
    try {
        // If the table list cannot be read, the file is not usable as a database; the error
        // reported is not-a-document, not the engine's error.
        tables = connection.TableNames();
    } catch (const LumoError &) {
        throw notADocument(fileName, programName());
    }
    const QStringList required = m_program == DocumentKind::Calc
        ? QStringList{QStringLiteral("head"), QStringLiteral("exercise")}
        : QStringList{QStringLiteral("head"), QStringLiteral("body")};
    for (const QString &table : required) {
        // Table names are compared without regard to case, so a table named "Head" or "BODY" is
        // accepted.
        if (!tables.contains(table, Qt::CaseInsensitive))
            throw notADocument(fileName, programName());
    }
}

void cModel::addMissingLineBreakColumn(rc5::cConnection &connection)
{
    bool missing = false;
    try {
        const QStringList databases = connection.DatabaseNames();
        // With no database names, "main" is used, SQLite's name for the primary database.
        const QString database = databases.isEmpty() ? QStringLiteral("main") : databases.first();
        // Only an InvalidArgument error from Column is taken to mean the column is missing; any
        // other error leaves the table as it is.
        connection.Column(QStringLiteral("exercise"), QStringLiteral("exerciseLB"), database);
    } catch (const LumoError &e) {
        missing = e.number() == LumoErrors::InvalidArgument;
    }
    if (missing)
        connection.Execute(QStringLiteral("ALTER TABLE exercise ADD exerciseLB INTEGER NOT NULL DEFAULT 0"));
}

void cModel::addMissingColumn(const QString &column, const QString &type)
{
    // Does nothing for calc documents or while no document is open.
    if (m_program != DocumentKind::Quiz || !m_connection)
        return;
    bool missing = false;
    try {
        const QStringList databases = m_connection->DatabaseNames();
        const QString database = databases.isEmpty() ? QStringLiteral("main") : databases.first();
        m_connection->Column(QStringLiteral("body"), column, database);
    } catch (const LumoError &e) {
        missing = e.number() == LumoErrors::InvalidArgument;
    }
    if (missing)
        m_connection->Execute(QStringLiteral("ALTER TABLE body ADD ") + column + QLatin1Char(' ') + type);
}

void cModel::AddMissingImageAltColumn()
{
    withErrorTag(u" cModel.AddMissingImageAltColumn.", [&] {
        addMissingColumn(QStringLiteral("bodyImageAlt"), QStringLiteral("TEXT(") + len(MaxLengthQuestion)
                                                             + QStringLiteral(")"));
    });
}

void cModel::AddMissingKindColumn()
{
    withErrorTag(u" cModel.AddMissingKindColumn.", [&] {
        addMissingColumn(QStringLiteral("bodyKind"), QStringLiteral("INTEGER NOT NULL DEFAULT 0"));
    });
}

void cModel::AddMissingColumns()
{
    // In this order, so that every document ends with the columns of a new one.
    AddMissingImageAltColumn();
    AddMissingKindColumn();
}

QString cModel::unknownKinds(rc5::cConnection &connection)
{
    // Any error from Column counts as no bodyKind column; a document without one is left writable.
    bool hasKind = false;
    try {
        const QStringList databases = connection.DatabaseNames();
        connection.Column(QStringLiteral("body"), QStringLiteral("bodyKind"),
                          databases.isEmpty() ? QStringLiteral("main") : databases.first());
        hasKind = true;
    } catch (const LumoError &) {
    }
    if (!hasKind)
        return QString();
    // The first question whose kind is no whole number this program knows:
    // 0 to 4, and 258 for short answers whose case counts.
    const auto rs = connection.OpenRecordset(
        QStringLiteral("SELECT n, bodyKind FROM (SELECT ROW_NUMBER() OVER (ORDER BY bodyId) AS n, bodyKind FROM body) "
                       "WHERE bodyKind IS NOT NULL AND (typeof(bodyKind) <> 'integer' "
                       "OR bodyKind NOT IN (0, 1, 2, 3, 4, 258)) LIMIT 1"),
        true, QVariantList());
    // ROW_NUMBER over bodyId gives the position the user sees. NULL kinds pass, as do integers in
    // the list, but text such as "2" fails the typeof test: if question 3 holds kind 7, the result
    // is n = 3 and "7".
    if (rs->RecordCount() < 1)
        return QString();
    rs->MoveFirst();
    // The stored kind is cut to 40 characters before it goes into the message.
    return QStringLiteral("Frage %1 ist von einem Typ („%2“), den diese Version von LumoQuiz nicht kennt. Das Dokument "
                          "ist deshalb schreibgeschützt geöffnet: Sie können es ansehen, in der Vorschau zeigen und "
                          "exportieren, aber nicht ändern oder speichern.")
        .arg(rs->Value(QStringLiteral("n")).toLongLong())
        .arg(rs->Value(QStringLiteral("bodyKind")).toString().left(40));
}

void cModel::OpenFile(const QString &Filename)
{
    withErrorTag(u" cModel.OpenFile.", [&] {
        // A folder or a pipe is said to be one; reading a pipe would wait
        // for a writer.
        if (const QString kind = FileKind::Special(Filename); !kind.isEmpty())
            throw LumoError(LumoErrors::BadFileFormat, QStringLiteral("„%1“ ist %2, kein %3-Dokument.")
                                                           .arg(QDir::toNativeSeparators(Filename), kind, programName()));
        // FileExists is checked before any connection opens the path.
        auto fso = RC5().FSO();
        // Opening a missing file would create an empty database there.
        if (!fso->FileExists(Filename))
            throw LumoError::runtime(LumoErrors::FileNotFound);
        // The header is checked before any database open touches the file.
        if (!isSqliteFile(Filename))
            throw notADocument(Filename, programName());

        std::shared_ptr<rc5::cConnection> copy = copyIntoMemory(Filename, false);
        // A document the engine cannot open as usual on a read-only disk (a
        // WAL-mode one, where no WAL index can be made) opens as unchanging.
        // Not while a writer's unfinished changes lie beside it: the engine
        // can neither finish nor undo them there, and the unchanging copy
        // would show half-written data as if it were the document.
        if (!copy) {
            if (const QString pending = pendingChanges(Filename); !pending.isEmpty())
                throw accessError(
                    QStringLiteral("Die Datei „%1“ wurde nicht fertig geschrieben. Ihre ausstehenden Änderungen in "
                                   "„%2“ lassen sich hier, auf einem schreibgeschützten Datenträger, weder abschließen "
                                   "noch verwerfen. Kopieren Sie beide Dateien in einen beschreibbaren Ordner und "
                                   "öffnen Sie das Dokument dort.")
                        .arg(QDir::toNativeSeparators(Filename), QDir::toNativeSeparators(pending)));
            copy = copyIntoMemory(Filename, true);
        }
        if (!copy)
            throw notADocument(Filename, programName());
        // The tables are checked on the copy, before it is upgraded or becomes the document.
        requireDocumentTables(*copy, Filename);
        // The copy becomes the document only when it is complete and up to
        // date, so any failure up to here keeps the open document.
        if (m_program == DocumentKind::Calc)
            addMissingLineBreakColumn(*copy);
        // Only a quiz document can become read-only here; SaveFile later refuses with this
        // message.
        const QString readOnly = m_program == DocumentKind::Quiz ? unknownKinds(*copy) : QString();
        // The connection and its read-only reason change together, after the last step that can
        // fail.
        m_connection = std::move(copy);
        m_readOnlyReason = readOnly;
    });
}

void cModel::SaveFile(const QString &Filename)
{
    withErrorTag(u" cModel.SaveFile.", [&] {
        // Error 91, the same GUI-free code GetRecordset uses, while no document is open.
        if (!m_connection)
            throw LumoError::runtime(91);
        const QFileInfo target(Filename);
        const QString folder = target.absolutePath();
        // The target's folder must exist: saving to "/missing/doc" fails with PathNotFound before
        // anything is written.
        if (!QFileInfo(folder).isDir())
            throw LumoError::runtime(LumoErrors::PathNotFound);
        if (target.isDir())
            throw accessError(QStringLiteral("„%1“ ist ein Ordner.").arg(QDir::toNativeSeparators(Filename)));
        // The path checks run first, so a bad path is reported even for a read-only document.
        if (!m_readOnlyReason.isEmpty())
            throw LumoError(LumoErrors::PermissionDenied, m_readOnlyReason);
        // The missing columns are added to the open in-memory database itself, so the saved file
        // and the open document have the same layout; for calc documents this does nothing.
        AddMissingColumns();

        // The copy is renamed over the target only when it is complete: a
        // failed save keeps the old file whole.
        QString why;
        const bool replaced = AtomicFile::ReplaceByRename(target.absoluteFilePath(), [&](const QString &temp) {
            try {
                m_connection->CopyDatabase(temp);
                // A copy that returns without leaving a file at temp counts as an access failure.
                if (!QFileInfo::exists(temp))
                    throw LumoError::runtime(LumoErrors::PathFileAccess);
            } catch (const LumoError &error) {
                // Removes the rollback journal that the failed copy may have left beside the
                // temporary file, then reports the engine's description under the document's name.
                QFile::remove(temp + QStringLiteral("-journal"));
                throw accessError(QStringLiteral("„%1“ kann nicht gespeichert werden. %2")
                                      .arg(QDir::toNativeSeparators(Filename), error.description()));
            } catch (...) {
                // Any other exception gets the same journal cleanup and passes on unchanged.
                QFile::remove(temp + QStringLiteral("-journal"));
                throw;
            }
        }, &why);
        // ReplaceByRename fills why when it cannot put the copy in place; that text goes into the
        // message.
        if (!replaced)
            throw accessError(QStringLiteral("„%1“ kann nicht ersetzt werden (%2).")
                                  .arg(QDir::toNativeSeparators(Filename), why));
    });
}

std::shared_ptr<rc5::cRecordset> cModel::GetRecordset(const QString &SQL, bool ReadOnly)
{
    // The two-argument form runs the statement with no bound parameters.
    return GetRecordset(SQL, ReadOnly, QVariantList());
}

std::shared_ptr<rc5::cRecordset> cModel::GetRecordset(const QString &SQL, bool ReadOnly,
                                                      const QVariantList &parameters)
{
    return withErrorTag(u" cModel.GetRecordset.", [&] {
        if (!m_connection)
            throw LumoError::runtime(91);
        // The parameters bind in order to the statement's ? placeholders, which is how the row
        // classes pass GUIDs.
        return m_connection->OpenRecordset(SQL, ReadOnly, parameters);
    });
}

} // namespace lumo
