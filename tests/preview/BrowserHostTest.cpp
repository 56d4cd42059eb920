#include "BrowserChannel.h"
#include "BrowserHost.h"
#include "cwBrowser.h"
#include "fBrowser.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

// The browser program's host inside this process, driven over a real local
// connection, so that its window can be handled as a person would.
namespace {

class BrowserHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(server.listen(dir.filePath(QStringLiteral("socket"))));
        auto *socket = new QLocalSocket;
        socket->connectToServer(server.fullServerName());
        ASSERT_TRUE(socket->waitForConnected(5000));
        host = std::make_unique<BrowserHost>(socket);
        ASSERT_TRUE(server.waitForNewConnection(5000));
        program = std::make_unique<BrowserChannel>(server.nextPendingConnection());
    }

    void show(const QString &title)
    {
        program->Send(QStringLiteral("Show"), {{QStringLiteral("address"), QStringLiteral("about:blank")},
                                               {QStringLiteral("title"), title}});
        QTRY_VERIFY_WITH_TIMEOUT(host->Window() && host->Window()->windowTitle() == title, 5000);
    }

    QTemporaryDir dir;
    QLocalServer server;
    std::unique_ptr<BrowserHost> host;
    std::unique_ptr<BrowserChannel> program;
};

TEST_F(BrowserHostTest, MinimisedWindowComesBackToTheFront)
{
    show(QStringLiteral("Erste"));
    fBrowser *window = host->Window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->showMinimized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->isMinimized());

    show(QStringLiteral("Zweite"));
    EXPECT_EQ(host->Window(), window);
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

TEST_F(BrowserHostTest, ClosedWindowIsReplacedByANewOne)
{
    show(QStringLiteral("Erste"));
    QPointer<fBrowser> first = host->Window();
    first->close();
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), 5000);
    show(QStringLiteral("Zweite"));
    EXPECT_TRUE(host->Window()->isVisible());
}

TEST_F(BrowserHostTest, TheProgramEndingClosesTheWindow)
{
    show(QStringLiteral("Info"));
    QPointer<fBrowser> window = host->Window();
    program.reset();
    QTRY_VERIFY_WITH_TIMEOUT(window.isNull() || !window->isVisible(), 5000);
}

}
