// The browser window by itself, as a user meets it: the pages it shows, one
// window reused for them, back from the task bar and in front, keys and mouse
// going to the page.
#include "preview/browser/cwBrowser.h"
#include "preview/browser/fBrowser.h"
#include "WaitUntil.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace lumo {

namespace {

class BrowserWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override { delete fBrowser::Find(); }

    QString writePage(const QString &name, const QByteArray &html)
    {
        const QString path = QDir(folder.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(html);
        return path;
    }

    // The widget that receives the page's mouse and key events.
    static QWidget *pageWidget(fBrowser *browser)
    {
        QWidget *widget = browser->Browser()->focusProxy();
        while (widget && widget->focusProxy())
            widget = widget->focusProxy();
        return widget;
    }

    static bool waitForLoad(QSignalSpy &loaded)
    {
        return (!loaded.isEmpty() || loaded.wait(30000)) && loaded.takeFirst().first().toBool();
    }

    QTemporaryDir folder;
};

TEST_F(BrowserWindow, ShowsPagesOneAfterAnotherInTheSameWindow)
{
    if (!cwBrowser::EngineAvailable())
        GTEST_SKIP() << "web engine switched off";
    const QString first = writePage(QStringLiteral("eins.html"), "<title>Erste Seite</title><p>1</p>");
    const QString second = writePage(QStringLiteral("zwei.html"), "<title>Zweite Seite</title><p>2</p>");

    auto *browser = new fBrowser;
    EXPECT_EQ(fBrowser::Find(), browser);
    QSignalSpy loaded(browser->Browser(), &cwBrowser::LoadFinished);
    browser->ShowRestored();
    browser->Navigate(first);
    ASSERT_TRUE(waitForLoad(loaded));
    EXPECT_EQ(browser->Browser()->PageTitle(), QStringLiteral("Erste Seite"));
    EXPECT_EQ(browser->Browser()->CurrentAddress(), QUrl::fromLocalFile(first));

    // The next page comes into the window found open, not a new one.
    fBrowser *found = fBrowser::Find();
    ASSERT_EQ(found, browser);
    found->Navigate(second);
    ASSERT_TRUE(waitForLoad(loaded));
    EXPECT_EQ(browser->Browser()->PageTitle(), QStringLiteral("Zweite Seite"));

    found->ShowHtmlCode(QStringLiteral("<title>Direkt geschrieben</title><p>&Auml;pfel</p>"));
    ASSERT_TRUE(waitForLoad(loaded));
    EXPECT_EQ(browser->Browser()->PageTitle(), QStringLiteral("Direkt geschrieben"));

    int windows = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        windows += qobject_cast<fBrowser *>(w) ? 1 : 0;
    EXPECT_EQ(windows, 1);
}

TEST_F(BrowserWindow, WrittenPageFindsItsPicturesBesideTheBase)
{
    if (!cwBrowser::EngineAvailable())
        GTEST_SKIP() << "web engine switched off";
    // A picture next to the page's base address: the page names it relatively.
    const QByteArray png = QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");
    writePage(QStringLiteral("bild.png"), png);
    auto *browser = new fBrowser;
    browser->ShowRestored();
    browser->ShowHtmlCode(QStringLiteral("<title>wartet</title><img src='bild.png' "
                                         "onload=\"document.title='Bild da'\" onerror=\"document.title='Bild fehlt'\">"),
                          QUrl::fromLocalFile(folder.path() + QLatin1Char('/')));
    LUMO_WAIT_EQ(browser->Browser()->PageTitle(), QStringLiteral("Bild da"), 30000);
}

TEST_F(BrowserWindow, MinimisedWindowComesBackToTheFront)
{
    auto *browser = new fBrowser;
    QSignalSpy loaded(browser->Browser(), &cwBrowser::LoadFinished);
    browser->ShowRestored();
    if (cwBrowser::EngineAvailable()) {
        browser->ShowHtmlCode(QStringLiteral("<title>x</title>"));
        ASSERT_TRUE(waitForLoad(loaded));
    }
    const QSize size = browser->size();

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    browser->showMinimized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(browser->isMinimized());

    fBrowser::Find()->ShowRestored();
    EXPECT_FALSE(browser->isMinimized());
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(browser->size(), size);
    EXPECT_TRUE(QTest::qWaitForWindowActive(browser));
    EXPECT_EQ(QApplication::activeWindow(), browser);
}

TEST_F(BrowserWindow, KeysGoToThePage)
{
    if (!cwBrowser::EngineAvailable())
        GTEST_SKIP() << "web engine switched off";
    auto *browser = new fBrowser;
    QSignalSpy loaded(browser->Browser(), &cwBrowser::LoadFinished);
    browser->ShowRestored();
    browser->ShowHtmlCode(QStringLiteral("<title>leer</title><input autofocus onfocus=\"document.title='bereit'\" "
                                         "oninput='document.title=this.value'>"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(browser));
    ASSERT_TRUE(waitForLoad(loaded));
    // Nobody clicks into the page first. Keys typed before the field has the
    // page's focus would go nowhere, on a busy machine too.
    LUMO_WAIT_UNTIL(QApplication::focusWidget() != nullptr
                        && browser->Browser()->isAncestorOf(QApplication::focusWidget()),
                    5000);
    LUMO_WAIT_EQ(browser->Browser()->PageTitle(), QStringLiteral("bereit"), 10000);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    LUMO_WAIT_EQ(browser->Browser()->PageTitle(), QStringLiteral("abc"), 10000);
}

TEST_F(BrowserWindow, RightClickOpensNoMenu)
{
    if (!cwBrowser::EngineAvailable())
        GTEST_SKIP() << "web engine switched off";
    auto *browser = new fBrowser;
    QSignalSpy loaded(browser->Browser(), &cwBrowser::LoadFinished);
    browser->ShowRestored();
    browser->ShowHtmlCode(QStringLiteral("<title>x</title><body style='margin:0'>"
                                         "<div style='width:100vw;height:100vh' "
                                         "oncontextmenu=\"document.title='rechts'\">Text</div></body>"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(browser));
    ASSERT_TRUE(waitForLoad(loaded));
    QWidget *page = pageWidget(browser);
    ASSERT_NE(page, nullptr);

    bool menuOpened = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&menuOpened] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            menuOpened = true;
            popup->close();
        }
    });
    watch.start(5);
    const QPoint inside(page->width() / 2, page->height() / 2);
    // A page that has loaded may not take input yet on a busy machine (or
    // under the sanitizers): the click is repeated until the page saw one.
    const bool seen = QTest::qWaitFor([&] {
        QTest::mousePress(page, Qt::RightButton, {}, inside);
        QTest::mouseRelease(page, Qt::RightButton, {}, inside);
        return QTest::qWaitFor([&] { return browser->Browser()->PageTitle() == u"rechts"; }, 500);
    }, 20000);
    ASSERT_TRUE(seen) << qPrintable(browser->Browser()->PageTitle());
    // Give a menu the time it would need to appear.
    QTest::qWait(500);
    EXPECT_FALSE(menuOpened);
}

TEST(BrowserWindowStart, WindowAloneStartsNoEngine)
{
    // The engine is started by the first page, not by making or showing the
    // window; in a process where it has started already there is nothing to
    // see.
    if (cwBrowser::EngineStarted())
        GTEST_SKIP() << "an earlier test of this process started the engine";
    auto browser = std::make_unique<fBrowser>();
    browser->ShowRestored();
    QCoreApplication::processEvents();
    EXPECT_FALSE(cwBrowser::EngineStarted());
}

}

} // namespace lumo
