/*
 * Writes each hostile message on a real Unix socket to the built LumoBrowser program and, through
 * the fake browser program, to BrowserClient. Each reader must either pass the message over and
 * keep answering, or end the connection cleanly, as the row's ends flag says. BrowserProgramEnd
 * listens on a socket in a temporary folder, starts the browser with --connect, and keeps the raw
 * socket for arbitrary bytes and a BrowserChannel on a duplicate for proper requests such as
 * State. A further test asks for huge and far-off geometry and checks the window stays on the
 * primary screen.
 */
#include "preview/client/BrowserChannel.h"
#include "preview/client/BrowserClient.h"
#include "HostileMessages.h"
#include "ProcessWatch.h"
#include "TestPaths.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace lumo {

// Messages no side of the browser socket sends, written on a real socket to
// the build's browser program and, from a fake browser program, to the
// program's client: each is passed over or ends the connection, and the
// reader neither crashes nor grows.
namespace {

constexpr int AnswerTimeoutMs = 60000;

// Writes everything, however slowly the other side reads (the socket does
// not block); false when the other side has closed.
bool writeAll(int socket, const QByteArray &bytes)
{
    for (qsizetype sent = 0; sent < bytes.size();) {
        const ssize_t n = ::send(socket, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        // A full socket waits up to AnswerTimeoutMs for room and then retries; MSG_NOSIGNAL turns
        // a closed peer into an error rather than SIGPIPE.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            pollfd writable{socket, POLLOUT, 0};
            if (::poll(&writable, 1, AnswerTimeoutMs) != 1)
                return false;
            continue;
        }
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

// The build's browser program, connected to this test by a socket the test
// listens on, as a program of the suite would.
class BrowserProgramEnd
{
public:
    bool Start()
    {
        const QByteArray path = QFile::encodeName(m_folder.filePath(QStringLiteral("socket")));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // address was zero-filled by its initialiser, so copying the bytes without a terminator
        // leaves sun_path terminated as long as the path is shorter than it.
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0
            || ::listen(listener, 1) != 0)
            return false;
        m_process.start(QStringLiteral(LUMO_TEST_BIN_DIR "LumoBrowser"),
                        {QStringLiteral("--connect"), QString::fromUtf8(path)});
        // Waits for the started browser to connect; the listener is closed either way, since only
        // one connection is taken.
        pollfd waiting{listener, POLLIN, 0};
        const bool connected = ::poll(&waiting, 1, AnswerTimeoutMs) == 1;
        m_socket = connected ? ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC) : -1;
        ::close(listener);
        if (m_socket < 0)
            return false;
        // The channel gets a duplicate, leaving m_socket for raw writes and for the destructor.
        m_channel = std::make_unique<BrowserChannel>(::dup(m_socket));
        return true;
    }

    ~BrowserProgramEnd()
    {
        // The connection is closed on both descriptors before waiting up to 15 s for the process.
        m_channel.reset();
        if (m_socket >= 0)
            ::close(m_socket);
        m_process.waitForFinished(15000);
    }

    bool Write(const QByteArray &bytes) { return writeAll(m_socket, bytes); }

    // The browser's answer to "State", or an empty map when none comes.
    QVariantMap State()
    {
        QSignalSpy received(m_channel.get(), &BrowserChannel::Received);
        m_channel->Send(QStringLiteral("State"));
        // Stops waiting on an answer or a lost connection; the map is the second argument of the
        // first Received signal, so no answer gives an empty map.
        if (!QTest::qWaitFor([&] { return !received.isEmpty() || !m_channel->IsConnected(); }, AnswerTimeoutMs)
            || received.isEmpty())
            return {};
        return received.first().at(1).toMap();
    }

    BrowserChannel &Channel() { return *m_channel; }
    QProcess &Process() { return m_process; }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    int m_socket = -1;
    std::unique_ptr<BrowserChannel> m_channel;
};

TEST(SocketMessages, TheBrowserProgramPassesOverWhatItDoesNotKnow)
{
    for (const HostileMessage &message : HostileMessages(true)) {
        SCOPED_TRACE(message.name);
        BrowserProgramEnd browser;
        ASSERT_TRUE(browser.Start());
        // Kept to check that the process answering State afterwards is the same one.
        const qint64 pid = browser.Process().processId();
        browser.Write(message.bytes);
        if (message.ends) {
            // For a row that ends the connection, the program must exit normally with code 0
            // rather than crash.
            ASSERT_TRUE(browser.Process().waitForFinished(AnswerTimeoutMs));
            EXPECT_EQ(browser.Process().exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(browser.Process().exitCode(), 0);
            continue;
        }
        // An answer to State shows the reader went on after the message.
        const QVariantMap state = browser.State();
        EXPECT_EQ(state.value(QStringLiteral("processId")).toLongLong(), pid);
        // Nothing of the message was taken: no window was shown.
        EXPECT_FALSE(state.value(QStringLiteral("visible")).toBool());
        EXPECT_EQ(browser.Process().state(), QProcess::Running);
    }
}

TEST(SocketMessages, AWindowNeverGrowsBeyondTheScreen)
{
    const struct
    {
        const char *name;
        QRect asked;
    } cases[] = {
        {"100000 x 100000", QRect(0, 0, 100000, 100000)},
        {"weit draußen", QRect(900000, -900000, 100000, 100000)},
        {"größter Wert", QRect(-(1 << 20), -(1 << 20), 1 << 20, 1 << 20)},
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BrowserProgramEnd browser;
        ASSERT_TRUE(browser.Start());
        browser.Channel().Send(QStringLiteral("Show"), {{QStringLiteral("address"), QStringLiteral("about:blank")},
                                                        {QStringLiteral("title"), QStringLiteral("Groß")},
                                                        {QStringLiteral("geometry"), c.asked}});
        QVariantMap state;
        // The window shows once the engine is ready.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                state = browser.State();
                return state.value(QStringLiteral("visible")).toBool() || state.isEmpty();
            },
            AnswerTimeoutMs));
        ASSERT_TRUE(state.value(QStringLiteral("visible")).toBool());
        const QRect geometry = state.value(QStringLiteral("geometry")).toRect();
        // For example a window asked at 100000 x 100000 must come out no larger than the screen,
        // and one asked at 900000,-900000 must have its top left on it.
        EXPECT_LE(geometry.width(), screen.width());
        EXPECT_LE(geometry.height(), screen.height());
        EXPECT_TRUE(screen.contains(geometry.topLeft())) << geometry.x() << "," << geometry.y();
    }
}

TEST(SocketMessages, TheProgramPassesOverWhatAFakeBrowserSends)
{
    // BrowserClient starts the fake browser, which reads LUMO_FAKE_MESSAGE to pick the row it
    // sends.
    qputenv("LUMO_BROWSER_PROGRAM", LUMO_TEST_FAKE_BROWSER);
    const QList<HostileMessage> table = HostileMessages(false);
    for (int row = 0; row < table.size(); ++row) {
        const HostileMessage &message = table.at(row);
        SCOPED_TRACE(message.name);
        qputenv("LUMO_FAKE_MESSAGE", QByteArray::number(row));
        BrowserClient client;
        QSignalSpy loaded(&client, &BrowserClient::LoadFinished);
        QSignalSpy closed(&client, &BrowserClient::Closed);
        client.Show(QStringLiteral("about:blank"), QStringLiteral("Vorschau"));
        if (message.ends) {
            // When the row ends the connection, the client reports Closed, no LoadFinished, and is
            // no longer running.
            ASSERT_TRUE(closed.wait(AnswerTimeoutMs));
            EXPECT_TRUE(loaded.isEmpty());
            EXPECT_FALSE(client.IsRunning());
            continue;
        }
        // Otherwise the fake follows the hostile bytes with a proper Loaded titled danach; exactly
        // one load with that title shows the bad message was skipped and the next one read.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !loaded.isEmpty() || !closed.isEmpty(); }, AnswerTimeoutMs));
        ASSERT_EQ(loaded.size(), 1);
        EXPECT_EQ(loaded.first().at(1).toString(), QStringLiteral("danach"));
        EXPECT_TRUE(client.IsRunning());
    }
    // Unset so the fake browser is not started by other tests in this process.
    qunsetenv("LUMO_FAKE_MESSAGE");
    qunsetenv("LUMO_BROWSER_PROGRAM");
}

}

} // namespace lumo
