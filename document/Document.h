#pragma once

#include "document/RowStore.h"
#include "document/StructureHistory.h"
#include "document/cModel.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace lumo {

// The open document of a wizard, the one object that carries it: its store,
// its kind, the file it belongs to, its structural history (delete, move,
// duplicate, import; the editors keep their own text undo) and whether it
// has changes that are not in its file yet. The start-up hands it the store
// of the program's kind; the document writes the store to its file and
// reads it back.
//
// The modified state follows the history: a step made on the saved
// document and undone again brings the document back to its saved state,
// and it is unmodified again. A change beside the history (an edited field
// written into the store) ends that: undoing a step no longer brings back
// the file's state. New, Open, Save and Save As clear the mark. Errors of
// the store pass on as the store tagged them, so the messages name the
// window's command that failed.
class Document : public QObject
{
    Q_OBJECT
public:
    explicit Document(QObject *parent = nullptr);
    ~Document() override;

    // The document holds this store from now on (the start-up makes it of
    // the program's kind); an empty one takes it away.
    void SetStore(std::unique_ptr<cModel> store);
    // Error 91 without a store.
    cModel &Store() const;
    bool HasStore() const { return m_store != nullptr; }
    // What kind of document the store holds; error 91 without a store.
    DocumentKind Kind() const;

    // Empty for an untitled document.
    QString FilePath() const { return m_filePath; }
    // The file name of the path, "Unbenannt" for an untitled document.
    QString Title() const;
    static QString TitleOf(const QString &path);

    bool IsModified() const { return m_modified; }
    void SetModified(bool modified);
    // A change beside the structural history went into the store (a field of
    // the head): the document is modified, and undoing a step no longer
    // brings back the state of its file.
    void MarkModified();

    // The structural steps, apart from the editors' text undo.
    StructureHistory &History() { return m_history; }
    const StructureHistory &History() const { return m_history; }
    // Runs change, which writes the table, in one transaction as a step of
    // the history (see StructureHistory::Record). Undoing it brings back the
    // modified state from before; the caller marks the document modified
    // once the step changed it.
    void RecordStep(RowStore::Table table, const QString &note, const std::optional<QStringList> &touched,
                    const std::function<void()> &change, const QString &showAfterUndo = {});
    // Undoes the last step; the document is as modified as it was before the
    // step, unless it changed otherwise since. Nullopt when there is none.
    std::optional<StructureHistory::Step> UndoStep();

    // An empty untitled document of the store's kind.
    void New();
    // Reads the file into the store; the document then belongs to it.
    void Open(const QString &path);
    // Writes the store to the document's file; error 52 for an untitled one.
    void Save();
    // Writes the store to path; the document then belongs to it.
    void SaveAs(const QString &path);

Q_SIGNALS:
    void modifiedChanged(bool modified);
    void filePathChanged(const QString &path);

private:
    void setFilePath(const QString &path);

    std::unique_ptr<cModel> m_store;
    QString m_filePath;
    bool m_modified = false;
    StructureHistory m_history;
};

} // namespace lumo
