// LumoCode by keyboard and screen reader: every command by its keys while
// the text pane has the focus, the way in and out of the pane, the names
// assistive technology reads, and the help's table of keys.
#include "preview/client/BrowserClient.h"
#include "RecordingDialogs.h"
#include "TestPaths.h"
#include "WaitUntil.h"

#include "gui/KeyNames.h"
#include "gui/ProgramContext.h"
#include "platform/modRC5.h"
#include "windows/code/frmMain.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>

namespace lumo {

namespace {

// The commands with their keys as the help and the tooltips name them,
// toolbar from left to right, then the info button's menu.
struct ExpectedCommand
{
    // The toolbar key, or the menu key for the last two entries, as given to frmMain::Button and
    // frmMain::Keys.
    const char *key;
    const char *name;
    // The German key names that KeyNames::German produces and the help page prints.
    const char *keys;
};

// The order must match frmMain::Commands entry for entry, because CommandsHaveTheKeysTheHelpNames
// compares by index.
const ExpectedCommand expectedCommands[] = {
    {"btnNew", "New", "Strg+N"},
    {"btnFromTxt", "Quelle ist Text", "Strg+1"},
    {"btnFromJs", "Quelle Javascript-Code", "Strg+2"},
    {"btnToCC", "Von String zu Char-Code", "Strg+3"},
    {"btnToSTR", "Von Char-Code zu String", "Strg+4"},
    {"btnLineBreak", "Automatischer Zeilenumbruch", "Strg+5"},
    {"btnCopyAll", "Alles in die Zwischenablage kopieren", "Strg+Umschalt+C"},
    {"btnInfo", "Info", "Strg+I"},
    {"mnuHelp", "Hilfe", "F1"},
    {"mnuUpdate", "Auf Updates prüfen", "Strg+Umschalt+U"},
};

// Only the eight toolbar buttons, in focus order. mnuHelp and mnuUpdate live in the info button's
// menu and have no button of their own.
const QStringList toolbarOrder = {
    QStringLiteral("btnNew"),    QStringLiteral("btnFromTxt"),   QStringLiteral("btnFromJs"),
    QStringLiteral("btnToCC"),   QStringLiteral("btnToSTR"),     QStringLiteral("btnLineBreak"),
    QStringLiteral("btnCopyAll"), QStringLiteral("btnInfo"),
};

class ConverterKeyboard : public ::testing::Test
{
protected:
    // The program folder is the build's binary folder, so the help pages exist. The runtime folder
    // is a fresh temporary directory, as in ConverterInfoTest.
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        oldTmp = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", tmp.path().toUtf8());
        qputenv("LUMO_BROWSER_PROGRAM", LUMO_TEST_BIN_DIR "LumoBrowser");
        window = std::make_unique<frmMain>(context);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        // The focus checks below only work once the window is active. Without an active window
        // QApplication::focusWidget stays null.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The window starts with the focus in the pane.
        LUMO_WAIT_UNTIL(focused() == QStringLiteral("txtQuelle"), 5000);
    }
    void TearDown() override
    {
        // Closes the window explicitly before destroying it, so any close handling (such as ending
        // a browser started by the test) runs while the environment is still this test's.
        if (window)
            window->close();
        window.reset();
        if (oldTmp.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", oldTmp);
    }

    // Returns the object name of the focused widget, or an empty string when nothing has focus.
    static QString focused()
    {
        QWidget *widget = QApplication::focusWidget();
        return widget ? widget->objectName() : QString();
    }

    QPlainTextEdit *pane() const { return window->Pane(); }
    QString paneText() const { return pane()->toPlainText(); }

    QToolButton *button(const QString &key) const
    {
        // Returns null for the menu entries, since they have no toolbar widget. The screen-reader
        // test uses this to skip them.
        return qobject_cast<QToolButton *>(window->ToolBar()->widgetForAction(window->Button(key)));
    }

    // Keys pressed where the focus is, as a person presses them.
    void press(const QKeySequence &keys)
    {
        // Falls back to the window when nothing has focus, so a key press is never sent to a null
        // widget.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keySequence(target, keys);
    }
    void press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }

    // The entries of the menu that the next step opens: text and keys.
    QStringList menuOpenedBy(const std::function<void()> &step)
    {
        QStringList entries;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *popup = QApplication::activePopupWidget();
            if (!popup)
                return;
            poll.stop();
            for (QAction *action : popup->actions())
                entries << action->text() + u'|' + KeyNames::German(action->shortcut());
            popup->close();
        });
        poll.start(5);
        step();
        QTest::qWaitFor([&] { return !entries.isEmpty(); }, 5000);
        return entries;
    }

    QTemporaryDir tmp;
    QByteArray oldTmp;
    // The build's program folder, where the help pages are.
    ProgramContext context{StartupProgram::LumoCode(), QStringLiteral(LUMO_TEST_BIN_DIR)};
    RecordingDialogs dialogs;
    std::unique_ptr<frmMain> window;
};

TEST_F(ConverterKeyboard, CommandsHaveTheKeysTheHelpNames)
{
    const QList<frmMain::Command> commands = window->Commands();
    // A command added or removed without updating expectedCommands fails here, before the loop
    // compares by index.
    ASSERT_EQ(commands.size(), qsizetype(std::size(expectedCommands)));
    for (qsizetype i = 0; i < commands.size(); ++i) {
        const ExpectedCommand &e = expectedCommands[i];
        EXPECT_EQ(commands[i].key, QString::fromLatin1(e.key)) << i;
        EXPECT_EQ(commands[i].name, QString::fromUtf8(e.name)) << e.key;
        EXPECT_EQ(KeyNames::German(commands[i].keys), QString::fromUtf8(e.keys)) << e.key;
    }
}

// The pane keeps every key it edits with; a command key it used would either
// be swallowed by the pane or take an editing key away from the teacher.
TEST_F(ConverterKeyboard, NoCommandTakesAnEditingKeyOfThePane)
{
    // What the running platform binds, and the Emacs-style keys X11 binds
    // in text fields (Ctrl+D delete, Ctrl+E end of line, Ctrl+K delete to
    // the end, Ctrl+U delete the line, Ctrl+Shift+A deselect).
    QList<QKeySequence> editing = {QKeySequence(Qt::CTRL | Qt::Key_A), QKeySequence(Qt::CTRL | Qt::Key_D),
                                   QKeySequence(Qt::CTRL | Qt::Key_E), QKeySequence(Qt::CTRL | Qt::Key_K),
                                   QKeySequence(Qt::CTRL | Qt::Key_U),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)};
    // These are the standard editing actions whose bindings vary by platform. keyBindings supplies
    // the running platform's sequences for each.
    QList<QKeySequence::StandardKey> standard = {
        QKeySequence::Delete, QKeySequence::Cut,       QKeySequence::Copy,     QKeySequence::Paste,
        QKeySequence::Undo,   QKeySequence::Redo,      QKeySequence::SelectAll, QKeySequence::Deselect,
        QKeySequence::DeleteCompleteLine, QKeySequence::Backspace};
    // Adds every StandardKey value from MoveToNextChar up to InsertLineSeparator, which covers the
    // cursor movement and selection keys.
    for (int key = QKeySequence::MoveToNextChar; key <= QKeySequence::InsertLineSeparator; ++key)
        standard.append(QKeySequence::StandardKey(key));
    for (QKeySequence::StandardKey key : standard)
        editing += QKeySequence::keyBindings(key);
    // Guards against an almost empty list, which would let the check below pass without testing
    // anything.
    ASSERT_GT(editing.size(), 40);
    for (const frmMain::Command &command : window->Commands()) {
        EXPECT_FALSE(command.keys.isEmpty()) << qPrintable(command.key);
        // Compares whole key sequences, so a command on Ctrl+Shift+C does not clash with Ctrl+C.
        EXPECT_FALSE(editing.contains(command.keys)) << qPrintable(command.key);
    }
}

struct KeyCase
{
    const char *key;
    const char *before;
    // The state the window shows after the keys; empty when it is right.
    std::function<QString(frmMain &)> wrong;
};

// Lets gtest print a parameter as its key, such as btnToCC, instead of a byte dump.
void PrintTo(const KeyCase &c, std::ostream *os)
{
    *os << c.key;
}

class CommandKeys : public ConverterKeyboard, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(CommandKeys, WorkWhileThePaneHasTheFocus)
{
    const KeyCase &c = GetParam();
    // Each case starts from the other choice of its group, so that the key
    // visibly changes something.
    if (QStringLiteral("btnFromTxt") == QLatin1String(c.key))
        window->Button(QStringLiteral("btnFromJs"))->trigger();
    pane()->setPlainText(QString::fromUtf8(c.before));
    pane()->setFocus();
    LUMO_WAIT_UNTIL(focused() == QStringLiteral("txtQuelle"), 5000);
    // Clears the clipboard so that the btnCopyAll case cannot pass on text left over from an
    // earlier test.
    QGuiApplication::clipboard()->clear();

    const QKeySequence keys = window->Keys(QString::fromLatin1(c.key));
    ASSERT_FALSE(keys.isEmpty());
    press(keys);
    // A key presses its button as a click does, briefly visible.
    QTest::qWaitFor([&] { return c.wrong(*window).isEmpty(); }, 3000);
    EXPECT_EQ(c.wrong(*window), QString());
    EXPECT_EQ(focused(), QStringLiteral("txtQuelle")) << "the focus stays where the teacher writes";
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

QString paneIs(frmMain &w, const char *expected)
{
    const QString text = w.Pane()->toPlainText();
    // For example, a pane holding "Hi" when "" is expected gives "pane: Hi".
    return text == QString::fromUtf8(expected) ? QString() : QStringLiteral("pane: ") + text;
}

// The last lambda names each generated test after its key, for example
// Keys/CommandKeys.WorkWhileThePaneHasTheFocus/btnNew.
INSTANTIATE_TEST_SUITE_P(
    Keys, CommandKeys,
    ::testing::Values(
        KeyCase{"btnNew", "etwas Text", [](frmMain &w) { return paneIs(w, ""); }},
        KeyCase{"btnFromTxt", "'a'",
                [](frmMain &w) {
                    return !w.SourceIsScript() && w.Button(QStringLiteral("btnFromTxt"))->isChecked()
                        ? paneIs(w, "'a'")
                        : QStringLiteral("still script");
                }},
        KeyCase{"btnFromJs", "'a'",
                [](frmMain &w) {
                    return w.SourceIsScript() && w.Button(QStringLiteral("btnFromJs"))->isChecked()
                        ? paneIs(w, "'a'")
                        : QStringLiteral("still text");
                }},
        KeyCase{"btnToCC", "Hi", [](frmMain &w) { return paneIs(w, "&#72;&#105;"); }},
        KeyCase{"btnToSTR", "&#72;&#105;", [](frmMain &w) { return paneIs(w, "Hi"); }},
        KeyCase{"btnLineBreak", "lange Zeile",
                [](frmMain &w) {
                    // Wrapping is on before the key, so one press must switch it to NoWrap and
                    // leave the text untouched.
                    return w.Pane()->lineWrapMode() == QPlainTextEdit::NoWrap ? paneIs(w, "lange Zeile")
                                                                              : QStringLiteral("still wrapping");
                }},
        KeyCase{"btnCopyAll", "Zeile 1\nZeile &#196;",
                [](frmMain &w) {
                    const QString copied = QGuiApplication::clipboard()->text();
                    return copied == QStringLiteral("Zeile 1\nZeile &#196;") ? paneIs(w, "Zeile 1\nZeile &#196;")
                                                                             : QStringLiteral("clipboard: ") + copied;
                }}),
    [](const ::testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.key); });

// In script mode only the string's contents change. The call and the quotes survive both
// conversions.
TEST_F(ConverterKeyboard, ConversionsByKeysInScriptMode)
{
    pane()->setPlainText(QStringLiteral("alert(\"Hi\");"));
    press(window->Keys(QStringLiteral("btnFromJs")));
    LUMO_WAIT_UNTIL(window->SourceIsScript(), 3000);
    press(window->Keys(QStringLiteral("btnToCC")));
    LUMO_WAIT_EQ(paneText(), QStringLiteral("alert(\"&#72;&#105;\");"), 3000);
    press(window->Keys(QStringLiteral("btnToSTR")));
    LUMO_WAIT_EQ(paneText(), QStringLiteral("alert(\"Hi\");"), 3000);
    // The pane's own undo takes the conversion back.
    press(QKeySequence(QKeySequence::Undo));
    EXPECT_EQ(paneText(), QStringLiteral("alert(\"&#72;&#105;\");"));
}

TEST_F(ConverterKeyboard, TabReachesEveryButtonAndComesBackToThePane)
{
    // In the pane Tab is a character.
    pane()->setPlainText(QString());
    press(Qt::Key_Tab);
    EXPECT_EQ(paneText(), QStringLiteral("\t"));
    EXPECT_EQ(focused(), QStringLiteral("txtQuelle"));

    // Ctrl+Tab leaves it for the first button; Tab walks the toolbar and
    // comes back into the pane.
    press(Qt::Key_Tab, Qt::ControlModifier);
    // Ctrl+Tab lands on btnNew, then eight Tab presses give btnFromTxt through btnInfo and finally
    // txtQuelle. That makes nine names: toolbarOrder plus the pane.
    QStringList forward{focused()};
    for (qsizetype i = 0; i < toolbarOrder.size(); ++i) {
        press(Qt::Key_Tab);
        forward << focused();
    }
    EXPECT_EQ(forward, toolbarOrder + QStringList{QStringLiteral("txtQuelle")});
    EXPECT_EQ(paneText(), QStringLiteral("\t")) << "Ctrl+Tab writes nothing";

    // Ctrl+Shift+Tab leaves it for the last button; Shift+Tab walks back.
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QStringList backward{focused()};
    for (qsizetype i = 0; i < toolbarOrder.size(); ++i) {
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        backward << focused();
    }
    // Shift+Tab must visit the buttons in reverse, from btnInfo back to btnNew, before returning
    // to the pane.
    QStringList reversed(toolbarOrder.rbegin(), toolbarOrder.rend());
    EXPECT_EQ(backward, reversed + QStringList{QStringLiteral("txtQuelle")});
}

TEST_F(ConverterKeyboard, SpaceOnAButtonRunsItsCommand)
{
    pane()->setPlainText(QStringLiteral("Hi"));
    // Puts the focus on the button itself, so Space reaches the button rather than the pane.
    button(QStringLiteral("btnToCC"))->setFocus();
    LUMO_WAIT_UNTIL(focused() == QStringLiteral("btnToCC"), 3000);
    press(Qt::Key_Space);
    LUMO_WAIT_EQ(paneText(), QStringLiteral("&#72;&#105;"), 3000);
}

TEST_F(ConverterKeyboard, InfoMenuOpensFromTheKeyboard)
{
    const QStringList expected{QStringLiteral("Hilfe|F1"), QStringLiteral("Auf Updates prüfen|Strg+Umschalt+U")};
    QToolButton *info = button(QStringLiteral("btnInfo"));
    // Down, Alt+Down and F4 must each open the info button's menu, and each must list the same two
    // entries with their keys.
    for (const QKeyCombination keys : {QKeyCombination(Qt::Key_Down), QKeyCombination(Qt::AltModifier, Qt::Key_Down),
                                       QKeyCombination(Qt::Key_F4)}) {
        // The closed popup may leave no window active, and without one the
        // button cannot take the focus.
        window->activateWindow();
        info->setFocus();
        LUMO_WAIT_UNTIL(focused() == QStringLiteral("btnInfo"), 3000);
        EXPECT_EQ(menuOpenedBy([&] { press(keys.key(), keys.keyboardModifiers()); }), expected)
            << qPrintable(QKeySequence(keys).toString());
    }
    // Only the menu opened: no information page.
    EXPECT_EQ(window->InfoBrowser(), nullptr);
}

TEST_F(ConverterKeyboard, ScreenReaderNamesPanesButtonsAndTheirKeys)
{
    QAccessibleInterface *paneAccess = QAccessible::queryAccessibleInterface(pane());
    ASSERT_NE(paneAccess, nullptr);
    EXPECT_EQ(paneAccess->text(QAccessible::Name), QStringLiteral("Text"));
    // The pane's description must tell a screen reader user how to leave the pane, since Tab
    // inside it types a tab character.
    EXPECT_TRUE(paneAccess->text(QAccessible::Description).contains(QStringLiteral("Strg+Tab")));
    // The empty pane shows the same hint.
    EXPECT_EQ(pane()->placeholderText(), paneAccess->text(QAccessible::Description));

    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(window->ToolBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(QAccessible::Name), QStringLiteral("Symbolleiste"));

    for (const ExpectedCommand &e : expectedCommands) {
        const QString key = QString::fromLatin1(e.key);
        const QString name = QString::fromUtf8(e.name);
        const QString keys = QString::fromUtf8(e.keys);
        QToolButton *b = button(key);
        if (!b)
            continue; // a menu entry
        QAccessibleInterface *access = QAccessible::queryAccessibleInterface(b);
        ASSERT_NE(access, nullptr) << e.key;
        // The accessible name is the command's name alone, with no keys. The keys appear in the
        // tooltip, for example "Info (Strg+I)", and in the press action's key bindings.
        EXPECT_EQ(access->text(QAccessible::Name), name) << "the name is the given text alone";
        EXPECT_EQ(b->toolTip(), name + QStringLiteral(" (") + keys + u')');
        // TabFocus lets Tab reach each button but keeps a mouse click from taking the focus out of
        // the pane.
        EXPECT_EQ(b->focusPolicy(), Qt::TabFocus) << e.key;
        QAccessibleActionInterface *actions = access->actionInterface();
        ASSERT_NE(actions, nullptr) << e.key;
        EXPECT_EQ(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                  QStringList{window->Keys(key).toString()})
            << e.key;
    }
}

TEST_F(ConverterKeyboard, EveryButtonStaysOnTheToolbarAtTheSmallestSize)
{
    // Shrinks the window to its minimum size and checks that no button is hidden or pushed out of
    // the toolbar's rectangle.
    window->resize(window->minimumSize());
    QCoreApplication::processEvents();
    for (const QString &key : toolbarOrder) {
        QToolButton *b = button(key);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isVisible()) << qPrintable(key);
        EXPECT_TRUE(window->ToolBar()->rect().contains(b->geometry())) << qPrintable(key);
    }
}

// The help's table of keys, read from the page the build installs.
QList<std::pair<QString, QString>> helpKeyTable(const QString &page)
{
    QFile file(page);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString html = QString::fromUtf8(file.readAll());
    // Reads only the table with id "befehle". If either the table's start or its end is missing,
    // the result is empty and the calling test fails, naming the page's path.
    const qsizetype start = html.indexOf(QStringLiteral("<table id=\"befehle\">"));
    const qsizetype end = html.indexOf(QStringLiteral("</table>"), start);
    if (start < 0 || end < 0)
        return {};
    const QString table = html.mid(start, end - start);
    // Each row must have exactly two cells. The lazy groups stop at the first closing cell tag, so
    // adjacent rows are not merged.
    static const QRegularExpression row(QStringLiteral("<tr><td>(.*?)</td><td>(.*?)</td></tr>"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QList<std::pair<QString, QString>> rows;
    for (const QRegularExpressionMatch &m : row.globalMatch(table)) {
        QString keys = m.captured(2);
        // Strips markup from the key cell only. The name cell is compared with the command name as
        // written.
        keys.remove(tag);
        rows.append({m.captured(1), keys});
    }
    return rows;
}

TEST_F(ConverterKeyboard, HelpTableOfKeysEqualsTheWindowsCommands)
{
    QList<std::pair<QString, QString>> commands;
    for (const frmMain::Command &command : window->Commands())
        commands.append({command.name, KeyNames::German(command.keys)});
    // The table must list every command, with the same names and German keys, in the same order as
    // frmMain::Commands.
    const auto table = helpKeyTable(window->HelpPage());
    ASSERT_FALSE(table.isEmpty()) << qPrintable(window->HelpPage());
    EXPECT_EQ(table, commands);
}

// Info and help by their keys from the pane, in the one browser window.
TEST_F(ConverterKeyboard, InfoAndHelpByKeysShareTheBrowserWindow)
{
    ASSERT_TRUE(QFile::exists(window->HelpPage())) << qPrintable(window->HelpPage());
    press(window->Keys(QStringLiteral("btnInfo")));
    LUMO_WAIT_UNTIL(window->InfoBrowser() != nullptr, 3000);
    BrowserClient *browser = window->InfoBrowser();
    QSignalSpy loaded(browser, &BrowserClient::LoadFinished);
    ASSERT_TRUE(loaded.wait(60000));
    // Takes the info page's signal out of the spy, so that the next check sees only the help
    // page's signal.
    EXPECT_EQ(loaded.takeFirst().at(1).toString(), QStringLiteral("LumoCode"));

    window->activateWindow();
    pane()->setFocus();
    LUMO_WAIT_UNTIL(focused() == QStringLiteral("txtQuelle"), 5000);
    press(window->Keys(QStringLiteral("mnuHelp")));
    // The help page may already have loaded while the focus was being moved back. It is only
    // waited for if the spy is still empty.
    if (loaded.isEmpty())
        ASSERT_TRUE(loaded.wait(60000));
    EXPECT_TRUE(loaded.first().at(0).toBool());
    EXPECT_EQ(loaded.first().at(1).toString(), QStringLiteral("LumoCode-Hilfe"));
    EXPECT_EQ(window->InfoBrowser(), browser);
    const auto state = browser->State();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->windows, 1);
    EXPECT_EQ(state->title, QStringLiteral("LumoCode - Hilfe"));
    EXPECT_EQ(state->address, QUrl::fromLocalFile(window->HelpPage()));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ConverterKeyboard, WithoutHelpPagesF1DoesNothing)
{
    // Uses the temporary directory as the program folder, where no help pages exist, so this
    // frmMain has no HelpPage file to show.
    ProgramContext bare{StartupProgram::LumoCode(), tmp.path()};
    frmMain other(bare);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    EXPECT_FALSE(QFile::exists(other.HelpPage()));
    // Triggers the help action directly. It must neither start a browser nor open an error box.
    other.Button(QStringLiteral("mnuHelp"))->trigger();
    EXPECT_EQ(other.InfoBrowser(), nullptr);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    other.close();
}

}

} // namespace lumo
