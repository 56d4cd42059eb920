// The file commands of the wizards' window: New, Open, reopen, Save and
// Save As.
#include "windows/commands/file/FileCommands.h"

#include "document/Document.h"
#include "editors/document/ucSettings.h"
#include "gui/ExercisePane.h"
#include "gui/ProgramContext.h"
#include "platform/LumoError.h"
#include "platform/RunCommand.h"
#include "platform/TextHelpers.h"
#include "platform/UserDialogs.h"
#include "platform/cMRUList.h"
#include "windows/commands/file/cFileDialog.h"
#include "windows/commands/file/cSpecialOrdner.h"

#include <QAction>
#include <QFileInfo>

namespace lumo {

namespace {

QString folderOf(const QString &path)
{
    // The absolute folder with a trailing '/': "/a/b/c.lumoquiz" gives "/a/b/".
    return QFileInfo(path).absolutePath() + QLatin1Char('/');
}

}

// head and recentFiles are held by reference, so both must outlive this object.
FileCommands::FileCommands(const CommandContext &context, ucSettings &head, cMRUList &recentFiles,
                           QString fileTypeDescription, Window window)
    : m_context(context)
    , m_head(head)
    , m_recent(recentFiles)
    , m_fileTypeDescription(std::move(fileTypeDescription))
    , m_window(std::move(window))
{
}

void FileCommands::ShowRecentFiles(const QString &key, std::function<QAction *(const QString &)> entry)
{
    // The lookup is kept because refreshRecent runs again on each Changed signal of the list.
    m_recentEntry = std::move(entry);
    QObject::connect(&m_recent, &cMRUList::Changed, &m_recent, [this] { refreshRecent(); });
    // Reads the list from the settings under "Lumo" and key, then fills the menu once directly.
    m_recent.GetMRUFileList(QStringLiteral("Lumo"), key);
    refreshRecent();
}

void FileCommands::refreshRecent()
{
    m_recentEntry(QStringLiteral("mnuMRU0"))->setVisible(m_recent.SeparatorVisible());
    // Every one of the MaxEntries slots is rewritten; those at positions above Count are hidden
    // rather than removed.
    for (int i = 1; i <= cMRUList::MaxEntries; ++i) {
        QAction *entry = m_recentEntry(QStringLiteral("mnuMRU%1").arg(i));
        const QString path = m_recent.Item(i);
        // The number is the entry's access key; an "&" of the path is shown
        // as it is.
        QString caption = path;
        // E.g. "C:/A&B/x" becomes "&1 C:/A&&B/x", shown as "1 C:/A&B/x" with 1 as its access key.
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        entry->setText(QStringLiteral("&%1 ").arg(i) + caption);
        entry->setData(path);
        entry->setVisible(i <= m_recent.Count());
    }
}

void FileCommands::clearModified()
{
    // The flags are cleared first and the mark is refreshed last, so the window shows the state
    // after the clear.
    m_head.SetDataChanged(false);
    m_context.pane->SetDataChanged(false);
    m_window.refreshModified();
}

void FileCommands::SaveEditors(bool force)
{
    m_head.Save(force);
    m_context.pane->Save(force);
    m_window.refreshModified();
}

void FileCommands::RunWithSavedEditors(const QString &handlerTag, const std::function<void()> &command)
{
    // An error from saving leaves this lambda, so the command never runs on a document the editors
    // could not write.
    RunCommand(handlerTag, [&] {
        // The page shows what the fields show, also before the first save
        // of a document filled from the stored defaults. Writing fields
        // that nobody edited is no change the author has to save.
        withErrorTag(u" Main.CreateCode.", [&] {
            // Whether the author edited a field, read before the forced save.
            const bool edited = m_head.DataChanged() || m_context.pane->DataChanged();
            const bool wasModified = m_context.document.IsModified();
            SaveEditors(true);
            // Restoring the earlier flag undoes only the mark the forced save set; a real edit
            // keeps it.
            if (!edited)
                m_context.document.SetModified(wasModified);
        });
        // An empty command only saves the editors.
        if (command)
            command();
    }, m_context.Title());
}

QString FileCommands::firstDialogFolder() const
{
    if (!m_context.DocumentPath().isEmpty())
        return folderOf(m_context.DocumentPath());
    return cSpecialOrdner::LumoDocuments();
}

// A save that does not happen (Save As cancelled, or a failed write, which
// passes on as an error) ends the command as Cancel would: going on would
// lose the changes.
FileCommands::Commit FileCommands::CommitAndAsk()
{
    // The editors are saved only into an open store.
    if (m_context.document.Store().IsOpen())
        SaveEditors();
    // An unmodified document goes on without a question.
    if (!m_context.document.IsModified())
        return Commit::GoOn;
    const auto answer = UserDialogs::instance().message(
        QStringLiteral("Möchten Sie die Änderungen in der aktuellen Datei speichern?"), QStringLiteral("Speichern"),
        UserDialogs::Icon::Question, UserDialogs::Buttons::YesNoCancel, UserDialogs::Answer::Yes);
    switch (answer) {
    case UserDialogs::Answer::Yes:
        // A cancelled Save As turns Yes into Cancel, so the caller keeps the current document.
        return save() ? Commit::Saved : Commit::Cancel;
    case UserDialogs::Answer::No:
        return Commit::GoOn;
    // Cancel, and any other answer, stop the caller.
    default:
        return Commit::Cancel;
    }
}

void FileCommands::New()
{
    RunCommand(u" Main.mnuNewFile_Click.", [&] { newFile(); }, m_context.Title());
}

void FileCommands::newFile()
{
    // After saving the changes the command ends; the next New starts afresh.
    if (CommitAndAsk() != Commit::GoOn)
        return;
    // The reset and the reads come before clearModified, so any flags they set are cleared with
    // the rest.
    m_context.document.New();
    m_head.Reset();
    m_context.pane->Read(true);
    m_window.showTitle();
    clearModified();
    m_window.hideSavedPage();
    m_window.focusTitle();
}

void FileCommands::Open()
{
    RunCommand(u" Main.mnuOpenFile_Click.", [&] {
        QString path;
        OpenFile(path);
    }, m_context.Title());
}

bool FileCommands::OpenFile(QString &path)
{
    const QString &extension = m_context.program.documentExtension;
    return withErrorTag(u" Main.OpenFile.", [&] {
        // Unlike New, Saved goes on here: the document is opened after saving.
        if (CommitAndAsk() == Commit::Cancel)
            return false;
        // A folder or a pipe under the name is no missing file: the store
        // says what it is.
        if (!path.isEmpty() && !QFileInfo::exists(path))
            throw LumoError::runtime(LumoErrors::FileNotFound);
        // The dialog starts in the folder of the last opened file, else beside the current
        // document, else in the lumo documents folder.
        if (path.isEmpty()) {
            cFileDialog dialog;
            if (!m_recent.LastPath().isEmpty())
                dialog.InitialDir = m_recent.LastPath();
            else if (!m_context.DocumentPath().isEmpty())
                dialog.InitialDir = folderOf(m_context.DocumentPath());
            else
                dialog.InitialDir = cSpecialOrdner::LumoDocuments();
            dialog.Flags = cFileDialog::FF_EXPLORER | cFileDialog::FF_FILEMUSTEXIST | cFileDialog::FF_PATHMUSTEXIST
                | cFileDialog::FF_HIDEREADONLY;
            dialog.AddFileType(QLatin1Char('*') + extension, m_fileTypeDescription);
            dialog.SetFilterIndex(1);
            dialog.Title = QStringLiteral("Öffnen");
            // Only blanks, as the dialog's answer was always trimmed.
            path = TextHelpers::TrimBlanks(dialog.ShowOpen(m_context.window));
            if (path.isEmpty())
                return false;
        }
        // The store opens before anything else changes, so an open that throws leaves the title,
        // the editors and the recent list as they were.
        m_context.document.Open(path);
        m_recent.SetLastPath(folderOf(path));
        m_window.showTitle();
        m_head.Read();
        m_context.pane->Read(true);
        // Added to the recent list only after both editors have read the document.
        m_recent.AddMRUItem(path);
        clearModified();
        m_window.hideSavedPage();
        // A read-only store is reported after the document is fully shown.
        if (const QString why = m_context.document.Store().ReadOnlyReason(); !why.isEmpty())
            UserDialogs::instance().message(why, QStringLiteral("Dokument schreibgeschützt…"),
                                            UserDialogs::Icon::Information);
        return true;
    });
}

void FileCommands::OpenRecent(int index)
{
    // Copied, because OpenFile takes its argument by reference.
    const QString path = m_recent.Item(index);
    try {
        QString opened = path;
        OpenFile(opened);
    } catch (...) {
        const LumoError error = LumoError::fromCurrent(m_context.Title());
        // Only a missing file gets the short notice and is removed from the list; other errors
        // keep the entry.
        if (error.number() != LumoErrors::FileNotFound) {
            ShowErrorBox(error, QStringLiteral(" Main.mnuMRU_Click."));
            return;
        }
        UserDialogs::instance().message(QStringLiteral("Die Datei\r\n") + path + QStringLiteral("\r\nexistiert nicht!"),
                                        QStringLiteral("Datei öffnen..."), UserDialogs::Icon::Critical);
        m_recent.RemoveMRUItem(path);
    }
}

bool FileCommands::save()
{
    // An untitled document goes through Save As, whose cancel returns false.
    if (m_context.DocumentPath().isEmpty())
        return saveAs();
    SaveEditors(true);
    m_context.document.Save();
    clearModified();
    return true;
}

void FileCommands::Save()
{
    RunCommand(u" Main.tb_ButtonClick.", [&] { save(); }, m_context.Title());
}

void FileCommands::SaveAs()
{
    RunCommand(u" Main.mnuSaveAs_Click.", [&] { saveAs(); }, m_context.Title());
}

bool FileCommands::saveAs()
{
    const QString &extension = m_context.program.documentExtension;
    QString path;
    for (;;) {
        cFileDialog dialog;
        // Never the process's working folder, nor the last folder of any
        // other dialog (a picture's), which the platform would choose.
        if (!m_context.DocumentPath().isEmpty() || m_recent.LastPath().isEmpty())
            dialog.InitialDir = firstDialogFolder();
        else
            dialog.InitialDir = m_recent.LastPath();
        dialog.Flags = cFileDialog::FF_EXPLORER | cFileDialog::FF_PATHMUSTEXIST;
        dialog.AddFileType(QLatin1Char('*') + extension, m_fileTypeDescription);
        dialog.SetFilterIndex(1);
        dialog.Title = QStringLiteral("Aufgabe speichern unter...");
        // The current path is proposed as the name; it is empty for an untitled document.
        path = dialog.ShowSave(m_context.window, m_context.DocumentPath());
        if (path.isEmpty())
            return false;
        // E.g. with extension ".lumoquiz", "task" gets it appended while "Task.LUMOQUIZ" is kept,
        // as the test ignores case.
        if (!path.endsWith(extension, Qt::CaseInsensitive))
            path += extension;
        // The save dialog is shown without an overwrite prompt, so an existing file is asked about
        // here.
        if (!QFileInfo::exists(path))
            break;
        const auto answer = UserDialogs::instance().message(
            QStringLiteral("Die Datei\r\n") + path
                + QStringLiteral("\r\nexistiert bereits.\r\n\r\nMöchten Sie diese Datei überschreiben?"),
            QStringLiteral("Aufgabe überschreiben..."), UserDialogs::Icon::Information, UserDialogs::Buttons::YesNo,
            UserDialogs::Answer::No);
        // Yes keeps the path; No, the default, shows the dialog again.
        if (answer == UserDialogs::Answer::Yes)
            break;
    }
    // The folder is remembered before the write, so it stays even when saving fails.
    m_recent.SetLastPath(folderOf(path));
    SaveEditors(true);
    m_context.document.SaveAs(path);
    m_recent.AddMRUItem(path);
    clearModified();
    return true;
}

} // namespace lumo
