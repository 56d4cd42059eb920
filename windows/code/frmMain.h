#pragma once

#include "services/ProgramIdentity.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QMenu;
class QPlainTextEdit;
class QToolBar;
class QToolButton;

namespace lumo {

class BrowserClient;
class cUpdate;
class ProgramCommands;
struct ProgramContext;

// The converter window of LumoCode: a toolbar and one text pane that holds
// the source and, after a conversion, the result. Closing it ends the program.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    // The information page and the update check name the context's program.
    explicit frmMain(const ProgramContext &context, QWidget *parent = nullptr);
    ~frmMain() override;

    // Each conversion reads the whole pane and replaces it with its result;
    // an empty pane is left alone. Errors pass on.
    void ConvertToCharCodes();
    void ConvertToText();
    // Writes the information page to the private temporary folder and shows
    // it in the browser window. Errors pass on tagged " ShowInfoDialog.".
    void ShowInfoDialog();
    // Shows the help page in the same browser window; without the page
    // nothing happens. Errors pass on tagged " ShowHelp.".
    void ShowHelp();
    // The help page beside the program, whether it exists or not.
    QString HelpPage() const;

    // A command as the help lists it: its key, the name a screen reader
    // gives it and the keys that run it from anywhere in the window.
    struct Command
    {
        QString key;
        QString name;
        QKeySequence keys;
    };
    // Every command with keys, toolbar from left to right, then the entries
    // of the info button's menu.
    QList<Command> Commands() const;
    // The keys of a command: a toolbar button carries them itself (so that
    // assistive technology announces them with the button), a menu entry on
    // its action.
    QKeySequence Keys(const QString &key) const;

    bool SourceIsScript() const { return m_sourceIsScript; }
    QPlainTextEdit *Pane() const { return m_txtQuelle; }
    QToolBar *ToolBar() const { return m_tb; }
    // The toolbar button or menu entry of a key; null for an unknown key.
    QAction *Button(const QString &key) const { return m_buttons.value(key); }
    cUpdate *Update() const;
    // The browser program showing the information page and the help; null
    // before the first of them.
    BrowserClient *InfoBrowser() const { return m_browser.get(); }

    // Name of the information page file in the private temporary folder.
    static QString InfoFileName();

protected:
    void closeEvent(QCloseEvent *event) override;
    // Ctrl+Tab and Ctrl+Shift+Tab take the focus out of the pane, where Tab
    // is a character; arrow down and F4 open the info button's menu.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The first showing centres the window on the screen.
    void showEvent(QShowEvent *event) override;

private:
    // name: the button's text, tooltip and accessible name as given; the
    // tooltip adds the keys.
    QAction *addButton(const QString &key, const QString &picture, const QString &name, const QKeySequence &keys,
                       bool checkable, void (frmMain::*handler)());
    QAction *addMenuEntry(QMenu *menu, const QString &key, const QString &picture, const QString &text,
                          const QKeySequence &keys, void (frmMain::*handler)());
    // The toolbar's commands; errors are shown in the standard error box
    // and leave the pane as it was.
    void runCommand(const std::function<void()> &command);
    void cmdNew();
    void cmdFromText();
    void cmdFromScript();
    void cmdToCharCodes();
    void cmdToText();
    void cmdLineBreak();
    void cmdCopyAll();
    void cmdInfo();
    void cmdHelp();
    void buildToolBar();
    BrowserClient &browser();
    void mnuUpdate_Click();
    QString paneText() const;
    void setPaneText(const QString &text);
    void chooseWordWrapMode(QStringView text);
    void removeInfoFiles();

    QToolBar *m_tb = nullptr;
    QPlainTextEdit *m_txtQuelle = nullptr;
    QActionGroup *m_sourceGroup = nullptr;
    QActionGroup *m_directionGroup = nullptr;
    QHash<QString, QAction *> m_buttons;
    // The keys of the commands that have keys, in the order of Commands().
    QStringList m_commandKeys;
    bool m_sourceIsScript = false;
    bool m_placed = false;
    ProgramIdentity m_program;
    std::unique_ptr<ProgramCommands> m_commands;
    std::unique_ptr<BrowserClient> m_browser;
};

} // namespace lumo
