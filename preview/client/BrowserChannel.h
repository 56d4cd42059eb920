#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

class QLocalSocket;

// One end of the local connection between a program and its browser
// program. A message is a command name with named fields:
//   program -> browser: "Show" {address, title, geometry}, "Close", "State"
//   browser -> program: "Loaded" {ok, pageTitle}, "State" {...}
// The connection ending means the other side has ended.
class BrowserChannel : public QObject
{
    Q_OBJECT
public:
    // Takes ownership of a connected socket.
    explicit BrowserChannel(QLocalSocket *socket, QObject *parent = nullptr);
    ~BrowserChannel() override;

    void Send(const QString &command, const QVariantMap &fields = {});
    bool IsConnected() const;
    // Hands everything sent so far to the other side and ends the connection.
    void Disconnect();

signals:
    void Received(const QString &command, const QVariantMap &fields);
    void Disconnected();

private:
    void readMessages();

    QLocalSocket *m_socket;
};
