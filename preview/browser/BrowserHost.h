#pragma once

#include "preview/browser/fBrowser.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace lumo {

class BrowserChannel;

// The browser program's side of the connection with the program it serves
// (BrowserClient): shows pages in one fBrowser window, reports loaded pages,
// F1 in the window and, when asked, how the window stands. The browser
// program ends when the window is closed, on "Close", and when the
// connection ends, which it does when the serving program ends in any way.
//
// Once connected it readies the engine with an empty page in the window
// still hidden, so that the first page shows as fast as a later one; a Show
// that comes meanwhile waits for that.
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
    void makeWindow();
    void warmUp();
    void warmedUp();
    void show(const QVariantMap &fields);
    void sendState();
    void end();

    BrowserChannel *m_channel;
    QPointer<fBrowser> m_window;
    bool m_warming = false;
    bool m_shown = false;
    // The last Show that came while the engine was being readied.
    std::optional<QVariantMap> m_waitingShow;
};

} // namespace lumo
