/*
 * Drives the LumoCode main window's info button and checks the information page that the
 * separately built LumoBrowser program shows. Each test gets a fresh frmMain whose runtime folder
 * is a new temporary directory. LUMO_BROWSER_PROGRAM names the browser binary, so a test can point
 * it elsewhere to provoke the error box. showInfo clicks the button and waits for BrowserClient's
 * LoadFinished, after which the tests read the browser's reported state and process id. Other
 * tests check cleanup when the window closes.
 */
#include "preview/client/BrowserClient.h"
#include "ProcessWatch.h"
#include "RecordingDialogs.h"
#include "TestPaths.h"

#include "gui/ProgramContext.h"
#include "windows/code/frmMain.h"
#include "platform/modRC5.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QUrl>
#include <gtest/gtest.h>

namespace lumo {

// The converter's information page, shown by the browser program of the
// build.
namespace {

class ConverterInfo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // Keeps the caller's value so TearDown can restore it, or unset it if there was none,
        // after the test is done with its own folder.
        oldTmp = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", tmp.path().toUtf8());
        qputenv("LUMO_BROWSER_PROGRAM", LUMO_TEST_BIN_DIR "LumoBrowser");
        window = std::make_unique<frmMain>(context);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // Destroys the window before restoring the environment, so that any cleanup it does on
        // destruction still sees this test's folder.
        window.reset();
        if (oldTmp.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", oldTmp);
    }

    QString tempFolder() const { return RC5().FSO()->GetTmpPath(); }
    QString infoPath() const { return tempFolder() + frmMain::InfoFileName(); }

    void click(const QString &key)
    {
        // Clicks 8 pixels from the left edge and half-way down, a spot inside the button's visible
        // area.
        QWidget *button = window->ToolBar()->widgetForAction(window->Button(key));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }

    // Clicks the info button and waits for the page in the browser.
    void showInfo()
    {
        // If a browser client already exists, the spy must be attached before the click, or a fast
        // reload could signal before anyone listens. On a first click the client only exists
        // afterwards, so the spy is created after the click.
        std::optional<QSignalSpy> loaded;
        if (window->InfoBrowser())
            loaded.emplace(window->InfoBrowser(), &BrowserClient::LoadFinished);
        click(QStringLiteral("btnInfo"));
        ASSERT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.value(0).text);
        ASSERT_NE(window->InfoBrowser(), nullptr);
        if (!loaded)
            loaded.emplace(window->InfoBrowser(), &BrowserClient::LoadFinished);
        // Allows up to 60 seconds because the first click has to start the browser process. The
        // signal's first argument is the success flag.
        ASSERT_TRUE(loaded->wait(60000));
        EXPECT_TRUE(loaded->first().at(0).toBool());
        EXPECT_EQ(loaded->first().at(1).toString(), QStringLiteral("LumoCode"));
    }

    QTemporaryDir tmp;
    QByteArray oldTmp;
    ProgramContext context{StartupProgram::LumoCode(), QCoreApplication::applicationDirPath()};
    RecordingDialogs dialogs;
    std::unique_ptr<frmMain> window;
};

TEST_F(ConverterInfo, StartingStartsNoBrowser)
{
    QCoreApplication::processEvents();
    EXPECT_EQ(window->InfoBrowser(), nullptr);
}

TEST_F(ConverterInfo, InfoShowsThePageInOneBrowserWindowAndReusesIt)
{
    showInfo();
    BrowserClient *browser = window->InfoBrowser();
    const qint64 pid = browser->ProcessId();
    auto state = browser->State();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->windows, 1);
    EXPECT_EQ(state->title, QStringLiteral("LumoCode - Info"));
    EXPECT_EQ(state->address, QUrl::fromLocalFile(infoPath()));
    // The window's size, as far as the screen has room for it.
    EXPECT_EQ(state->geometry.size(), window->size().boundedTo(window->screen()->availableGeometry().size()));
    EXPECT_TRUE(state->visible);

    QFile page(infoPath());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!doctype html>\r\n")));
    EXPECT_TRUE(html.contains(QStringLiteral("Konvertiert Text in JavaScript CharCode und zurück")));

    // A second click must reuse the same client and process, keep one window, and bring it back
    // unminimised.
    showInfo();
    EXPECT_EQ(window->InfoBrowser(), browser);
    EXPECT_EQ(browser->ProcessId(), pid);
    state = browser->State();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->processId, pid);
    EXPECT_EQ(state->windows, 1);
    EXPECT_FALSE(state->minimized);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ConverterInfo, ClosingRemovesTheInfoFilesAndEndsTheBrowser)
{
    // One extra file starts like this program's info file and must be removed on close. The other
    // belongs to a different program's name and must survive, so the test deletes it itself at the
    // end.
    const QString extra = tempFolder() + QStringLiteral("lumocode_info_old.txt");
    const QString other = tempFolder() + QStringLiteral("lumocalc_info.html");
    for (const QString &path : {extra, other}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    showInfo();
    const qint64 pid = window->InfoBrowser()->ProcessId();
    ASSERT_TRUE(ProcessRuns(pid));
    window->close();
    EXPECT_FALSE(QFile::exists(infoPath()));
    EXPECT_FALSE(QFile::exists(extra));
    EXPECT_TRUE(QFile::exists(other));
    EXPECT_EQ(window->InfoBrowser(), nullptr);
    // Closing must also end the browser process within 15 seconds.
    EXPECT_TRUE(WaitForProcessEnd(pid, 15000));
    QFile::remove(other);
}

TEST_F(ConverterInfo, MissingBrowserProgramShowsTheErrorBox)
{
    // Points at a name in the still-empty temporary directory, so the program cannot be found. The
    // right path is restored straight away, before the assertions can return early.
    qputenv("LUMO_BROWSER_PROGRAM", tmp.filePath(QStringLiteral("LumoBrowser")).toUtf8());
    click(QStringLiteral("btnInfo"));
    qputenv("LUMO_BROWSER_PROGRAM", LUMO_TEST_BIN_DIR "LumoBrowser");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Fehler..."));
    // The message text must start with the error number and contain the chain of procedures the
    // error passed through, separated by CRLF.
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("Error: 53\r\n"))) << qPrintable(dialogs.messages[0].text);
    EXPECT_TRUE(dialogs.messages[0].text.contains(
        QStringLiteral(" BrowserClient.Show.0\r\n ShowInfoDialog.0\r\n frmMain.tb_ButtonClick.0")))
        << qPrintable(dialogs.messages[0].text);
}

}

} // namespace lumo
