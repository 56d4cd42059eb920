/*
 * Runs the browser program's end of the channel. Commands arriving through BrowserChannel are
 * dispatched by name to show, sendState or end, and replies and events go back the same way. One
 * fBrowser window at a time is held in a guarded pointer. It is made hidden at start and given an
 * empty page to ready the engine, and a Show arriving meanwhile is parked until that page loads or
 * the time limit passes. Since the window deletes itself on close, a later Show makes a fresh one
 * and places it again.
 */
#include "preview/browser/BrowserHost.h"

#include "preview/client/BrowserChannel.h"
#include "platform/LumoError.h"
#include "preview/browser/cwBrowser.h"
#include "preview/browser/fBrowser.h"

#include "preview/client/BrowserPlacement.h"

#include <QApplication>
#include <QDir>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace lumo {

namespace {

// A Show waits for the empty page no longer than this.
constexpr int WarmUpLimitMs = 20000;

}

BrowserHost::BrowserHost(int socket, QObject *parent)
    : QObject(parent)
    , m_channel(new BrowserChannel(socket, this))
{
    connect(m_channel, &BrowserChannel::Received, this, &BrowserHost::received);
    connect(m_channel, &BrowserChannel::Disconnected, this, &BrowserHost::end);
    // Readying starts at once, before the event loop can deliver any command, so the first Show
    // finds the engine loaded or waits for it.
    warmUp();
}

BrowserHost::~BrowserHost()
{
    // The window has no parent, so it is not deleted along with this object; the guarded pointer
    // is already null when the window closed and deleted itself.
    delete m_window.data();
}

BrowserHost *BrowserHost::Connect(const QStringList &arguments, QObject *parent)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--connect"));
    // A trailing "--connect" with no path after it counts as naming none.
    if (at < 0 || at + 1 >= arguments.size())
        return nullptr;
    const int socket = BrowserChannel::ConnectTo(arguments.at(at + 1));
    if (socket < 0)
        return nullptr;
    return new BrowserHost(socket, parent);
}

void BrowserHost::received(const QString &command, const QVariantMap &fields)
{
    // Commands other than these three are ignored.
    if (command == u"Show")
        show(fields);
    else if (command == u"State")
        sendState();
    else if (command == u"Close")
        end();
}

void BrowserHost::makeWindow()
{
    m_window = new fBrowser;
    // Closing deletes the window and nulls m_window, and m_shown is reset here, so the next window
    // is placed afresh.
    m_window->setAttribute(Qt::WA_DeleteOnClose);
    m_shown = false;
    connect(m_window->Browser(), &cwBrowser::LoadFinished, this, [this](bool ok) {
        // The first load to finish is the empty warm-up page; it ends the wait and is not reported
        // as Loaded.
        if (m_warming) {
            warmedUp();
            return;
        }
        if (m_window)
            m_channel->Send(QStringLiteral("Loaded"),
                            {{QStringLiteral("ok"), ok}, {QStringLiteral("pageTitle"), m_window->Browser()->PageTitle()}});
    });
    connect(m_window, &fBrowser::HelpRequested, this, [this] { m_channel->Send(QStringLiteral("Help")); });
}

void BrowserHost::warmUp()
{
    if (!cwBrowser::EngineAvailable())
        return;
    makeWindow();
    m_warming = true;
    // A local address, so that the first file page needs no other kind of
    // page process.
    m_window->ShowHtmlCode(QStringLiteral("<!doctype html><title></title>"),
                           QUrl::fromLocalFile(QDir::tempPath() + u'/'));
    // Should the empty page never report its load, the parked Show still goes ahead after 20
    // seconds.
    QTimer::singleShot(WarmUpLimitMs, this, [this] {
        if (m_warming)
            warmedUp();
    });
}

void BrowserHost::warmedUp()
{
    m_warming = false;
    // std::exchange empties m_waitingShow before show runs, so no stale copy of the fields
    // remains.
    if (m_waitingShow)
        show(*std::exchange(m_waitingShow, std::nullopt));
}

void BrowserHost::show(const QVariantMap &fields)
{
    if (m_warming) {
        // A later Show replaces one still waiting; only the newest is shown.
        m_waitingShow = fields;
        return;
    }
    if (!m_window)
        makeWindow();
    // A window once shown stays where the author puts it, unless the
    // caller moves it out of another window's way.
    if (!m_shown || fields.value(QStringLiteral("placeAgain")).toBool()) {
        m_shown = true;
        QRect placement = fields.value(QStringLiteral("geometry")).toRect();
        // Inside the screen it is meant for, or the main screen when it lies
        // off every screen, whatever the caller knew: a window never grows
        // beyond what a screen can show.
        const QScreen *screen = QGuiApplication::screenAt(placement.center());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        // A missing or invalid geometry leaves the window where it is and at its current size,
        // which for a new window is 800 by 600.
        if (placement.isValid() && screen && !screen->availableGeometry().isEmpty()) {
            placement = BrowserPlacement::Inside(placement, screen->availableGeometry());
            m_window->resize(placement.size());
            m_window->move(placement.topLeft());
        }
    }
    m_window->setWindowTitle(fields.value(QStringLiteral("title")).toString());
    m_window->ShowRestored();
    try {
        m_window->Navigate(fields.value(QStringLiteral("address")).toString(),
                           fields.value(QStringLiteral("folder")).toString());
    } catch (const LumoError &e) {
        // Nobody here could answer a message box; the window stays empty.
        qWarning("%s", qPrintable(standardErrorText(e, u" BrowserHost.Show.")));
    }
}

void BrowserHost::sendState()
{
    int windows = 0;
    // Counts every top-level window named fBrowser, including a hidden one still warming up.
    for (const QWidget *w : QApplication::topLevelWidgets())
        windows += w->objectName() == u"fBrowser" ? 1 : 0;
    QVariantMap state{{QStringLiteral("processId"), QCoreApplication::applicationPid()},
                      {QStringLiteral("windows"), windows}};
    if (m_window) {
        const QWidget *focus = QApplication::focusWidget();
        state.insert(QStringLiteral("title"), m_window->windowTitle());
        state.insert(QStringLiteral("address"), m_window->Browser()->CurrentAddress());
        state.insert(QStringLiteral("pageTitle"), m_window->Browser()->PageTitle());
        state.insert(QStringLiteral("visible"), m_window->isVisible());
        state.insert(QStringLiteral("minimized"), m_window->isMinimized());
        // True only when the focused widget lies inside the browser pane.
        state.insert(QStringLiteral("pageHasFocus"), focus && m_window->Browser()->isAncestorOf(focus));
        state.insert(QStringLiteral("geometry"), m_window->geometry());
    }
    m_channel->Send(QStringLiteral("State"), state);
}

void BrowserHost::end()
{
    if (m_window)
        m_window->close();
    // Disconnect first tries briefly to flush replies still queued, then closes the socket.
    m_channel->Disconnect();
    QCoreApplication::quit();
}

} // namespace lumo
