/*
 * Hosts a web engine view inside a plain widget and creates the view on first use, only when
 * LUMO_NO_WEBENGINE is unset or zero. Without it the widget stays empty, but the address is still
 * recorded. Keyboard focus goes to the page 100 ms after a page finishes loading or the window
 * becomes active.
 */
#include "cwBrowser.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>

cwBrowser::cwBrowser(QWidget *parent)
    : QWidget(parent)
    , m_focusTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("Browser"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_focusTimer->setSingleShot(true);
    // Restarting the single-shot timer merges calls within the delay into one focus change, which
    // is skipped if the widget is hidden by then.
    m_focusTimer->setInterval(100);
    connect(m_focusTimer, &QTimer::timeout, this, [this] {
        if (m_view && isVisible())
            m_view->setFocus(Qt::OtherFocusReason);
    });
    setFocusPolicy(Qt::StrongFocus);
}

cwBrowser::~cwBrowser() = default;

bool cwBrowser::EngineAvailable()
{
    // A value that is not a number reads as 0, so the engine stays available then.
    return qEnvironmentVariableIntValue("LUMO_NO_WEBENGINE") == 0;
}

QWebEngineView *cwBrowser::view()
{
    if (!m_view && EngineAvailable()) {
        m_view = new QWebEngineView(this);
        m_view->setContextMenuPolicy(Qt::NoContextMenu);
        setFocusProxy(m_view);
        layout()->addWidget(m_view);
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
    // Reads the title without creating the view; empty before the first page.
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
