/*
 * Tests the browser host's window handling inside this process: each test joins a BrowserHost and
 * a BrowserChannel, which stands for the calling program, through a socket pair and sends Show
 * messages over it. The show helper waits until the host's window carries the asked title, so
 * every step starts from a settled window. The tests cover a minimised window brought back, a
 * closed window replaced, the closing and help keys, and the window closing when the program's end
 * goes away.
 */
#include "preview/client/BrowserChannel.h"
#include "preview/browser/BrowserHost.h"
#include "preview/browser/cwBrowser.h"
#include "preview/browser/fBrowser.h"
#include "WaitUntil.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>
#include <sys/socket.h>

namespace lumo {

// The browser program's host inside this process, driven over a real local
// connection, so that its window can be handled as a person would.
namespace {

class BrowserHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        int ends[2];
        // A connected Unix stream pair needs no listening address; ends[0] belongs to the host,
        // ends[1] to the program side.
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        host = std::make_unique<BrowserHost>(ends[0]);
        program = std::make_unique<BrowserChannel>(ends[1]);
    }

    void show(const QString &title, const QString &address = QStringLiteral("about:blank"))
    {
        program->Send(QStringLiteral("Show"), {{QStringLiteral("address"), address},
                                               {QStringLiteral("title"), title}});
        // Waiting on the title, not just on a window, makes a second Show count as handled only
        // once it has changed the existing window.
        LUMO_WAIT_UNTIL(host->Window() && host->Window()->windowTitle() == title, 5000);
    }

    std::unique_ptr<BrowserHost> host;
    std::unique_ptr<BrowserChannel> program;
};

TEST_F(BrowserHostTest, MinimisedWindowComesBackToTheFront)
{
    show(QStringLiteral("Erste"));
    fBrowser *window = host->Window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->showMinimized();
    // Lets the minimise take effect before it is checked.
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->isMinimized());

    show(QStringLiteral("Zweite"));
    // The second Show must reuse and restore the same window, not open another one.
    EXPECT_EQ(host->Window(), window);
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

TEST_F(BrowserHostTest, ClosedWindowIsReplacedByANewOne)
{
    show(QStringLiteral("Erste"));
    // QPointer turns null when the window is deleted, so closing must destroy the window, not
    // merely hide it.
    QPointer<fBrowser> first = host->Window();
    first->close();
    LUMO_WAIT_UNTIL(first.isNull(), 5000);
    show(QStringLiteral("Zweite"));
    EXPECT_TRUE(host->Window()->isVisible());
}

TEST_F(BrowserHostTest, EscapeAndCtrlWCloseTheWindowAndF1AsksForHelp)
{
    // A learner's page whose answer field has the keyboard.
    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("seite.html"));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<!doctype html><title>Seite</title><input id=antwort autofocus>");
    file.close();
    QSignalSpy received(program.get(), &BrowserChannel::Received);
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } closers[] = {{Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_W, Qt::ControlModifier}};
    // Each closer gets a fresh window, since the previous one is gone after its key.
    for (const auto &closer : closers) {
        received.clear();
        show(QStringLiteral("Vorschau"), QUrl::fromLocalFile(page).toString());
        QPointer<fBrowser> window = host->Window();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // Any message back from the host counts as the page having loaded.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 20000)) << "the page loaded";
        // Typing into the focused answer field first makes sure the focus sits inside the page
        // when the keys are pressed.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 5000));

        received.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !received.isEmpty() && received.last().at(0).toString() == u"Help"; }, 5000));
        EXPECT_TRUE(window->isVisible());

        // The keys reach the window wherever the focus is in the page.
        QTest::keyClick(QApplication::focusWidget(), closer.key, closer.modifiers);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 5000));
    }
}

TEST_F(BrowserHostTest, TheProgramEndingClosesTheWindow)
{
    show(QStringLiteral("Info"));
    QPointer<fBrowser> window = host->Window();
    // Destroying the channel closes the program's socket end, which the host must answer by
    // closing or hiding its window.
    program.reset();
    LUMO_WAIT_UNTIL(window.isNull() || !window->isVisible(), 5000);
}

}

} // namespace lumo
