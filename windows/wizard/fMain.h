#pragma once

#include "windows/wizard/WizardCommands.h"
#include "windows/wizard/WizardProfile.h"

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QToolBar;

namespace lumo {

class DeleteUndoBar;
class OverviewList;
class ExercisePane;
class cMRUList;
class ucSettings;

// The main window of both wizards: a toolbar that carries the whole command
// set and two pages below it, the head editor and the exercise editor. The
// program's profile says which program it is; the document (path, title,
// unsaved changes) is the context's, the recent-files list the window's.
class fMain : public QMainWindow
{
    Q_OBJECT
public:
    // Builds the window and starts with a new untitled document.
    fMain(ProgramContext &context, WizardProfile profile, QWidget *parent = nullptr);
    ~fMain() override;

    // Opens the document at path, or the one chosen in the open dialog when
    // path is empty, after asking about unsaved changes. Whether a document
    // was opened; errors pass on tagged " Main.OpenFile.".
    bool OpenFile(const QString &path);

    // The displayed name of a document: the file name, "Unbenannt" for an
    // untitled one. Empty path: the current document.
    QString GetFileTitle(QString path = {}) const;
    // The title as the window system shows it: "plus.lumocalc* - LumoCalc"
    // while there are unsaved changes.
    QString ShownTitle() const;
    // Whether the document has changes that are not in its file: saved into
    // the store by an editor, or still in an editor's fields.
    bool HasUnsavedChanges() const;

    const WizardProfile &Profile() const { return m_profile; }
    ucSettings *Head() const { return m_head; }
    ExercisePane *Body() const { return m_body; }
    DeleteUndoBar *UndoBar() const { return m_undoBar; }
    // The list of all questions or variants beside the exercise editor.
    OverviewList *Overview() const { return m_overview; }
    QString DocumentPath() const;
    ProgramContext &Context() const { return m_context; }
    QToolBar *ToolBar() const { return m_tb; }
    // A toolbar button ("btnSave", also the separator "btnSepBody") or menu
    // entry ("mnuSaveAs", "mnuMRU1", ...) by its object name; null for an
    // unknown name.
    QAction *Button(const QString &key) const { return m_buttons.value(key); }
    // A drop-down menu: "MOpen", "MSave", "MPreviewBrowser", "MHelp".
    QMenu *Menu(const QString &name) const { return m_menus.value(name); }
    cMRUList *MRUList() const { return m_mru.get(); }
    bool ExercisePageShown() const;
    // The commands beyond the window (export, preview, help, update, info).
    WizardCommands &Commands() const { return *m_commands; }
    // Puts other commands in the window's place (tests record with them).
    void SetCommands(std::unique_ptr<WizardCommands> commands);
    // The window's preview command object, which holds its browser windows.
    WizardPreview *PreviewCommands() const { return m_commands->PreviewCommands(); }
    // The window's help command object, which holds the help's window.
    WizardHelp *HelpCommands() const { return m_commands->HelpCommands(); }

    // The file and preview commands of the menus; errors are shown in the
    // standard error box.
    void mnuNewFile_Click();
    void mnuOpenFile_Click();
    void mnuSaveAs_Click();
    void mnuMRU_Click(int index);
    void mnuPreviewBrowser_Click(int index);

    // The status bar says where the page or package of an export was
    // written, with a button that opens its folder.
    void ShowSavedPage(const QString &page);
    // The exercise page with the variant or question of the GUID.
    void ShowRow(const QString &guid);
    // The help topic of the page shown.
    HelpContext ShownHelpContext() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Commit { Cancel, Saved, GoOn };

    QAction *addButton(const QString &key, const QString &picture, const QString &tooltip,
                       void (fMain::*handler)(), const QString &accessibleName = {});
    QAction *addSeparator(const QString &key = {});
    QAction *addMenuEntry(QMenu *menu, const QString &key, const QString &caption, const QString &picture);
    void setDropDown(QAction *button, QMenu *menu);
    void buildToolBar();
    void buildMenus();
    void refreshMRU();
    void checkPreviewEntry(int index);
    void showPage(bool exercise);
    void setRecordButtonsVisible(bool visible);
    void placeWindow();
    void unload();
    void connectCommands();
    // The bar that undoes the exercise editor's last structural step.
    void buildDeleteUndo();
    // The exercise page: the overview beside the exercise editor.
    void buildOverview();
    // Duplicate and the overview's toggle among the record buttons; the
    // moves and the undo as shortcuts and in the overview's menu.
    void addStructureButtons();
    // The width the overview takes beside the editor; 0 while hidden.
    int overviewWidth() const;
    static int twipsWidth(int value);
    void refreshOverview();
    void showOverviewMenu(const QPoint &at);
    void cmdDuplicate();
    void cmdMoveUp();
    void cmdMoveDown();
    void cmdUndoStep();
    void cmdOverview();

    // The first part of New, Open and closing: both editors save what they
    // show, then the question about unsaved changes. Errors pass on.
    Commit commitAndAsk();
    // Save; an untitled document goes through Save As. Whether the document
    // is in its file now (false: Save As cancelled). Errors pass on.
    bool save();
    bool saveAs();
    bool openFile(QString &path);
    void newFile();
    void clearModified();
    void updateTitle();
    void refreshModified();
    void scheduleModifiedRefresh();
    // The head page shows and its "Titel" field takes the focus.
    void focusTitle();
    // After a page switch the shown page's first field takes the focus.
    void focusPage();
    void hideSavedPage();
    // The folder the first Save As and export dialogs start in: the
    // document's, or the lumo folder among the user's documents.
    QString firstDialogFolder() const;
    void saveEditors(bool force = false);
    void runWithSavedEditors(const QString &handlerTag, const std::function<void()> &command);
    PreviewRoute previewRoute() const;
    // A record command of the exercise editor.
    void runOnBody(void (ExercisePane::*command)());

    // The toolbar's commands.
    void cmdOpen();
    void cmdSave();
    void cmdHeadPage();
    void cmdExercisePage();
    void cmdFirst();
    void cmdPrevious();
    void cmdNext();
    void cmdLast();
    void cmdAdd();
    void cmdDelete();
    void cmdPreview();
    void cmdLineBreak();
    void cmdHelp();
    void cmdQuit();
    // The menus' commands beyond the window.
    void cmdExportToClipboard();
    void cmdExportToFile();
    void cmdWorksheet();
    void cmdUpdate();
    void cmdInfo();

    ProgramContext &m_context;
    WizardProfile m_profile;
    QToolBar *m_tb = nullptr;
    QStackedWidget *m_pages = nullptr;
    ucSettings *m_head = nullptr;
    ExercisePane *m_body = nullptr;
    DeleteUndoBar *m_undoBar = nullptr;
    QSplitter *m_bodyPage = nullptr;
    OverviewList *m_overview = nullptr;
    // Rows changed while the overview was hidden: it reads them when shown.
    bool m_overviewStale = true;
    QActionGroup *m_pageGroup = nullptr;
    QActionGroup *m_previewGroup = nullptr;
    QHash<QString, QAction *> m_buttons;
    QHash<QString, QMenu *> m_menus;
    QList<QAction *> m_recordButtons;
    std::unique_ptr<cMRUList> m_mru;
    std::unique_ptr<WizardCommands> m_commands;
    bool m_placed = false;
    bool m_unloaded = false;
    bool m_modifiedRefreshPending = false;
    QLabel *m_savedPage = nullptr;
    QPushButton *m_openFolder = nullptr;
    QString m_savedFolder;
};

} // namespace lumo
