#include "LocalHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>

LocalHttpServer::LocalHttpServer()
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection())
            serve(socket);
    });
}

bool LocalHttpServer::Start()
{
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

void LocalHttpServer::serve(QTcpSocket *socket)
{
    auto *received = new QByteArray;
    connect(socket, &QTcpSocket::disconnected, socket, [socket, received] {
        delete received;
        socket->deleteLater();
    });
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
        received->append(socket->readAll());
        if (!received->contains("\r\n\r\n"))
            return;
        const QList<QByteArray> requestLine = received->left(received->indexOf("\r\n")).split(' ');
        m_requests << (requestLine.size() > 1 ? requestLine[1] : QByteArray());
        QByteArray answer = "HTTP/1.1 " + QByteArray::number(m_status)
            + (m_status == 200 ? " OK" : " Not Found") + "\r\nContent-Type: text/plain\r\nContent-Length: "
            + QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body;
        received->clear();
        socket->write(answer);
        socket->disconnectFromHost();
    });
}
