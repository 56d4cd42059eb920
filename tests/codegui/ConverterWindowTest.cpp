/*
 * Qt tests that drive the converter main window as a user would: through mouse clicks on the
 * toolbar, a key sequence, accessibility names, tooltips and the clipboard. Before each test the
 * fixture points XDG_RUNTIME_DIR at a temporary folder and then builds and shows the window. After
 * the test it destroys the window and only then restores the variable. Helpers read the toolbar
 * from left to right into plain records, which the tests compare with expected tables. A
 * parameterised suite feeds pane text and click sequences through the conversion buttons.
 * RecordingDialogs collects the message boxes the window raises, and the tests check them through
 * dialogs.messages.
 */
#include "preview/client/BrowserClient.h"
#include "LocalHttpServer.h"
#include "RecordingDialogs.h"

#include "gui/Icons.h"
#include "services/cUpdate.h"
#include "windows/code/frmMain.h"
#include "gui/ProgramContext.h"
#include "platform/modRC5.h"
#include "WaitUntil.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace lumo {

namespace {

QString tempFolder()
{
    // SetUp asserts that this path lies under the redirected XDG_RUNTIME_DIR, so the variable must
    // be set before this is called.
    return RC5().FSO()->GetTmpPath();
}

class ConverterWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A private folder of its own, so that parallel tests do not share
        // the information page file.
        ASSERT_TRUE(tmp.isValid());
        // An unset variable reads as empty here, so TearDown treats an empty old value the same as
        // a missing one and unsets the variable.
        oldTmp = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", tmp.path().toUtf8());
        // This check runs before the window is built, so a redirect that did not take effect stops
        // the test before anything is written to the shared folder.
        ASSERT_EQ(tempFolder(), tmp.path() + QStringLiteral("/lumo/"));
        window = std::make_unique<frmMain>(context);
        window->show();
        // Mouse clicks and tooltip events need a mapped window, so the test waits until the window
        // is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // The window is closed and destroyed before the variable is restored, so everything it
        // does while shutting down still sees the private folder.
        if (window)
            window->close();
        window.reset();
        if (oldTmp.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", oldTmp);
    }

    // A click on the toolbar button as a person makes it.
    void click(const QString &key)
    {
        QWidget *button = window->ToolBar()->widgetForAction(window->Button(key));
        ASSERT_NE(button, nullptr) << qPrintable(key);
        // The click lands 8 pixels from the left edge. On a button with a menu arrow, this hits
        // the action and not the arrow at the right end.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }

    QString pane() const { return window->Pane()->toPlainText(); }
    void setPane(const QString &text) { window->Pane()->setPlainText(text); }

    // tmp is declared before window, and members are destroyed in reverse order, so the folder
    // outlives the window.
    QTemporaryDir tmp;
    QByteArray oldTmp;
    ProgramContext context{StartupProgram::LumoCode(), QCoreApplication::applicationDirPath()};
    // The tests read its messages list to see which boxes the window raised instead of showing
    // them.
    RecordingDialogs dialogs;
    std::unique_ptr<frmMain> window;
};

// The toolbar as a user meets it: the buttons from left to right, what a
// screen reader calls them, the tooltip that appears over them, whether they
// are pressed and which group they belong to (groups stand apart).
struct SeenButton
{
    QString name;
    QString tooltip;
    bool pressed = false;
    // True when the icon gives a non-null pixmap at the button's own icon size.
    bool picture = false;
    // The geometry in toolbar coordinates; the gap check between groups uses it.
    QRect place;
};

// Hides any visible tip and waits up to 2000 ms for it to go away. It then sends a synthetic
// ToolTip help event at the widget's centre and returns the text that appears, or an empty string.
// If the old tip stays, it returns a marker that matches no expected tooltip.
QString tooltipShownOver(QWidget *widget)
{
    // The tip of the button before fades out; it must not count for this one.
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000))
        return QStringLiteral("<earlier tip stays>");
    const QPoint inside(widget->width() / 2, widget->height() / 2);
    QHelpEvent hover(QEvent::ToolTip, inside, widget->mapToGlobal(inside));
    QApplication::sendEvent(widget, &hover);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

// Only visible tool buttons count, sorted by their x position so the list reads left to right.
// When a button has no accessible interface, its name is empty and it counts as not pressed.
QList<SeenButton> seenToolbar(QToolBar *toolbar)
{
    QList<QToolButton *> buttons;
    for (QToolButton *button : toolbar->findChildren<QToolButton *>()) {
        if (button->isVisible())
            buttons.append(button);
    }
    std::sort(buttons.begin(), buttons.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
    QList<SeenButton> seen;
    for (QToolButton *button : buttons) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        SeenButton b;
        b.name = accessible ? accessible->text(QAccessible::Name) : QString();
        b.pressed = accessible && accessible->state().checked;
        b.tooltip = tooltipShownOver(button);
        b.picture = !button->icon().pixmap(button->iconSize()).isNull();
        b.place = button->geometry();
        seen.append(b);
    }
    return seen;
}

TEST_F(ConverterWindow, ToolbarAsAUserSeesIt)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Lumo toCharCode Converter"));
    struct Expected
    {
        const char *name;
        const char *tooltip;
        bool pressed;
        int group;
    };
    const Expected expected[] = {
        {"New", "New (Strg+N)", false, 1},
        {"Quelle ist Text", "Quelle ist Text (Strg+1)", true, 2},
        {"Quelle Javascript-Code", "Quelle Javascript-Code (Strg+2)", false, 2},
        {"Von String zu Char-Code", "Von String zu Char-Code (Strg+3)", false, 3},
        {"Von Char-Code zu String", "Von Char-Code zu String (Strg+4)", false, 3},
        {"Automatischer Zeilenumbruch", "Automatischer Zeilenumbruch (Strg+5)", true, 4},
        {"Alles in die Zwischenablage kopieren", "Alles in die Zwischenablage kopieren (Strg+Umschalt+C)", false, 5},
        {"Info", "Info (Strg+I)", false, 6},
    };
    const QList<SeenButton> seen = seenToolbar(window->ToolBar());
    // The sizes must match before the loop indexes expected[i] by the same position.
    ASSERT_EQ(seen.size(), qsizetype(std::size(expected)));
    int gapInGroup = 0;
    // It starts at INT_MAX so that the first gap between two groups always sets it.
    int gapBetweenGroups = INT_MAX;
    for (qsizetype i = 0; i < seen.size(); ++i) {
        const Expected &e = expected[i];
        EXPECT_EQ(seen[i].name, QString::fromUtf8(e.name)) << i;
        EXPECT_EQ(seen[i].tooltip, QString::fromUtf8(e.tooltip)) << e.name;
        EXPECT_EQ(seen[i].pressed, e.pressed) << e.name;
        EXPECT_TRUE(seen[i].picture) << e.name;
        if (i > 0) {
            // QRect::right() is left + width - 1, so two touching buttons give a gap of 1. For
            // example, buttons at 0..23 and 24..47 give 24 - 23 = 1. Only a separator or spacing
            // makes the gap larger.
            const int gap = seen[i].place.left() - seen[i - 1].place.right();
            if (e.group == expected[i - 1].group)
                gapInGroup = std::max(gapInGroup, gap);
            else
                gapBetweenGroups = std::min(gapBetweenGroups, gap);
        }
    }
    // The widest gap inside any group must stay below the narrowest gap between groups, or the
    // groups would not stand apart.
    EXPECT_LT(gapInGroup, gapBetweenGroups);
}

TEST_F(ConverterWindow, InfoButtonOffersHelpAndTheUpdateCheckOnItsArrow)
{
    auto *info = qobject_cast<QToolButton *>(window->ToolBar()->widgetForAction(window->Button(QStringLiteral("btnInfo"))));
    ASSERT_NE(info, nullptr);
    QStringList entries;
    // The timer is armed before the click, so it can still run if the click does not return until
    // the menu closes. It polls every 5 ms for the active popup, records the popup's action texts,
    // then closes it and deletes itself.
    QTimer::singleShot(0, [&entries] {
        QTimer *poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll, &entries] {
            QWidget *popup = QApplication::activePopupWidget();
            if (!popup)
                return;
            poll->stop();
            poll->deleteLater();
            for (QAction *action : popup->actions())
                entries << action->text();
            popup->close();
        });
        poll->start(5);
    });
    // The arrow sits at the right end of the button.
    QTest::mouseClick(info, Qt::LeftButton, {}, QPoint(info->width() - 3, info->height() / 2));
    LUMO_WAIT_EQ(entries, QStringList({QStringLiteral("Hilfe"), QStringLiteral("Auf Updates prüfen")}), 5000);
    // Only the menu opened: no information page yet.
    EXPECT_EQ(window->InfoBrowser(), nullptr);
}

TEST_F(ConverterWindow, IconsAreSharpAtHighDensity)
{
    const QIcon icon = window->Button(QStringLiteral("btnToCC"))->icon();
    // The icon is requested at 24×24 logical pixels with a device pixel ratio of 2.0, so a sharp
    // pixmap has 48×48 device pixels.
    const QPixmap twice = icon.pixmap(QSize(24, 24), 2.0);
    EXPECT_EQ(twice.devicePixelRatio(), 2.0);
    EXPECT_EQ(twice.size(), QSize(48, 48));
}

TEST_F(ConverterWindow, EveryButtonAndTheWindowShowItsPicture)
{
    struct Row
    {
        const char *key;
        const char *picture;
    };
    const Row rows[] = {
        {"btnNew", "new"},          {"btnFromTxt", "from-text"},    {"btnFromJs", "from-script"},
        {"btnToCC", "to-codes"},    {"btnToSTR", "to-text"},        {"btnLineBreak", "line-break"},
        {"btnCopyAll", "copy-all"}, {"btnInfo", "info"},            {"mnuUpdate", "download"},
        {"mnuHelp", "help"},
    };
    // Icons are compared by their rendered images at 48×48 device pixels. The menu entries
    // mnuUpdate and mnuHelp are looked up through Button as well.
    auto drawing = [](const QIcon &icon) { return icon.pixmap(QSize(24, 24), 2.0).toImage(); };
    for (const Row &row : rows) {
        QAction *action = window->Button(QString::fromLatin1(row.key));
        ASSERT_NE(action, nullptr) << row.key;
        EXPECT_EQ(drawing(action->icon()), drawing(Icons::Icon(QString::fromLatin1(row.picture)))) << row.key;
    }
    EXPECT_EQ(drawing(window->windowIcon()), drawing(Icons::Icon(QStringLiteral("to-codes"))));
}

struct ModeCase
{
    const char *name;
    std::vector<const char *> keys;
    const char *before;
    const char *after;
};

// Lets gtest print a failing parameter by its case name instead of its raw bytes.
void PrintTo(const ModeCase &c, std::ostream *os)
{
    *os << c.name;
}

class ConverterModes : public ConverterWindow, public ::testing::WithParamInterface<ModeCase>
{
};

TEST_P(ConverterModes, ButtonsConvertThePane)
{
    const ModeCase &c = GetParam();
    // The text goes straight into the pane; then the buttons are clicked in the listed order.
    setPane(QString::fromUtf8(c.before));
    for (const char *key : c.keys)
        click(QString::fromLatin1(key));
    EXPECT_EQ(pane(), QString::fromUtf8(c.after));
    // A conversion that succeeds must not raise any message box.
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Each case's name becomes its test name, so names must be unique and valid identifiers. For
// example, "Hi" becomes "&#72;&#105;". A lone "\n" comes out as the two codes &#13;&#10;. An
// existing "&amp;" is kept as it is. In script mode, only the text inside quotes is converted.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ConverterModes,
    ::testing::Values(
        ModeCase{"TextToCodes", {"btnToCC"}, "Hi", "&#72;&#105;"},
        ModeCase{"CodesToText", {"btnToSTR"}, "&#72;&#105;", "Hi"},
        ModeCase{"RoundTrip", {"btnToCC", "btnToSTR"}, "Grüße\nan alle", "Grüße\nan alle"},
        ModeCase{"LineEndsAsCrLf", {"btnToCC"}, "a\nb", "&#97;&#13;&#10;&#98;"},
        ModeCase{"NoBreakSpace", {"btnToCC"}, "a\u00a0b", "&#97;&#160;&#98;"},
        ModeCase{"SpacesAndSeparatorsRoundTrip", {"btnToSTR", "btnToCC"}, "&#160;&#8232;&#32;", "&#160;&#8232;&#32;"},
        ModeCase{"KeepsReferences", {"btnToCC"}, "AT&amp;T", "&#65;&#84;&amp;&#84;"},
        ModeCase{"ScriptMode", {"btnFromJs", "btnToCC"}, "alert(\"Hi\");", "alert(\"&#72;&#105;\");"},
        ModeCase{"ScriptModeEscape", {"btnFromJs", "btnToCC"}, "x='a\\'b';", "x='&#97;\\'&#98;';"},
        ModeCase{"BackToTextMode", {"btnFromJs", "btnFromTxt", "btnToCC"}, "'a'", "&#39;&#97;&#39;"},
        ModeCase{"ModeAfterConversionChangesNothing", {"btnFromJs", "btnToCC", "btnFromTxt"}, "f('Hi');",
                 "f('&#72;&#105;');"},
        ModeCase{"ModeSwitchKeepsPane", {"btnFromJs", "btnFromTxt"}, "alert(\"Hi\");", "alert(\"Hi\");"},
        ModeCase{"EmptyPaneToCodes", {"btnToCC"}, "", ""},
        ModeCase{"EmptyPaneToText", {"btnToSTR"}, "", ""},
        ModeCase{"New", {"btnNew"}, "some text", ""}),
    [](const ::testing::TestParamInfo<ModeCase> &info) { return std::string(info.param.name); });

TEST_F(ConverterWindow, GroupsKeepExactlyOneButtonPressed)
{
    QAction *fromTxt = window->Button(QStringLiteral("btnFromTxt"));
    QAction *fromJs = window->Button(QStringLiteral("btnFromJs"));
    QAction *toCC = window->Button(QStringLiteral("btnToCC"));
    QAction *toSTR = window->Button(QStringLiteral("btnToSTR"));
    click(QStringLiteral("btnFromJs"));
    EXPECT_TRUE(fromJs->isChecked());
    EXPECT_FALSE(fromTxt->isChecked());
    EXPECT_TRUE(window->SourceIsScript());
    // Clicking the pressed button of a group again leaves it pressed, so each group always keeps
    // one button down.
    click(QStringLiteral("btnFromJs"));
    EXPECT_TRUE(fromJs->isChecked());
    EXPECT_TRUE(window->SourceIsScript());
    click(QStringLiteral("btnFromTxt"));
    EXPECT_FALSE(window->SourceIsScript());
    click(QStringLiteral("btnToSTR"));
    EXPECT_TRUE(toSTR->isChecked());
    EXPECT_FALSE(toCC->isChecked());
    click(QStringLiteral("btnToCC"));
    click(QStringLiteral("btnToCC"));
    EXPECT_TRUE(toCC->isChecked());
    EXPECT_FALSE(toSTR->isChecked());
}

TEST_F(ConverterWindow, LineBreakButtonSwitchesWrapping)
{
    // Wrapping at the widget width is the starting state, and the line-break button starts out
    // pressed.
    EXPECT_EQ(window->Pane()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    click(QStringLiteral("btnLineBreak"));
    EXPECT_FALSE(window->Button(QStringLiteral("btnLineBreak"))->isChecked());
    EXPECT_EQ(window->Pane()->lineWrapMode(), QPlainTextEdit::NoWrap);
    click(QStringLiteral("btnLineBreak"));
    EXPECT_EQ(window->Pane()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

TEST_F(ConverterWindow, LongReferenceRunsWrapAnywhere)
{
    const auto mode = [&] { return window->Pane()->wordWrapMode(); };
    setPane(QStringLiteral("Ein Satz mit W\u00f6rtern, der lang genug ist. ").repeated(40));
    // Plain prose wraps at word boundaries. After conversion the pane holds long unbroken runs of
    // references, and the mode changes to wrap anywhere.
    EXPECT_EQ(mode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    click(QStringLiteral("btnToCC"));
    EXPECT_EQ(mode(), QTextOption::WrapAnywhere);
    click(QStringLiteral("btnToSTR"));
    EXPECT_EQ(mode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The mode follows the pane's content and not only the buttons: undo and paste also bring back
    // wrapping anywhere.
    window->Pane()->undo();
    EXPECT_EQ(mode(), QTextOption::WrapAnywhere);
    click(QStringLiteral("btnNew"));
    QGuiApplication::clipboard()->setText(QStringLiteral("&#65;").repeated(1000));
    window->Pane()->paste();
    EXPECT_EQ(mode(), QTextOption::WrapAnywhere);
}

TEST_F(ConverterWindow, CopyAllPutsThePaneOnTheClipboard)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    setPane(QStringLiteral("Zeile 1\nZeile &#196;"));
    click(QStringLiteral("btnCopyAll"));
    EXPECT_EQ(clipboard->text(), QStringLiteral("Zeile 1\nZeile &#196;"));
    setPane(QStringLiteral("a\u00a0b\u2028c"));
    click(QStringLiteral("btnCopyAll"));
    // The clipboard must get the no-break space and the line separator U+2028 unchanged.
    EXPECT_EQ(clipboard->text(), QStringLiteral("a\u00a0b\u2028c"));
    click(QStringLiteral("btnNew"));
    click(QStringLiteral("btnCopyAll"));
    // After New, the pane is empty and Copy All puts an empty text on the clipboard.
    EXPECT_EQ(clipboard->text(), QString());
}

TEST_F(ConverterWindow, FailedConversionShowsTheErrorBoxAndKeepsThePane)
{
    const QString text = QStringLiteral("vorher &#9999999; nachher");
    setPane(text);
    // The reference &#9999999; cannot be turned into a character, so the conversion fails.
    click(QStringLiteral("btnToSTR"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    const auto &box = dialogs.messages[0];
    EXPECT_EQ(box.title, QStringLiteral("Fehler..."));
    EXPECT_EQ(box.icon, UserDialogs::Icon::Critical);
    EXPECT_EQ(box.buttons, UserDialogs::Buttons::Ok);
    // The box text begins with the error number and description, joined by CR LF, and ends with
    // the source line checked below.
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Error: 5\r\nDescription: "))) << qPrintable(box.text);
    EXPECT_TRUE(box.text.endsWith(QStringLiteral("\r\n frmMain.tb_ButtonClick.0"))) << qPrintable(box.text);
    // The pane keeps the text it had before the conversion failed.
    EXPECT_EQ(pane(), text);
}

TEST_F(ConverterWindow, ConversionCanBeUndone)
{
    setPane(QStringLiteral("Hi"));
    click(QStringLiteral("btnToCC"));
    ASSERT_EQ(pane(), QStringLiteral("&#72;&#105;"));
    // One undo step brings back the text from before the conversion.
    window->Pane()->undo();
    EXPECT_EQ(pane(), QStringLiteral("Hi"));
}

TEST_F(ConverterWindow, UpdateEntryChecksAgainstTheServer)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.Start());
    // LUMO_UPDATE_URL points the update check at the local server for this test only.
    qputenv("LUMO_UPDATE_URL", server.BaseAddress().toUtf8());
    // This test program carries the build's version note, like LumoCode.
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // The answer gives one "name:version" line per program. The newer version listed for LumoCalc
    // must not make this program report an update.
    server.SetAnswer(200, "LumoCalc:99.0.0.0\r\n" + exe.toUtf8() + ":1.0.0.0\r\n");

    // By its keys, with the focus in the pane as it is after the start.
    window->activateWindow();
    // The shortcut is sent to the pane, so the pane must hold the focus first, as it does after
    // start-up.
    window->Pane()->setFocus();
    LUMO_WAIT_UNTIL(QApplication::focusWidget() == window->Pane(), 5000);
    QTest::keySequence(window->Pane(), window->Keys(QStringLiteral("mnuUpdate")));
    ASSERT_NE(window->Update(), nullptr);
    LUMO_WAIT_UNTIL(!window->Update()->IsRunning(), 15000);
    // The variable is cleared before the assertions below, so a failure among them leaves no
    // redirect behind for later tests.
    qunsetenv("LUMO_UPDATE_URL");

    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("LumoCode: Auf Update prüfen..."));
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("LumoCode ist aktuell!"));
}

TEST_F(ConverterWindow, ShrinkingKeepsToolbarAbovePane)
{
    // processEvents lets the layout apply the minimum size before the geometries are read.
    window->resize(window->minimumSize());
    QCoreApplication::processEvents();
    const QRect bar = window->ToolBar()->geometry();
    const QRect paneRect = window->Pane()->geometry();
    EXPECT_EQ(bar.top(), 0);
    EXPECT_GE(paneRect.top(), bar.bottom());
    EXPECT_GT(paneRect.height(), 0);
    // Even at the minimum size, the pane must keep a positive height and the full window width
    // below the toolbar.
    EXPECT_EQ(paneRect.width(), window->width());
}

}

} // namespace lumo
