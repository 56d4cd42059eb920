// The file commands of the wizards' window: New, Open, reopen, Save and
// Save As.
#include "windows/wizard/fMain.h"

#include "gui/ExercisePane.h"
#include "platform/LumoError.h"
#include "gui/ProgramContext.h"
#include "platform/RunCommand.h"
#include "platform/UserDialogs.h"
#include "windows/wizard/cFileDialog.h"
#include "platform/cMRUList.h"
#include "windows/wizard/cSpecialOrdner.h"
#include "editors/document/ucSettings.h"
#include "platform/TextHelpers.h"

#include <QAction>
#include <QFileInfo>

namespace lumo {

namespace {

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath() + QLatin1Char('/');
}

}

QString fMain::GetFileTitle(QString path) const
{
    return path.isEmpty() ? m_context.document.Title() : Document::TitleOf(path);
}

QString fMain::DocumentPath() const
{
    return m_context.document.FilePath();
}

void fMain::updateTitle()
{
    // "[*]" is where the window system shows the unsaved-changes mark; one
    // written in the file name stays as it is.
    QString name = m_context.document.Title();
    name.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    setWindowTitle(name + QLatin1String("[*] - ") + m_context.Title());
    // Relative picture paths of the exercise editor are taken from here.
    m_body->SetDocumentPath(DocumentPath());
}

void fMain::clearModified()
{
    m_head->SetDataChanged(false);
    m_body->SetDataChanged(false);
    refreshModified();
}

QString fMain::firstDialogFolder() const
{
    if (!DocumentPath().isEmpty())
        return folderOf(DocumentPath());
    return cSpecialOrdner::LumoDocuments();
}

// A save that does not happen (Save As cancelled, or a failed write, which
// passes on as an error) ends the command as Cancel would: going on would
// lose the changes.
fMain::Commit fMain::commitAndAsk()
{
    if (m_context.model->IsOpen())
        saveEditors();
    if (!m_context.document.IsModified())
        return Commit::GoOn;
    const auto answer = UserDialogs::instance().message(
        QStringLiteral("Möchten Sie die Änderungen in der aktuellen Datei speichern?"), QStringLiteral("Speichern"),
        UserDialogs::Icon::Question, UserDialogs::Buttons::YesNoCancel, UserDialogs::Answer::Yes);
    switch (answer) {
    case UserDialogs::Answer::Yes:
        return save() ? Commit::Saved : Commit::Cancel;
    case UserDialogs::Answer::No:
        return Commit::GoOn;
    default:
        return Commit::Cancel;
    }
}

void fMain::mnuNewFile_Click()
{
    RunCommand(u" Main.mnuNewFile_Click.", [&] { newFile(); }, m_context.Title());
}

void fMain::newFile()
{
    // After saving the changes the command ends; the next New starts afresh.
    if (commitAndAsk() != Commit::GoOn)
        return;
    m_context.document.New();
    m_head->Reset();
    m_body->Read(true);
    updateTitle();
    clearModified();
    hideSavedPage();
    focusTitle();
}

void fMain::mnuOpenFile_Click()
{
    RunCommand(u" Main.mnuOpenFile_Click.", [&] {
        QString path;
        openFile(path);
    }, m_context.Title());
}

bool fMain::OpenFile(const QString &path)
{
    QString chosen = path;
    return openFile(chosen);
}

bool fMain::openFile(QString &path)
{
    const QString &extension = m_profile.program.documentExtension;
    return withErrorTag(u" Main.OpenFile.", [&] {
        if (commitAndAsk() == Commit::Cancel)
            return false;
        // A folder or a pipe under the name is no missing file: the store
        // says what it is.
        if (!path.isEmpty() && !QFileInfo::exists(path))
            throw LumoError::runtime(LumoErrors::FileNotFound);
        if (path.isEmpty()) {
            cFileDialog dialog;
            if (!m_mru->LastPath().isEmpty())
                dialog.InitialDir = m_mru->LastPath();
            else if (!DocumentPath().isEmpty())
                dialog.InitialDir = folderOf(DocumentPath());
            else
                dialog.InitialDir = cSpecialOrdner::LumoDocuments();
            dialog.Flags = cFileDialog::FF_EXPLORER | cFileDialog::FF_FILEMUSTEXIST | cFileDialog::FF_PATHMUSTEXIST
                | cFileDialog::FF_HIDEREADONLY;
            dialog.AddFileType(QLatin1Char('*') + extension, m_profile.fileTypeDescription);
            dialog.SetFilterIndex(1);
            dialog.Title = QStringLiteral("Öffnen");
            // Only blanks, as the dialog's answer was always trimmed.
            path = TextHelpers::TrimBlanks(dialog.ShowOpen(this));
            if (path.isEmpty())
                return false;
        }
        m_context.document.Open(path);
        m_mru->SetLastPath(folderOf(path));
        updateTitle();
        m_head->Read();
        m_body->Read(true);
        m_mru->AddMRUItem(path);
        clearModified();
        hideSavedPage();
        if (const QString why = m_context.document.Store().ReadOnlyReason(); !why.isEmpty())
            UserDialogs::instance().message(why, QStringLiteral("Dokument schreibgeschützt…"),
                                            UserDialogs::Icon::Information);
        return true;
    });
}

void fMain::mnuMRU_Click(int index)
{
    const QString path = m_mru->Item(index);
    try {
        QString opened = path;
        openFile(opened);
    } catch (...) {
        const LumoError error = LumoError::fromCurrent(m_context.Title());
        if (error.number() != LumoErrors::FileNotFound) {
            ShowErrorBox(error, QStringLiteral(" Main.mnuMRU_Click."));
            return;
        }
        UserDialogs::instance().message(QStringLiteral("Die Datei\r\n") + path + QStringLiteral("\r\nexistiert nicht!"),
                                        QStringLiteral("Datei öffnen..."), UserDialogs::Icon::Critical);
        m_mru->RemoveMRUItem(path);
    }
}

bool fMain::save()
{
    if (DocumentPath().isEmpty())
        return saveAs();
    saveEditors(true);
    m_context.document.Save();
    clearModified();
    return true;
}

void fMain::mnuSaveAs_Click()
{
    RunCommand(u" Main.mnuSaveAs_Click.", [&] { saveAs(); }, m_context.Title());
}

bool fMain::saveAs()
{
    const QString &extension = m_profile.program.documentExtension;
    QString path;
    for (;;) {
        cFileDialog dialog;
        // Never the process's working folder, nor the last folder of any
        // other dialog (a picture's), which the platform would choose.
        if (!DocumentPath().isEmpty() || m_mru->LastPath().isEmpty())
            dialog.InitialDir = firstDialogFolder();
        else
            dialog.InitialDir = m_mru->LastPath();
        dialog.Flags = cFileDialog::FF_EXPLORER | cFileDialog::FF_PATHMUSTEXIST;
        dialog.AddFileType(QLatin1Char('*') + extension, m_profile.fileTypeDescription);
        dialog.SetFilterIndex(1);
        dialog.Title = QStringLiteral("Aufgabe speichern unter...");
        path = dialog.ShowSave(this, DocumentPath());
        if (path.isEmpty())
            return false;
        if (!path.endsWith(extension, Qt::CaseInsensitive))
            path += extension;
        if (!QFileInfo::exists(path))
            break;
        const auto answer = UserDialogs::instance().message(
            QStringLiteral("Die Datei\r\n") + path
                + QStringLiteral("\r\nexistiert bereits.\r\n\r\nMöchten Sie diese Datei überschreiben?"),
            QStringLiteral("Aufgabe überschreiben..."), UserDialogs::Icon::Information, UserDialogs::Buttons::YesNo,
            UserDialogs::Answer::No);
        if (answer == UserDialogs::Answer::Yes)
            break;
    }
    m_mru->SetLastPath(folderOf(path));
    saveEditors(true);
    m_context.document.SaveAs(path);
    m_mru->AddMRUItem(path);
    clearModified();
    return true;
}

void fMain::refreshMRU()
{
    if (!m_mru)
        return;
    Button(QStringLiteral("mnuMRU0"))->setVisible(m_mru->SeparatorVisible());
    for (int i = 1; i <= cMRUList::MaxEntries; ++i) {
        QAction *entry = Button(QStringLiteral("mnuMRU%1").arg(i));
        const QString path = m_mru->Item(i);
        // The number is the entry's access key; an "&" of the path is shown
        // as it is.
        QString caption = path;
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        entry->setText(QStringLiteral("&%1 ").arg(i) + caption);
        entry->setData(path);
        entry->setVisible(i <= m_mru->Count());
    }
}

} // namespace lumo
