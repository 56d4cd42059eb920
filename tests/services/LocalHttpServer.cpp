/*
 * Serves every request on a loopback socket with the one configured answer. The constructor drains
 * pending connections as they come. serve buffers each socket's bytes until the header ends,
 * records the request target and calls answer, which writes according to the current mode. Start
 * must succeed before BaseAddress names a real port. Mode, status and body are read when a request
 * arrives, so changes made between checks apply to the next request.
 */
#include "LocalHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

namespace lumo {

LocalHttpServer::LocalHttpServer()
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection())
            serve(socket);
    });
}

bool LocalHttpServer::Start()
{
    // Port 0 lets the system pick a free port; it is kept for BaseAddress.
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        return false;
    m_port = m_server.serverPort();
    return true;
}

void LocalHttpServer::Stop()
{
    m_server.close();
}

QString LocalHttpServer::BaseAddress() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port);
}

void LocalHttpServer::SetAnswer(int status, QByteArray body)
{
    m_status = status;
    m_body = std::move(body);
}

void LocalHttpServer::SetEndlessAnswer()
{
    m_mode = Mode::Endless;
}

void LocalHttpServer::SetTrickleAnswer(int intervalMs)
{
    m_mode = Mode::Trickle;
    m_intervalMs = intervalMs;
}

void LocalHttpServer::answer(QTcpSocket *socket)
{
    // Any status other than 200 is labelled Not Found.
    const QByteArray head = "HTTP/1.1 " + QByteArray::number(m_status) + (m_status == 200 ? " OK" : " Not Found")
        + "\r\nContent-Type: text/plain\r\n";
    switch (m_mode) {
    case Mode::Whole:
        socket->write(head + "Content-Length: " + QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n"
                      + m_body);
        socket->disconnectFromHost();
        break;
    case Mode::Endless: {
        // No length: the answer ends only when the connection does.
        socket->write(head + "Connection: close\r\n\r\n");
        const QByteArray lines = QByteArray("LumoCalc:1.0.0.0\r\n").repeated(1000);
        // Writes another block only when less than one block is still queued, so the queue stays
        // bounded while the client keeps reading; writing stops once the socket leaves the
        // connected state.
        connect(socket, &QTcpSocket::bytesWritten, socket, [socket, lines] {
            if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < lines.size())
                socket->write(lines);
        });
        socket->write(lines);
        break;
    }
    case Mode::Trickle: {
        // Announces 1000 bytes but sends one per tick, so the body never completes; the timer is a
        // child of the socket and goes with it.
        socket->write(head + "Content-Length: 1000\r\nConnection: close\r\n\r\n");
        auto *timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [socket] { socket->write("L"); });
        timer->start(m_intervalMs);
        break;
    }
    }
}

void LocalHttpServer::serve(QTcpSocket *socket)
{
    // One buffer per connection, freed together with the socket on disconnect.
    auto *received = new QByteArray;
    connect(socket, &QTcpSocket::disconnected, socket, [socket, received] {
        delete received;
        socket->deleteLater();
    });
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
        received->append(socket->readAll());
        // A request can arrive over several reads; it is handled only after the blank line that
        // ends its header, and any body is ignored.
        if (!received->contains("\r\n\r\n"))
            return;
        const QList<QByteArray> requestLine = received->left(received->indexOf("\r\n")).split(' ');
        // The second word of the request line is the target, for example
        // "/update/lumo.update?123"; a malformed line records an empty target.
        m_requests << (requestLine.size() > 1 ? requestLine[1] : QByteArray());
        received->clear();
        answer(socket);
    });
}

} // namespace lumo
