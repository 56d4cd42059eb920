#pragma once

#include "windows/commands/WizardCommands.h"
#include "windows/shell/CommandBar.h"
#include "windows/shell/WizardProfile.h"

#include <QMainWindow>
#include <memory>

class QStackedWidget;

namespace lumo {

class DeleteUndoBar;
class ExercisePage;
class ExercisePane;
class FileCommands;
class OverviewList;
class SavedPageBar;
class TitleMark;
class cMRUList;
class ucSettings;

// The main window of both wizards, a shell: the toolbar and menus of its
// command table, the head page and the exercise page below them, its place
// on the screen and the keys it keeps for itself. The profile says which
// program it is; the commands stand on the CommandContext it hands them.
class fMain : public QMainWindow
{
    Q_OBJECT
public:
    // Builds the window and starts with a new untitled document.
    fMain(ProgramContext &context, WizardProfile profile, QWidget *parent = nullptr);
    ~fMain() override;

    // The document at path, or the open dialog's for an empty path, after
    // asking about unsaved changes; errors pass on tagged " Main.OpenFile.".
    bool OpenFile(const QString &path);
    // "Unbenannt" for an untitled document; empty path: the current one.
    QString GetFileTitle(QString path = {}) const;
    // "plus.lumocalc* - LumoCalc" while there are unsaved changes.
    QString ShownTitle() const;

    const WizardProfile &Profile() const { return m_profile; }
    ProgramContext &Context() const { return m_context; }
    QString DocumentPath() const;
    ucSettings *Head() const { return m_head; }
    ExercisePane *Body() const { return m_body; }
    DeleteUndoBar *UndoBar() const { return m_undoBar; }
    OverviewList *Overview() const;
    QToolBar *ToolBar() const { return m_bar->ToolBar(); }
    // A button ("btnSave", "btnSepBody") or menu entry ("mnuMRU1") by name.
    QAction *Button(const QString &key) const { return m_bar->Action(key); }
    // "MOpen", "MSave", "MPreviewBrowser", "MHelp".
    QMenu *Menu(const QString &name) const { return m_bar->Menu(name); }
    cMRUList *MRUList() const { return m_mru.get(); }
    bool ExercisePageShown() const;
    // What the window's commands stand on.
    CommandContext CommandsContext();
    WizardCommands &Commands() const { return *m_commands; }
    // Puts other commands in the window's place (tests record with them).
    void SetCommands(std::unique_ptr<WizardCommands> commands);
    void mnuNewFile_Click();
    void mnuSaveAs_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeWindow();
    void showPage(bool exercise);
    // The exercise page with the variant or question of the GUID.
    void showRow(const QString &guid);
    // The head page shows and its "Titel" field takes the keys.
    void focusTitle();
    void unload();

    ProgramContext &m_context;
    WizardProfile m_profile;
    CommandBar *m_bar = nullptr;
    QStackedWidget *m_pages = nullptr;
    ucSettings *m_head = nullptr;
    ExercisePane *m_body = nullptr;
    ExercisePage *m_exercisePage = nullptr;
    DeleteUndoBar *m_undoBar = nullptr;
    SavedPageBar *m_savedPage = nullptr;
    TitleMark *m_title = nullptr;
    std::unique_ptr<cMRUList> m_mru;
    std::unique_ptr<FileCommands> m_file;
    std::unique_ptr<WizardCommands> m_commands;
    bool m_placed = false;
    bool m_unloaded = false;
};

} // namespace lumo
