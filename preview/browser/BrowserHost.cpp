#include "BrowserHost.h"

#include "BrowserChannel.h"
#include "LumoError.h"
#include "cwBrowser.h"
#include "fBrowser.h"

#include <QApplication>
#include <QRect>
#include <QUrl>

BrowserHost::BrowserHost(int socket, QObject *parent)
    : QObject(parent)
    , m_channel(new BrowserChannel(socket, this))
{
    connect(m_channel, &BrowserChannel::Received, this, &BrowserHost::received);
    connect(m_channel, &BrowserChannel::Disconnected, this, &BrowserHost::end);
}

BrowserHost::~BrowserHost()
{
    delete m_window.data();
}

BrowserHost *BrowserHost::Connect(const QStringList &arguments, QObject *parent)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--connect"));
    if (at < 0 || at + 1 >= arguments.size())
        return nullptr;
    const int socket = BrowserChannel::ConnectTo(arguments.at(at + 1));
    if (socket < 0)
        return nullptr;
    return new BrowserHost(socket, parent);
}

void BrowserHost::received(const QString &command, const QVariantMap &fields)
{
    if (command == u"Show")
        show(fields);
    else if (command == u"State")
        sendState();
    else if (command == u"Close")
        end();
}

void BrowserHost::show(const QVariantMap &fields)
{
    if (!m_window) {
        m_window = new fBrowser;
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        const QRect placement = fields.value(QStringLiteral("geometry")).toRect();
        if (placement.isValid()) {
            m_window->resize(placement.size());
            m_window->move(placement.topLeft());
        }
        connect(m_window->Browser(), &cwBrowser::LoadFinished, this, [this](bool ok) {
            if (m_window)
                m_channel->Send(QStringLiteral("Loaded"),
                                {{QStringLiteral("ok"), ok},
                                 {QStringLiteral("pageTitle"), m_window->Browser()->PageTitle()}});
        });
    }
    m_window->setWindowTitle(fields.value(QStringLiteral("title")).toString());
    m_window->ShowRestored();
    try {
        m_window->Navigate(fields.value(QStringLiteral("address")).toString());
    } catch (const LumoError &e) {
        // Nobody here could answer a message box; the window stays empty.
        qWarning("%s", qPrintable(standardErrorText(e, u" BrowserHost.Show.")));
    }
}

void BrowserHost::sendState()
{
    int windows = 0;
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
        state.insert(QStringLiteral("pageHasFocus"), focus && m_window->Browser()->isAncestorOf(focus));
        state.insert(QStringLiteral("geometry"), m_window->geometry());
    }
    m_channel->Send(QStringLiteral("State"), state);
}

void BrowserHost::end()
{
    if (m_window)
        m_window->close();
    m_channel->Disconnect();
    QCoreApplication::quit();
}
