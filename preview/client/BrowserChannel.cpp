/*
 * Carries length-prefixed messages over a connected, non-blocking Unix socket. Send encodes a
 * message, queues it behind a four-byte big-endian length and writes as much as the socket takes,
 * enabling a write notifier for the rest. A read notifier drains the socket into a buffer from
 * which whole messages are cut, decoded and emitted as Received. End of stream or a hard error
 * closes the socket and emits Disconnected, while Disconnect flushes briefly and then closes.
 */
#include "preview/client/BrowserChannel.h"

#include "preview/client/BrowserMessage.h"

#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace lumo {

BrowserChannel::BrowserChannel(int socket, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
{
    ::fcntl(m_socket, F_SETFL, ::fcntl(m_socket, F_GETFL) | O_NONBLOCK);
    // Processes this one starts must not keep the connection open.
    ::fcntl(m_socket, F_SETFD, ::fcntl(m_socket, F_GETFD) | FD_CLOEXEC);
    m_readable = new QSocketNotifier(m_socket, QSocketNotifier::Read, this);
    connect(m_readable, &QSocketNotifier::activated, this, &BrowserChannel::readAvailable);
    m_writable = new QSocketNotifier(m_socket, QSocketNotifier::Write, this);
    m_writable->setEnabled(false);
    connect(m_writable, &QSocketNotifier::activated, this, &BrowserChannel::writePending);
}

BrowserChannel::~BrowserChannel()
{
    close();
}

int BrowserChannel::ConnectTo(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path and its terminating zero must fit in sun_path; the zero-initialised address already
    // supplies that zero.
    if (name.size() >= qsizetype(sizeof(address.sun_path)))
        return -1;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void BrowserChannel::Send(const QString &command, const QVariantMap &fields)
{
    if (m_socket < 0)
        return;
    const QByteArray message = BrowserMessage::Encode(command, fields);
    // For example, a 10-byte message goes out as 14 bytes: the length 10 as the bytes 00 00 00 0A,
    // then the message itself.
    const quint32 length = qToBigEndian(quint32(message.size()));
    m_out.append(reinterpret_cast<const char *>(&length), sizeof(length));
    m_out.append(message);
    writePending();
}

void BrowserChannel::writePending()
{
    while (m_socket >= 0 && !m_out.isEmpty()) {
        const ssize_t written = ::send(m_socket, m_out.constData(), size_t(m_out.size()), MSG_NOSIGNAL);
        if (written > 0) {
            // A partial send leaves the rest at the front of the queue for the next pass of the
            // loop.
            m_out.remove(0, written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The socket is full; the write notifier calls back when it can take more.
            m_writable->setEnabled(true);
            return;
        } else {
            lost();
            return;
        }
    }
    // m_writable is null once the channel has closed.
    if (m_writable)
        m_writable->setEnabled(false);
}

void BrowserChannel::readAvailable()
{
    char buffer[16384];
    bool ended = false;
    // Reads until the socket would block, taking everything available now in 16 KiB pieces.
    for (;;) {
        const ssize_t got = ::read(m_socket, buffer, sizeof(buffer));
        if (got > 0) {
            m_in.append(buffer, got);
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        // Zero bytes means the other side closed, and any error other than would-block also ends
        // the channel, but only after every complete message already buffered has been delivered.
        ended = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }

    // A receiver may end the connection or this object.
    QPointer<BrowserChannel> self(this);
    while (self && m_socket >= 0 && m_in.size() >= qsizetype(sizeof(quint32))) {
        const quint32 length = qFromBigEndian<quint32>(m_in.constData());
        // A length above LargestMessage drops the connection instead of buffering without end.
        if (length > BrowserMessage::LargestMessage) {
            lost();
            return;
        }
        // An incomplete message stays buffered until more bytes arrive.
        if (m_in.size() < qsizetype(sizeof(quint32) + length))
            break;
        const auto message = BrowserMessage::Decode(m_in.mid(sizeof(quint32), length));
        m_in.remove(0, sizeof(quint32) + length);
        // A message of the right length that is not one of ours is passed
        // over; the next one may well be.
        if (!message) {
            qWarning("Lumo: eine unbekannte Nachricht von %lld Bytes wurde verworfen.", static_cast<long long>(length));
            continue;
        }
        emit Received(message->command, message->fields);
    }
    if (self && ended)
        lost();
}

void BrowserChannel::Disconnect()
{
    if (m_socket < 0)
        return;
    // What is left is a few small messages; the other side reads them at
    // once, so the wait is short.
    pollfd pfd{m_socket, POLLOUT, 0};
    // At most 10 polls of 100 ms each, about a second at worst; it stops as soon as the queue
    // empties or the socket fails to become writable in time.
    for (int tries = 0; !m_out.isEmpty() && tries < 10 && ::poll(&pfd, 1, 100) > 0; ++tries)
        writePending();
    close();
}

void BrowserChannel::close()
{
    if (m_socket < 0)
        return;
    delete m_readable;
    m_readable = nullptr;
    delete m_writable;
    m_writable = nullptr;
    ::close(m_socket);
    m_socket = -1;
    m_out.clear();
}

void BrowserChannel::lost()
{
    if (m_socket < 0)
        return;
    close();
    // close comes first, so a receiver of Disconnected finds the socket already shut, and a second
    // call to lost does nothing.
    emit Disconnected();
}

} // namespace lumo
