#include "LocalHttpServer.h"
#include "RecordingDialogs.h"

#include "cUpdate.h"
#include "cwBrowser.h"
#include "fBrowser.h"
#include "frmMain.h"
#include "ProgramContext.h"
#include "modRC5.h"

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
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

QString tempFolder()
{
    return RC5().FSO()->GetTmpPath();
}

QString infoPath()
{
    return tempFolder() + frmMain::InfoFileName();
}

// Processes started by this test process (the web engine's helpers).
int childProcesses()
{
    int count = 0;
    const QString self = QString::number(getpid());
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // pid (comm) state ppid ...
        const QList<QByteArray> rest = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (rest.size() > 1 && rest[1] == self.toLatin1())
            ++count;
    }
    return count;
}

class ConverterWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A private folder of its own, so that parallel tests do not share
        // the information page file.
        ASSERT_TRUE(tmp.isValid());
        oldTmp = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", tmp.path().toUtf8());
        ASSERT_EQ(tempFolder(), tmp.path() + QStringLiteral("/lumo/"));
        window = std::make_unique<frmMain>(context);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        if (window)
            window->close();
        window.reset();
        delete fBrowser::Find();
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
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }

    QString pane() const { return window->Pane()->toPlainText(); }
    void setPane(const QString &text) { window->Pane()->setPlainText(text); }

    QTemporaryDir tmp;
    QByteArray oldTmp;
    ProgramContext context{StartupProgram::LumoCode(), QCoreApplication::applicationDirPath()};
    RecordingDialogs dialogs;
    std::unique_ptr<frmMain> window;
};

TEST_F(ConverterWindow, ToolbarHasTheButtonsInOrder)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Lumo toCharCode Converter"));
    struct Button
    {
        const char *key;
        const char *tooltip;
        bool checkable;
        bool checked;
    };
    const Button expected[] = {
        {"btnNew", "New", false, false},
        {nullptr, nullptr, false, false},
        {"btnFromTxt", "Quelle ist Text", true, true},
        {"btnFromJs", "Quelle Javascript-Code", true, false},
        {nullptr, nullptr, false, false},
        {"btnToCC", "Von String zu Char-Code", true, false},
        {"btnToSTR", "Von Char-Code zu String", true, false},
        {nullptr, nullptr, false, false},
        {"btnLineBreak", "Automatischer Zeilenumbruch", true, true},
        {nullptr, nullptr, false, false},
        {"btnCopyAll", "Alles in die Zwischenablage kopieren", false, false},
        {nullptr, nullptr, false, false},
        {"btnInfo", "", false, false},
    };
    const QList<QAction *> actions = window->ToolBar()->actions();
    ASSERT_EQ(actions.size(), int(std::size(expected)));
    for (int i = 0; i < actions.size(); ++i) {
        const Button &b = expected[i];
        if (!b.key) {
            EXPECT_TRUE(actions[i]->isSeparator()) << i;
            continue;
        }
        EXPECT_EQ(actions[i]->objectName(), QString::fromLatin1(b.key));
        EXPECT_EQ(actions[i]->toolTip(), QString::fromLatin1(b.tooltip)) << b.key;
        EXPECT_EQ(actions[i]->isCheckable(), b.checkable) << b.key;
        EXPECT_EQ(actions[i]->isChecked(), b.checked) << b.key;
        EXPECT_FALSE(actions[i]->icon().pixmap(24, 24).isNull()) << b.key;
    }
    QAction *info = window->Button(QStringLiteral("btnInfo"));
    ASSERT_NE(info->menu(), nullptr);
    ASSERT_EQ(info->menu()->actions().size(), 1);
    EXPECT_EQ(info->menu()->actions()[0]->objectName(), QStringLiteral("mnuUpdate"));
    EXPECT_EQ(info->menu()->actions()[0]->text(), QStringLiteral("Auf Updates prüfen"));
    auto *infoButton = qobject_cast<QToolButton *>(window->ToolBar()->widgetForAction(info));
    ASSERT_NE(infoButton, nullptr);
    EXPECT_EQ(infoButton->popupMode(), QToolButton::MenuButtonPopup);
}

TEST_F(ConverterWindow, IconsAreSharpAtHighDensity)
{
    const QIcon icon = window->Button(QStringLiteral("btnToCC"))->icon();
    const QPixmap twice = icon.pixmap(QSize(24, 24), 2.0);
    EXPECT_EQ(twice.devicePixelRatio(), 2.0);
    EXPECT_EQ(twice.size(), QSize(48, 48));
}

struct ModeCase
{
    const char *name;
    std::vector<const char *> keys;
    const char *before;
    const char *after;
};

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
    setPane(QString::fromUtf8(c.before));
    for (const char *key : c.keys)
        click(QString::fromLatin1(key));
    EXPECT_EQ(pane(), QString::fromUtf8(c.after));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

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
    EXPECT_EQ(mode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    click(QStringLiteral("btnToCC"));
    EXPECT_EQ(mode(), QTextOption::WrapAnywhere);
    click(QStringLiteral("btnToSTR"));
    EXPECT_EQ(mode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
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
    EXPECT_EQ(clipboard->text(), QStringLiteral("a\u00a0b\u2028c"));
    click(QStringLiteral("btnNew"));
    click(QStringLiteral("btnCopyAll"));
    EXPECT_EQ(clipboard->text(), QString());
}

TEST_F(ConverterWindow, FailedConversionShowsTheErrorBoxAndKeepsThePane)
{
    const QString text = QStringLiteral("vorher &#9999999; nachher");
    setPane(text);
    click(QStringLiteral("btnToSTR"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    const auto &box = dialogs.messages[0];
    EXPECT_EQ(box.title, QStringLiteral("Fehler..."));
    EXPECT_EQ(box.icon, UserDialogs::Icon::Critical);
    EXPECT_EQ(box.buttons, UserDialogs::Buttons::Ok);
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Error: 5\r\nDescription: "))) << qPrintable(box.text);
    EXPECT_TRUE(box.text.endsWith(QStringLiteral("\r\n frmMain.tb_ButtonClick.0"))) << qPrintable(box.text);
    EXPECT_EQ(pane(), text);
}

TEST_F(ConverterWindow, ConversionCanBeUndone)
{
    setPane(QStringLiteral("Hi"));
    click(QStringLiteral("btnToCC"));
    ASSERT_EQ(pane(), QStringLiteral("&#72;&#105;"));
    window->Pane()->undo();
    EXPECT_EQ(pane(), QStringLiteral("Hi"));
}

TEST_F(ConverterWindow, StartingDoesNotStartTheWebEngine)
{
    if (cwBrowser::EngineStarted())
        GTEST_SKIP() << "an earlier test of this process started the engine";
    QCoreApplication::processEvents();
    EXPECT_EQ(fBrowser::Find(), nullptr);
    EXPECT_EQ(childProcesses(), 0);
}

TEST_F(ConverterWindow, InfoOpensOneBrowserWindowAndReusesIt)
{
    QFile::remove(infoPath());
    click(QStringLiteral("btnInfo"));
    ASSERT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.value(0).text);
    fBrowser *browser = fBrowser::Find();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(browser->windowTitle(), QStringLiteral("LumoCode - Info"));
    EXPECT_EQ(browser->size(), window->size());
    EXPECT_EQ(browser->Browser()->CurrentAddress(), QUrl::fromLocalFile(infoPath()));
    ASSERT_TRUE(QFile::exists(infoPath()));
    QFile page(infoPath());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!doctype html>\r\n")));
    EXPECT_TRUE(html.contains(QStringLiteral("<title>LumoCode</title>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Konvertiert Text in JavaScript CharCode und zurück")));

    if (cwBrowser::EngineAvailable()) {
        QSignalSpy loaded(browser->Browser(), &cwBrowser::LoadFinished);
        ASSERT_TRUE(loaded.wait(30000));
        EXPECT_TRUE(loaded.first().first().toBool());
        EXPECT_EQ(browser->Browser()->PageTitle(), QStringLiteral("LumoCode"));
        EXPECT_EQ(browser->Browser()->findChild<QWidget *>()->contextMenuPolicy(), Qt::NoContextMenu);
    }

    browser->showMinimized();
    QCoreApplication::processEvents();
    click(QStringLiteral("btnInfo"));
    EXPECT_EQ(fBrowser::Find(), browser);
    int browsers = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        browsers += w->objectName() == u"fBrowser" ? 1 : 0;
    EXPECT_EQ(browsers, 1);
    EXPECT_FALSE(browser->isMinimized());
    EXPECT_TRUE(browser->isVisible());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ConverterWindow, ClosingRemovesTheInfoFilesAndTheBrowser)
{
    const QString extra = tempFolder() + QStringLiteral("lumocode_info_old.txt");
    const QString other = tempFolder() + QStringLiteral("lumocalc_info.html");
    for (const QString &path : {extra, other}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    click(QStringLiteral("btnInfo"));
    ASSERT_TRUE(QFile::exists(infoPath()));
    ASSERT_NE(fBrowser::Find(), nullptr);
    window->close();
    EXPECT_FALSE(QFile::exists(infoPath()));
    EXPECT_FALSE(QFile::exists(extra));
    EXPECT_TRUE(QFile::exists(other));
    EXPECT_EQ(fBrowser::Find(), nullptr);
    QFile::remove(other);
}

TEST_F(ConverterWindow, UpdateEntryChecksAgainstTheServer)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.Start());
    qputenv("LUMO_UPDATE_URL", server.BaseAddress().toUtf8());
    // This test program carries the build's version note, like LumoCode.
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    server.SetAnswer(200, "LumoCalc:99.0.0.0\r\n" + exe.toUtf8() + ":1.0.0.0\r\n");

    window->Button(QStringLiteral("mnuUpdate"))->trigger();
    ASSERT_NE(window->Update(), nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!window->Update()->IsRunning(), 15000);
    qunsetenv("LUMO_UPDATE_URL");

    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("LumoCode: Auf Update prüfen..."));
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("LumoCode ist aktuell!"));
}

TEST_F(ConverterWindow, ShrinkingKeepsToolbarAbovePane)
{
    window->resize(window->minimumSize());
    QCoreApplication::processEvents();
    const QRect bar = window->ToolBar()->geometry();
    const QRect paneRect = window->Pane()->geometry();
    EXPECT_EQ(bar.top(), 0);
    EXPECT_GE(paneRect.top(), bar.bottom());
    EXPECT_GT(paneRect.height(), 0);
    EXPECT_EQ(paneRect.width(), window->width());
}

}
