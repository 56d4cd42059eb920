/*
 * Holds one document's store, file path, modified flag and structural history, and keeps them
 * consistent. Store() throws when no store is set, so every file command and every step fails
 * until SetStore has run. New and Open clear the history. New, Open, Save and SaveAs end by
 * setting the document unmodified. Going back to unmodified tells the history that earlier steps
 * no longer lead back to the file's state.
 */
#include "document/Document.h"

#include "platform/LumoError.h"
#include "platform/TextHelpers.h"

namespace lumo {

Document::Document(QObject *parent)
    : QObject(parent)
{
}

Document::~Document() = default;

void Document::SetStore(std::unique_ptr<cModel> store)
{
    m_store = std::move(store);
    // Steps recorded on the previous store would otherwise be undone against this one.
    m_history.Clear();
}

cModel &Document::Store() const
{
    if (!m_store)
        throw LumoError::runtime(91);
    return *m_store;
}

DocumentKind Document::Kind() const
{
    return Store().program();
}

QString Document::TitleOf(const QString &path)
{
    return path.isEmpty() ? QStringLiteral("Unbenannt") : TextHelpers::FileNameOf(path);
}

QString Document::Title() const
{
    return TitleOf(m_filePath);
}

void Document::SetModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    // Saved (or back at the saved state): the steps before lead away from
    // the file's state from now on.
    if (!modified)
        m_history.DocumentChanged();
    Q_EMIT modifiedChanged(modified);
}

void Document::MarkModified()
{
    // SetModified returns early when the document is already modified, so the history is told here
    // directly; otherwise a second field change would go unnoticed.
    m_history.DocumentChanged();
    SetModified(true);
}

void Document::RecordStep(RowStore::Table table, const QString &note, const std::optional<QStringList> &touched,
                          const std::function<void()> &change, const QString &showAfterUndo)
{
    // m_modified is handed in before the change runs, so the step remembers the state that
    // UndoStep restores through documentModified.
    m_history.Record(Store(), table, note, touched, m_modified, change, showAfterUndo);
}

std::optional<StructureHistory::Step> Document::UndoStep()
{
    auto undone = m_history.Undo(Store());
    if (undone)
        SetModified(undone->documentModified);
    return undone;
}

void Document::setFilePath(const QString &path)
{
    if (m_filePath == path)
        return;
    m_filePath = path;
    Q_EMIT filePathChanged(path);
}

void Document::New()
{
    Store().CreateDB();
    m_history.Clear();
    setFilePath(QString());
    SetModified(false);
}

void Document::Open(const QString &path)
{
    Store().OpenFile(path);
    // OpenFile comes first: if it throws, the history, path and flag stay as they were.
    m_history.Clear();
    setFilePath(path);
    SetModified(false);
}

void Document::Save()
{
    // An untitled document fails before the store is touched; SaveAs is the way to give it a path.
    if (m_filePath.isEmpty())
        throw LumoError::runtime(LumoErrors::BadFileName);
    Store().SaveFile(m_filePath);
    SetModified(false);
}

void Document::SaveAs(const QString &path)
{
    // The path and flag change only after the write succeeded.
    Store().SaveFile(path);
    setFilePath(path);
    SetModified(false);
}

} // namespace lumo
