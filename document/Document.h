#pragma once

#include "document/cModel.h"

#include <QObject>
#include <QString>

#include <memory>

namespace lumo {

// The open document of a wizard: its store, the file it belongs to, the
// title the window shows and whether it has changes that are not in its file
// yet. The store is the one the program context holds (it may be set after
// the document is made); the document writes the store to its file and
// reads it back. The editors mark the document modified when their Save
// wrote pending changes into the store; New, Open, Save and Save As clear
// the mark. Errors of the store pass on as the store tagged them, so the
// messages name the window's command that failed.
class Document : public QObject
{
    Q_OBJECT
public:
    explicit Document(const std::unique_ptr<cModel> &store, QObject *parent = nullptr);
    ~Document() override;

    // Calc or quiz, as the store was made; error 91 without a store.
    DocumentKind Kind() const;
    // Error 91 without a store.
    cModel &Store() const;
    bool HasStore() const { return m_store.get() != nullptr; }

    // Empty for an untitled document.
    QString FilePath() const { return m_filePath; }
    // The file name of the path, "Unbenannt" for an untitled document.
    QString Title() const;
    static QString TitleOf(const QString &path);

    bool IsModified() const { return m_modified; }
    void SetModified(bool modified);
    void MarkModified() { SetModified(true); }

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

    const std::unique_ptr<cModel> &m_store;
    QString m_filePath;
    bool m_modified = false;
};

} // namespace lumo
