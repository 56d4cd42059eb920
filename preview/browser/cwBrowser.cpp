#include "cwBrowser.h"

#include <QDesktopServices>
#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <unistd.h>

cwBrowser::cwBrowser(QWidget *parent)
    : QWidget(parent)
    , m_focusTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("Browser"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_focusTimer->setSingleShot(true);
    m_focusTimer->setInterval(100);
    connect(m_focusTimer, &QTimer::timeout, this, [this] {
        if (m_view && isVisible())
            m_view->setFocus(Qt::OtherFocusReason);
    });
    setFocusPolicy(Qt::StrongFocus);
}

cwBrowser::~cwBrowser() = default;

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
        engineStarted = true;
        m_view = new QWebEngineView(this);
        m_view->setContextMenuPolicy(Qt::NoContextMenu);
        setFocusProxy(m_view);
        layout()->addWidget(m_view);
        // Links meant for a new window (the information page's addresses)
        // open in the user's web browser.
        connect(m_view->page(), &QWebEnginePage::newWindowRequested, this,
                [](QWebEngineNewWindowRequest &request) { QDesktopServices::openUrl(request.requestedUrl()); });
        connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) {
            FocusPageSoon();
            emit LoadFinished(ok);
        });
    }
    return m_view;
}

void cwBrowser::Navigate(const QString &address)
{
    m_address = QUrl::fromUserInput(address);
    if (auto *v = view())
        v->load(m_address);
}

void cwBrowser::ShowHtmlCode(const QString &html, const QUrl &baseUrl)
{
    m_address = baseUrl;
    if (auto *v = view())
        v->setHtml(html, baseUrl);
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
