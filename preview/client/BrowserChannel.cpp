#include "BrowserChannel.h"

#include <QDataStream>
#include <QLocalSocket>

namespace {
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_4;
}

BrowserChannel::BrowserChannel(QLocalSocket *socket, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
{
    m_socket->setParent(this);
    connect(m_socket, &QLocalSocket::readyRead, this, &BrowserChannel::readMessages);
    connect(m_socket, &QLocalSocket::disconnected, this, &BrowserChannel::Disconnected);
    // Data may have arrived before this object watched the socket.
    if (m_socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &BrowserChannel::readMessages, Qt::QueuedConnection);
}

BrowserChannel::~BrowserChannel()
{
    m_socket->disconnect(this);
}

void BrowserChannel::Send(const QString &command, const QVariantMap &fields)
{
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out.setVersion(StreamVersion);
    out << command << fields;
    m_socket->write(message);
    m_socket->flush();
}

bool BrowserChannel::IsConnected() const
{
    return m_socket->state() == QLocalSocket::ConnectedState;
}

void BrowserChannel::Disconnect()
{
    if (m_socket->state() == QLocalSocket::UnconnectedState)
        return;
    m_socket->flush();
    m_socket->disconnectFromServer();
}

void BrowserChannel::readMessages()
{
    QDataStream in(m_socket);
    in.setVersion(StreamVersion);
    for (;;) {
        in.startTransaction();
        QString command;
        QVariantMap fields;
        in >> command >> fields;
        if (!in.commitTransaction()) {
            // Nothing but a whole message is ever sent; anything else is not
            // the other side speaking.
            if (in.status() == QDataStream::ReadCorruptData)
                m_socket->abort();
            return;
        }
        emit Received(command, fields);
    }
}
