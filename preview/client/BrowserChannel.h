#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariantMap>

class QSocketNotifier;

namespace lumo {

// One end of the local connection between a program and its browser
// program. A message is a command name with named fields (BrowserMessage
// lists them), sent with its length in front; messages that are not among
// them are passed over. The connection ending means the other side has ended.
//
// Built on a plain Unix stream socket rather than Qt Network, which would
// bring its own libraries (Kerberos, proxies) into the start of every program.
class BrowserChannel : public QObject
{
    Q_OBJECT
public:
    // Takes ownership of the descriptor of a connected stream socket.
    explicit BrowserChannel(int socket, QObject *parent = nullptr);
    ~BrowserChannel() override;

    // A connected socket to the one listening at path; -1 when nobody
    // listens there.
    static int ConnectTo(const QString &path);

    void Send(const QString &command, const QVariantMap &fields = {});
    bool IsConnected() const { return m_socket >= 0; }
    // Hands what is still to be sent to the other side (waiting briefly) and
    // ends the connection. Disconnected is not emitted.
    void Disconnect();

signals:
    void Received(const QString &command, const QVariantMap &fields);
    void Disconnected();

private:
    void readAvailable();
    void writePending();
    void lost();
    void close();

    int m_socket;
    QSocketNotifier *m_readable = nullptr;
    QSocketNotifier *m_writable = nullptr;
    QByteArray m_in;
    QByteArray m_out;
};

} // namespace lumo
