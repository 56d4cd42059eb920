#pragma once

#include "windows/commands/CommandContext.h"

#include <QString>

#include <functional>

class QAction;
class QWidget;

namespace lumo {

class cMRUList;
class ucSettings;

// The file commands of the wizards' window: New, Open, reopen a recent
// file, Save and Save As, and the question about unsaved changes before New,
// Open and closing. Both editors write what they show into the document
// first. The handlers show errors in the standard error box; the other
// operations pass them on.
class FileCommands
{
public:
    // What the window does when the document changes under it.
    struct Window
    {
        // The title and the relative picture paths follow the document.
        std::function<void()> showTitle;
        // The unsaved-changes mark follows the document and the editors.
        std::function<void()> refreshModified;
        // Another document: the status bar's message goes.
        std::function<void()> hideSavedPage;
        // After New: the head page shows and its title field takes the keys.
        std::function<void()> focusTitle;
    };
    enum class Commit { Cancel, Saved, GoOn };

    // The context's pane is the exercise editor; fileTypeDescription names
    // the documents in the open and save dialogs.
    FileCommands(const CommandContext &context, ucSettings &head, cMRUList &recentFiles,
                 QString fileTypeDescription, Window window);

    // The menus' handlers.
    void New();
    void Open();
    void OpenRecent(int index);
    void Save();
    void SaveAs();

    // The recent files of the open menu: its separator "mnuMRU0" and entries
    // "mnuMRU1" ... as entry() finds them, read from the settings under key
    // and following the list from now on. Errors pass on.
    void ShowRecentFiles(const QString &key, std::function<QAction *(const QString &)> entry);

    // Opens the document at path, or the one chosen in the open dialog when
    // path is empty, after asking about unsaved changes. Whether a document
    // was opened; errors pass on tagged " Main.OpenFile.".
    bool OpenFile(QString &path);
    // Both editors save what they show, then the question about unsaved
    // changes. Errors pass on.
    Commit CommitAndAsk();
    void SaveEditors(bool force = false);
    // A command that reads the document (export, preview): the editors save
    // what the fields show, then the command runs; errors in the standard
    // error box under handlerTag.
    void RunWithSavedEditors(const QString &handlerTag, const std::function<void()> &command);

private:
    void newFile();
    // Save; an untitled document goes through Save As. Whether the document
    // is in its file now (false: Save As cancelled). Errors pass on.
    bool save();
    bool saveAs();
    void clearModified();
    void refreshRecent();
    // The folder the first Save As dialog starts in: the document's, or the
    // lumo folder among the user's documents.
    QString firstDialogFolder() const;

    CommandContext m_context;
    ucSettings &m_head;
    cMRUList &m_recent;
    QString m_fileTypeDescription;
    Window m_window;
    std::function<QAction *(const QString &)> m_recentEntry;
};

} // namespace lumo
