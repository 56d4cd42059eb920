#include "cwBrowser.h"
#include "fBrowser.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(BrowserWindow, EngineStartsWithTheFirstPage)
{
    auto browser = std::make_unique<fBrowser>();
    EXPECT_EQ(browser->objectName(), QStringLiteral("fBrowser"));
    EXPECT_EQ(fBrowser::Find(), browser.get());
    EXPECT_FALSE(browser->Browser()->EngineLoaded());
    browser->ShowRestored();
    EXPECT_FALSE(browser->Browser()->EngineLoaded());
    if (!cwBrowser::EngineAvailable())
        GTEST_SKIP() << "web engine switched off";

    QSignalSpy loaded(browser->Browser(), &cwBrowser::LoadFinished);
    browser->ShowHtmlCode(QStringLiteral("<html><head><title>Direkt geschrieben</title></head>"
                                         "<body><p>&Auml;pfel</p></body></html>"));
    EXPECT_TRUE(browser->Browser()->EngineLoaded());
    ASSERT_TRUE(loaded.wait(30000));
    EXPECT_TRUE(loaded.first().first().toBool());
    EXPECT_EQ(browser->Browser()->PageTitle(), QStringLiteral("Direkt geschrieben"));
}

TEST(BrowserWindow, PageGetsTheKeyboardFocus)
{
    if (!cwBrowser::EngineAvailable())
        GTEST_SKIP() << "web engine switched off";
    auto browser = std::make_unique<fBrowser>();
    QSignalSpy loaded(browser->Browser(), &cwBrowser::LoadFinished);
    browser->ShowRestored();
    browser->ShowHtmlCode(QStringLiteral("<title>Fokus</title><input autofocus>"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(browser.get()));
    ASSERT_TRUE(loaded.wait(30000));
    // The pane hands the focus on to the engine's own widget.
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() != nullptr
                                 && browser->Browser()->isAncestorOf(QApplication::focusWidget()),
                             5000);
}

TEST(BrowserWindow, MinimisedWindowComesBack)
{
    auto browser = std::make_unique<fBrowser>();
    browser->ShowRestored();
    browser->showMinimized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(browser->isMinimized());
    browser->ShowRestored();
    EXPECT_FALSE(browser->isMinimized());
    EXPECT_TRUE(browser->isVisible());
}

TEST(BrowserWindow, NoContextMenuOnThePage)
{
    if (!cwBrowser::EngineAvailable())
        GTEST_SKIP() << "web engine switched off";
    auto browser = std::make_unique<fBrowser>();
    browser->ShowHtmlCode(QStringLiteral("<title>x</title>"));
    const auto children = browser->Browser()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(children.isEmpty());
    for (QWidget *view : children)
        EXPECT_EQ(view->contextMenuPolicy(), Qt::NoContextMenu);
}

}
