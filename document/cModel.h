#pragma once

#include "document/DocumentKind.h"
#include "platform/rc5/RichClient.h"

#include <QString>
#include <QVariantList>
#include <memory>

namespace lumo {

// The exercise document of the running program. A document lives entirely in
// an in-memory SQLite database while it is edited; its file is touched only
// when it is opened (copied into memory) and when it is saved (copied out).
// The start-up routine makes the one store of a wizard, of its program's
// kind, and hands it to the window in the program's context. Every failure is
// thrown as a LumoError carrying the tag of the operation
// (" cModel.OpenFile." ...).
class cModel
{
public:
    static constexpr int MaxLengthGuid = 36;
    static constexpr int MaxLengthMetadata = 255;
    static constexpr int MaxLengthQuestion = 512; // LumoQuiz only
    static constexpr int MaxLengthResponse = 512; // LumoQuiz only

    // The kind of document the store holds.
    explicit cModel(DocumentKind program);
    cModel(const cModel &) = delete;
    cModel &operator=(const cModel &) = delete;

    DocumentKind program() const { return m_program; }
    // "LumoCalc" or "LumoQuiz".
    QString programName() const;
    bool IsOpen() const;

    // A new in-memory document with the empty schema of the program (and, in
    // LumoCalc, its first head and variant rows).
    void CreateDB();
    // Replaces the document by an in-memory copy of the file. A file that is
    // missing, not an SQLite database or without the program's tables fails
    // and leaves the current document as it was.
    void OpenFile(const QString &Filename);
    // Writes the whole in-memory document to the file. The copy goes to a
    // new file beside the target first, which replaces the target only when
    // it is complete: a failed save keeps the old file whole.
    void SaveFile(const QString &Filename);

    // LumoQuiz: gives the body table of a document made by an older version
    // the column of the pictures' descriptions (bodyImageAlt), empty in every
    // row. Saving and the question editor call it before they write, so a
    // document gains the column when it is saved; reading works without it.
    void AddMissingImageAltColumn();
    // LumoQuiz: the same for the question kind (bodyKind, multiple choice in
    // every row), after the description's column.
    void AddMissingKindColumn();
    // Both, as the first save and the question editor need them.
    void AddMissingColumns();

    // Why the document may be read but not saved, in German; empty when it
    // may. A LumoQuiz document with a question kind this program does not
    // know is opened so: saving it would lose what the kind means.
    QString ReadOnlyReason() const { return m_readOnlyReason; }

    // Recordset on the in-memory document; editable ones write back through
    // their UpdateBatch, read-only ones are snapshots.
    std::shared_ptr<rc5::cRecordset> GetRecordset(const QString &SQL, bool ReadOnly = false);
    std::shared_ptr<rc5::cRecordset> GetRecordset(const QString &SQL, bool ReadOnly, const QVariantList &parameters);

    // The working in-memory connection; null before CreateDB/OpenFile.
    std::shared_ptr<rc5::cConnection> Connection() const { return m_connection; }

    // The schema statements of the two programs, exactly as CreateDB runs them.
    static QString CalcHeadTableSql();
    static QString CalcExerciseTableSql();
    static QString QuizHeadTableSql();
    static QString QuizBodyTableSql();

private:
    void requireDocumentTables(rc5::cConnection &connection, const QString &fileName) const;
    static void addMissingLineBreakColumn(rc5::cConnection &connection);
    void addMissingColumn(const QString &column, const QString &type);
    static QString unknownKinds(rc5::cConnection &connection);

    DocumentKind m_program;
    std::shared_ptr<rc5::cConnection> m_connection;
    QString m_readOnlyReason;
};

} // namespace lumo
