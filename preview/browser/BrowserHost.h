#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class BrowserChannel;
#include "fBrowser.h"

// The browser program's side of the connection with the program it serves
// (BrowserClient): shows pages in one fBrowser window, reports loaded pages
// and, when asked, how the window stands. The browser program ends when the
// window is closed, on "Close", and when the connection ends, which it does
// when the serving program ends in any way.
class BrowserHost : public QObject
{
    Q_OBJECT
public:
    // Takes ownership of the descriptor of a connected socket.
    explicit BrowserHost(int socket, QObject *parent = nullptr);
    ~BrowserHost() override;

    // Connects to the socket named after "--connect" in the arguments; null
    // when the arguments name none or nobody listens there.
    static BrowserHost *Connect(const QStringList &arguments, QObject *parent = nullptr);

    fBrowser *Window() const { return m_window; }

private:
    void received(const QString &command, const QVariantMap &fields);
    void show(const QVariantMap &fields);
    void sendState();
    void end();

    BrowserChannel *m_channel;
    QPointer<fBrowser> m_window;
};
