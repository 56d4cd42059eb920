/*
 * Runs the browser window in a separate program started on demand. start launches it detached and
 * passes a socket path for it to connect back to. accept takes its single connection into a
 * BrowserChannel, and ended tears everything down and emits Closed. Messages sent before the
 * connection arrives wait in m_pending and go out in order once it does. State sends a question
 * and runs a nested event loop until the answer, Closed or the time limit.
 */
#include "preview/client/BrowserClient.h"

#include "preview/client/BrowserChannel.h"
#include "platform/LumoError.h"
#include "platform/PrivateTempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace lumo {

namespace {

// A browser program that has not connected by then is taken for failed.
constexpr int ConnectTimeoutMs = 60000;

}

BrowserClient::BrowserClient(QObject *parent)
    : QObject(parent)
{
}

BrowserClient::~BrowserClient()
{
    // Closed is not emitted: nobody can still be interested in this object.
    blockSignals(true);
    Close();
}

QString BrowserClient::ProgramPath()
{
    // An empty variable counts as unset, so the program beside the executable is used then.
    const QString chosen = qEnvironmentVariable("LUMO_BROWSER_PROGRAM");
    if (!chosen.isEmpty())
        return chosen;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/LumoBrowser");
}

bool BrowserClient::IsRunning() const
{
    // Only m_listener exists while the browser program has yet to connect, and only m_channel
    // after it has; accept clears the first as it sets the second.
    return m_channel || m_listener;
}

void BrowserClient::Show(const QString &address, const QString &title, const QRect &placement,
                         const QString &folder, bool placeAgain)
{
    withErrorTag(u" BrowserClient.Show.", [&] {
        if (!IsRunning())
            start();
        QVariantMap fields{{QStringLiteral("address"), address}, {QStringLiteral("title"), title}};
        // The default, invalid rectangle sends no geometry, so the browser program picks its own;
        // placeAgain is never sent without a geometry.
        if (placement.isValid())
            fields.insert(QStringLiteral("geometry"), placement);
        if (!folder.isEmpty())
            fields.insert(QStringLiteral("folder"), folder);
        if (placeAgain && placement.isValid())
            fields.insert(QStringLiteral("placeAgain"), true);
        // Queued while the browser program has not connected; m_windowShown is set either way,
        // since the queue is sent on connection.
        send(QStringLiteral("Show"), fields);
        m_windowShown = true;
    });
}

void BrowserClient::Start()
{
    withErrorTag(u" BrowserClient.Show.", [&] {
        if (!IsRunning())
            start();
    });
}

void BrowserClient::Close()
{
    if (!IsRunning())
        return;
    if (m_channel) {
        m_channel->Send(QStringLiteral("Close"));
        // Disconnect flushes the Close message without emitting Disconnected, so ended below is
        // the one teardown and Closed comes once.
        m_channel->Disconnect();
    }
    // A browser program still starting finds no one to connect to and ends.
    ended();
}

void BrowserClient::start()
{
    const QString program = ProgramPath();
    if (!QFileInfo(program).isExecutable())
        throw LumoError(LumoErrors::FileNotFound,
                        LumoError::standardDescription(LumoErrors::FileNotFound) + QStringLiteral(": ") + program);

    // Held by unique_ptr until the process has started, so each throw below removes the folder
    // again.
    auto folder = std::make_unique<QTemporaryDir>(PrivateTempFolder::Path() + QStringLiteral("browser-XXXXXX"));
    if (!folder->isValid())
        throw LumoError::runtime(LumoErrors::PathFileAccess);
    // The folder is the user's alone, so nobody else can reach the socket.
    const QString socketPath = folder->filePath(QStringLiteral("socket"));
    const int listener = listenAt(socketPath);
    QProcess process;
    process.setProgram(program);
    process.setArguments({QStringLiteral("--connect"), socketPath});
    process.setStandardInputFile(QProcess::nullDevice());
    qint64 pid = 0;
    // On failure the listener is closed by hand because it is not yet stored in m_listenSocket.
    if (!process.startDetached(&pid)) {
        ::close(listener);
        throw LumoError(LumoErrors::FileNotFound, process.errorString());
    }

    m_processId = pid;
    m_folder = folder.release();
    m_listenSocket = listener;
    m_listener = new QSocketNotifier(listener, QSocketNotifier::Read, this);
    connect(m_listener, &QSocketNotifier::activated, this, &BrowserClient::accept);
    // m_listener is the timer's context, so the timer is dropped once stopListening deletes it
    // after a connection; only a program that never connects is given up.
    QTimer::singleShot(ConnectTimeoutMs, m_listener, [this] {
        if (!m_channel)
            ended();
    });
}

int BrowserClient::listenAt(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must keep room for the terminating zero that the zero-initialised address supplies,
    // so a name exactly its size is refused too.
    if (name.size() >= qsizetype(sizeof(address.sun_path)))
        throw LumoError(LumoErrors::PathFileAccess, QStringLiteral("Der Pfad „%1“ ist zu lang.").arg(path));
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    // Non-blocking, so accept4 in accept returns at once when no connection is waiting instead of
    // stalling the event loop.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        throw LumoError::runtime(LumoErrors::PathFileAccess);
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0 || ::listen(fd, 1) != 0) {
        ::close(fd);
        throw LumoError::runtime(LumoErrors::PathFileAccess);
    }
    return fd;
}

void BrowserClient::accept()
{
    // Only the first connection is taken; a late activation is ignored.
    if (m_listenSocket < 0 || m_channel)
        return;
    const int socket = ::accept4(m_listenSocket, nullptr, nullptr, SOCK_CLOEXEC);
    if (socket < 0)
        return;
    m_channel = new BrowserChannel(socket, this);
    // The socket path is no longer needed: the listener is closed and the folder removed.
    stopListening();
    connect(m_channel, &BrowserChannel::Received, this, &BrowserClient::received);
    connect(m_channel, &BrowserChannel::Disconnected, this, &BrowserClient::ended);
    // Taken out of m_pending before sending, so each queued message goes out once, in the order it
    // was written.
    const auto pending = std::exchange(m_pending, {});
    for (const auto &[command, fields] : pending)
        m_channel->Send(command, fields);
}

void BrowserClient::stopListening()
{
    if (m_listener) {
        // Disabled and deleted later rather than at once, because this runs inside accept, which
        // that notifier's own signal called.
        m_listener->setEnabled(false);
        m_listener->deleteLater();
        m_listener = nullptr;
        ::close(m_listenSocket);
        m_listenSocket = -1;
    }
    delete m_folder;
    m_folder = nullptr;
}

void BrowserClient::send(const QString &command, const QVariantMap &fields)
{
    if (m_channel)
        m_channel->Send(command, fields);
    else
        m_pending.append({command, fields});
}

void BrowserClient::ended()
{
    // Guarded so that the timeout, Disconnected and Close together emit Closed only once per run.
    if (!IsRunning())
        return;
    stopListening();
    if (m_channel) {
        // Cut off first so nothing more reaches received or ended; deleteLater because ended may
        // run from this channel's own Disconnected signal.
        m_channel->disconnect(this);
        m_channel->deleteLater();
        m_channel = nullptr;
    }
    m_pending.clear();
    m_processId = 0;
    m_pageLoaded = false;
    m_windowShown = false;
    emit Closed();
}

void BrowserClient::received(const QString &command, const QVariantMap &fields)
{
    // Commands other than these three are ignored.
    if (command == u"Help") {
        emit HelpRequested();
    } else if (command == u"Loaded") {
        m_pageLoaded = true;
        emit LoadFinished(fields.value(QStringLiteral("ok")).toBool(), fields.value(QStringLiteral("pageTitle")).toString());
    } else if (command == u"State") {
        BrowserState state;
        state.processId = fields.value(QStringLiteral("processId")).toLongLong();
        state.windows = fields.value(QStringLiteral("windows")).toInt();
        state.title = fields.value(QStringLiteral("title")).toString();
        state.address = fields.value(QStringLiteral("address")).toUrl();
        state.pageTitle = fields.value(QStringLiteral("pageTitle")).toString();
        state.visible = fields.value(QStringLiteral("visible")).toBool();
        state.minimized = fields.value(QStringLiteral("minimized")).toBool();
        state.pageHasFocus = fields.value(QStringLiteral("pageHasFocus")).toBool();
        state.geometry = fields.value(QStringLiteral("geometry")).toRect();
        m_lastState = state;
        if (m_waiting)
            m_waiting->quit();
    }
}

std::optional<BrowserState> BrowserClient::State(int timeoutMs)
{
    if (!IsRunning())
        return std::nullopt;
    // Reset first so an earlier answer is never returned as this one.
    m_lastState.reset();
    send(QStringLiteral("State"));
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    // The wait ends on the time limit, on Closed, or when received quits m_waiting on an answer;
    // other events are handled meanwhile.
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &BrowserClient::Closed, &loop, &QEventLoop::quit);
    timeout.start(timeoutMs);
    m_waiting = &loop;
    loop.exec();
    m_waiting = nullptr;
    // Leaves m_lastState empty; without an answer this is nullopt.
    return std::exchange(m_lastState, std::nullopt);
}

} // namespace lumo
