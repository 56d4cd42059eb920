#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <optional>

class QEventLoop;
class QSocketNotifier;
class QTemporaryDir;

namespace lumo {

class BrowserChannel;

// What the browser program reports of itself.
struct BrowserState
{
    qint64 processId = 0;
    int windows = 0;        // browser windows it holds
    QString title;          // window title
    QUrl address;           // last address shown
    QString pageTitle;      // title of the page loaded
    bool visible = false;
    bool minimized = false;
    bool pageHasFocus = false; // the keyboard focus is inside the page
    QRect geometry;
};

// The program's browser window, shown by the separate browser program
// (LumoBrowser beside the program), so that the programs themselves link no
// web engine and start like plain Qt programs. The browser program is started
// on the first Show, reused by every later one and started again after it has
// ended; it has one window and ends when that window is closed, on Close, and
// when this object or the whole calling program ends. Files shown stay where
// they are: removing them is the caller's business.
//
// The two talk over a local socket in a folder of their own, readable only by
// the user, that exists until the browser program has connected.
class BrowserClient : public QObject
{
    Q_OBJECT
public:
    explicit BrowserClient(QObject *parent = nullptr);
    // Closes the browser program.
    ~BrowserClient() override;

    // Shows a local file or an address in the browser window with the title:
    // a minimised window comes back to its normal size, the window comes to
    // the front and the page gets the keyboard focus. placement gives the
    // position of the frame's corner and the size of the inner area of a
    // window the browser program has yet to show (empty: its own default);
    // the browser program keeps it inside its screen's available area. The
    // page reads files from its own folder and below, or from folder when it
    // lies there (a help page that shares a style sheet with its
    // neighbours). Does not wait for the page. A browser program that
    // cannot be started raises an error tagged " BrowserClient.Show.".
    // placeAgain: the window goes to placement even when it is shown
    // already (where it would cover another window).
    void Show(const QString &address, const QString &title, const QRect &placement = {},
              const QString &folder = {}, bool placeAgain = false);
    // Starts the browser program without showing anything, so that the
    // first Show finds it ready; nothing when it runs already. Errors as
    // Show's.
    void Start();
    // Closes the window and ends the browser program; the next Show starts
    // it again.
    void Close();

    // Whether a browser program of this client is running or starting.
    bool IsRunning() const;
    // Whether the running browser program was asked to show its window,
    // which then stays where the author puts it.
    bool WindowShown() const { return m_windowShown; }
    // Whether the running browser program has loaded a page of a Show.
    bool PageLoaded() const { return m_pageLoaded; }
    qint64 ProcessId() const { return m_processId; }
    // Asks the browser program how it stands; nothing when it is not running
    // or does not answer within the time.
    std::optional<BrowserState> State(int timeoutMs = 30000);

    // LumoBrowser beside the running program, or the program named by
    // LUMO_BROWSER_PROGRAM.
    static QString ProgramPath();

signals:
    // A page of a Show has been loaded (or failed to load).
    void LoadFinished(bool ok, const QString &pageTitle);
    // The browser program has ended; its window is gone.
    void Closed();
    // F1 was pressed in the browser window.
    void HelpRequested();

private:
    void start();
    static int listenAt(const QString &path);
    void accept();
    void received(const QString &command, const QVariantMap &fields);
    void ended();
    void send(const QString &command, const QVariantMap &fields = {});
    void stopListening();

    QSocketNotifier *m_listener = nullptr;
    int m_listenSocket = -1;
    QTemporaryDir *m_folder = nullptr;
    BrowserChannel *m_channel = nullptr;
    qint64 m_processId = 0;
    // Messages written before the browser program has connected.
    QList<QPair<QString, QVariantMap>> m_pending;
    std::optional<BrowserState> m_lastState;
    QEventLoop *m_waiting = nullptr;
    bool m_pageLoaded = false;
    bool m_windowShown = false;
};

} // namespace lumo
