/*
 * Runs the build's browser program as its own process through BrowserClient and checks that
 * process's life: successive pages share one window of one process, keys reach the page, Close
 * ends it and the next Show starts another, a killed browser is started again, it ends with a
 * killed caller or a destroyed client, and a missing program raises FileNotFound. Pages are small
 * HTML files in a temporary folder, and showAndWait waits for LoadFinished before a test reads
 * State.
 */
#include "preview/client/BrowserClient.h"
#include "platform/LumoError.h"
#include "ProcessWatch.h"
#include "TestPaths.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <signal.h>

namespace lumo {

// The browser program of the build, started and driven by BrowserClient as
// the programs do, on the offscreen platform.
namespace {

// Page waits include starting the browser process when none runs, hence the long limit.
constexpr int PageTimeoutMs = 60000;

class BrowserProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // SetUp runs before every test, so the path set by AMissingProgramIsAnError does not carry
        // over to the next one.
        qputenv("LUMO_BROWSER_PROGRAM", LUMO_TEST_BIN_DIR "LumoBrowser");
    }

    QString page(const QString &name, const QString &title)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The autofocus input gives the focus test something in the page to hold the keyboard; the
        // title is inserted as it is, so callers pass plain titles.
        file.write(QStringLiteral("<!doctype html><html><head><title>%1</title></head>"
                                  "<body><input autofocus></body></html>").arg(title).toUtf8());
        // A file URL, so the address the client reports can be compared with QUrl of it.
        return QUrl::fromLocalFile(path).toString();
    }

    // Shows a page and waits until it has been loaded.
    void showAndWait(BrowserClient &client, const QString &address, const QString &title,
                     const QString &pageTitle, const QRect &placement = {})
    {
        // The spy exists before Show is called, so a load reported during the call is not missed.
        QSignalSpy loaded(&client, &BrowserClient::LoadFinished);
        client.Show(address, title, placement);
        ASSERT_TRUE(loaded.wait(PageTimeoutMs)) << qPrintable(title);
        // LoadFinished carries a success flag and the page's own title, which differs from the
        // window title passed to Show.
        EXPECT_TRUE(loaded.first().at(0).toBool());
        EXPECT_EQ(loaded.first().at(1).toString(), pageTitle);
    }

    QTemporaryDir dir;
};

TEST_F(BrowserProgram, ShowsPagesInOneWindowOfOneProcess)
{
    BrowserClient client;
    EXPECT_FALSE(client.IsRunning());
    const QString first = page(QStringLiteral("eins.html"), QStringLiteral("Seite eins"));
    const QString second = page(QStringLiteral("zwei.html"), QStringLiteral("Seite zwei"));

    showAndWait(client, first, QStringLiteral("LumoCode - Info"), QStringLiteral("Seite eins"),
                QRect(120, 80, 640, 480));
    // The first Show started the process; its id is kept to prove that the second page uses the
    // same one.
    const qint64 pid = client.ProcessId();
    ASSERT_TRUE(ProcessRuns(pid));
    auto state = client.State();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->processId, pid);
    EXPECT_EQ(state->windows, 1);
    EXPECT_EQ(state->title, QStringLiteral("LumoCode - Info"));
    EXPECT_EQ(state->address, QUrl(first));
    EXPECT_TRUE(state->visible);
    EXPECT_FALSE(state->minimized);
    EXPECT_EQ(state->geometry.size(), QSize(640, 480));

    showAndWait(client, second, QStringLiteral("Zweiter Titel"), QStringLiteral("Seite zwei"),
                QRect(0, 0, 300, 200));
    EXPECT_EQ(client.ProcessId(), pid);
    state = client.State();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->processId, pid);
    EXPECT_EQ(state->windows, 1);
    EXPECT_EQ(state->title, QStringLiteral("Zweiter Titel"));
    EXPECT_EQ(state->address, QUrl(second));
    EXPECT_EQ(state->pageTitle, QStringLiteral("Seite zwei"));
    // The placement is for a new window only.
    EXPECT_EQ(state->geometry.size(), QSize(640, 480));
}

TEST_F(BrowserProgram, KeysGoToThePage)
{
    BrowserClient client;
    showAndWait(client, page(QStringLiteral("fokus.html"), QStringLiteral("Fokus")), QStringLiteral("Fokus"),
                QStringLiteral("Fokus"));
    bool focused = false;
    // Focus can arrive after the load, so State is polled up to 50 times with 100 ms pauses, about
    // 5 seconds.
    for (int i = 0; i < 50 && !focused; ++i) {
        const auto state = client.State();
        ASSERT_TRUE(state);
        focused = state->pageHasFocus;
        if (!focused)
            QTest::qWait(100);
    }
    EXPECT_TRUE(focused);
}

TEST_F(BrowserProgram, CloseEndsTheProgramAndTheNextShowStartsAnother)
{
    BrowserClient client;
    QSignalSpy closed(&client, &BrowserClient::Closed);
    const QString address = page(QStringLiteral("a.html"), QStringLiteral("A"));
    showAndWait(client, address, QStringLiteral("A"), QStringLiteral("A"));
    const qint64 first = client.ProcessId();

    client.Close();
    // Closed is counted right after Close without any wait, so Close emits it before returning.
    EXPECT_EQ(closed.size(), 1);
    EXPECT_FALSE(client.IsRunning());
    EXPECT_FALSE(client.State());
    EXPECT_TRUE(WaitForProcessEnd(first, 15000));

    // The window title is new while the page is the same file, so the page title stays A.
    showAndWait(client, address, QStringLiteral("B"), QStringLiteral("A"));
    EXPECT_NE(client.ProcessId(), first);
    const auto state = client.State();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->title, QStringLiteral("B"));
    EXPECT_EQ(state->windows, 1);
}

TEST_F(BrowserProgram, ABrowserThatDiedIsStartedAgain)
{
    BrowserClient client;
    QSignalSpy closed(&client, &BrowserClient::Closed);
    const QString address = page(QStringLiteral("a.html"), QStringLiteral("A"));
    showAndWait(client, address, QStringLiteral("A"), QStringLiteral("A"));
    const qint64 first = client.ProcessId();
    // SIGKILL gives the browser no chance to clean up; the client must notice the lost process by
    // itself and emit Closed.
    ASSERT_EQ(::kill(pid_t(first), SIGKILL), 0);
    ASSERT_TRUE(closed.wait(15000));
    EXPECT_FALSE(client.IsRunning());

    showAndWait(client, address, QStringLiteral("Wieder da"), QStringLiteral("A"));
    EXPECT_NE(client.ProcessId(), first);
    EXPECT_TRUE(ProcessRuns(client.ProcessId()));
}

TEST_F(BrowserProgram, EndsWhenItsCallerEnds)
{
    // A caller that shows a page and then is killed without any clean-up.
    QProcess caller;
    caller.start(QStringLiteral(LUMO_TEST_BROWSER_CALLER),
                 {page(QStringLiteral("a.html"), QStringLiteral("A"))});
    // The caller kills itself with SIGKILL after printing the browser's id, so it must end as a
    // crash.
    ASSERT_TRUE(caller.waitForFinished(PageTimeoutMs));
    EXPECT_EQ(caller.exitStatus(), QProcess::CrashExit);
    bool ok = false;
    const qint64 browser = caller.readAllStandardOutput().trimmed().toLongLong(&ok);
    ASSERT_TRUE(ok) << caller.readAllStandardError().toStdString();
    EXPECT_TRUE(WaitForProcessEnd(browser, 15000));
}

TEST_F(BrowserProgram, DestroyingTheClientEndsTheProgram)
{
    qint64 pid = 0;
    {
        BrowserClient client;
        showAndWait(client, page(QStringLiteral("a.html"), QStringLiteral("A")), QStringLiteral("A"),
                    QStringLiteral("A"));
        pid = client.ProcessId();
    }
    // Leaving the block destroyed the client, which must have ended the browser process.
    EXPECT_TRUE(WaitForProcessEnd(pid, 15000));
}

TEST_F(BrowserProgram, AMissingProgramIsAnError)
{
    // A path in the empty temporary folder names no file.
    qputenv("LUMO_BROWSER_PROGRAM", dir.filePath(QStringLiteral("LumoBrowser")).toUtf8());
    BrowserClient client;
    try {
        client.Show(QStringLiteral("about:blank"), QStringLiteral("x"));
        FAIL() << "no error";
    } catch (const LumoError &e) {
        EXPECT_EQ(e.number(), LumoErrors::FileNotFound);
        // The error's source ends with a line naming BrowserClient.Show.
        EXPECT_TRUE(e.source().endsWith(QStringLiteral("\r\n BrowserClient.Show.0"))) << qPrintable(e.source());
    }
    EXPECT_FALSE(client.IsRunning());
}

}

} // namespace lumo
