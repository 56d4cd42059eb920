/*
 * Builds the browser pane around a web engine view that view() creates lazily. Creating it also
 * attaches a BrowserPage, routes focus to the view and installs an application-wide event filter.
 * Navigate and ShowHtmlCode record the address, tell the page what it may load, then load. The
 * filter notes a user action on the page for genuine clicks and confirming keys inside the view,
 * and a short single-shot timer moves focus to the page after loads and window activation.
 */
#include "preview/browser/cwBrowser.h"

#include "preview/browser/BrowserPage.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <unistd.h>

namespace lumo {

cwBrowser::cwBrowser(QWidget *parent)
    : QWidget(parent)
    , m_focusTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("Browser"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_focusTimer->setSingleShot(true);
    // Restarting the 100 ms single-shot timer folds several focus requests arriving close together
    // into one.
    m_focusTimer->setInterval(100);
    connect(m_focusTimer, &QTimer::timeout, this, [this] {
        if (m_view && isVisible())
            m_view->setFocus(Qt::OtherFocusReason);
    });
    setFocusPolicy(Qt::StrongFocus);
}

cwBrowser::~cwBrowser()
{
    // The filter is installed only once the view exists, so only then is there one to remove.
    if (m_view)
        qApp->removeEventFilter(this);
}

namespace {
bool engineStarted = false;
}

bool cwBrowser::EngineStarted()
{
    return engineStarted;
}

bool cwBrowser::EngineAvailable()
{
    return qEnvironmentVariableIntValue("LUMO_NO_WEBENGINE") == 0;
}

QWebEngineView *cwBrowser::view()
{
    if (!m_view && EngineAvailable()) {
        // Chromium refuses to start its sandbox for the superuser and ends the
        // whole process; the engine reads this before its first page.
        if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        // Process-wide: set once any pane creates its view, and never reset.
        engineStarted = true;
        m_view = new QWebEngineView(this);
        m_page = new BrowserPage(m_view);
        m_view->setPage(m_page);
        m_view->setContextMenuPolicy(Qt::NoContextMenu);
        setFocusProxy(m_view);
        layout()->addWidget(m_view);
        // The page's own widget comes and goes with the engine; what the
        // user does reaches the application first.
        qApp->installEventFilter(this);
        connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) {
            FocusPageSoon();
            emit LoadFinished(ok);
        });
    }
    return m_view;
}

void cwBrowser::Navigate(const QString &address, const QString &folder)
{
    // fromUserInput turns a plain path such as /tmp/a.html into a file address.
    m_address = QUrl::fromUserInput(address);
    if (auto *v = view()) {
        // The page must know what it may load before load issues its first request.
        m_page->Allow(m_address, folder);
        v->load(m_address);
    }
}

void cwBrowser::ShowHtmlCode(const QString &html, const QUrl &baseUrl)
{
    m_address = baseUrl;
    if (auto *v = view()) {
        m_page->Allow(baseUrl);
        v->setHtml(html, baseUrl);
    }
}

QString cwBrowser::PageTitle() const
{
    return m_view ? m_view->title() : QString();
}

void cwBrowser::FocusPageSoon()
{
    m_focusTimer->start();
}

bool cwBrowser::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        FocusPageSoon();
    return QWidget::event(event);
}

bool cwBrowser::eventFilter(QObject *watched, QEvent *event)
{
    // A mouse button release counts as a user action, and so does a key press of Return, Enter or
    // Space; other keys do not.
    bool acted = event->type() == QEvent::MouseButtonRelease;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        acted = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    }
    // spontaneous excludes events the program posts itself, and only widgets within the view
    // count.
    if (acted && m_page && event->spontaneous()) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && m_view->isAncestorOf(widget))
            m_page->NoteUserAction();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace lumo
