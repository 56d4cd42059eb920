/*
 * Makes the browser window as a top-level widget whose only content is a cwBrowser that fills it
 * and takes its focus. Shortcuts close the window or ask for help, and Find locates it again among
 * the open windows by class and object name.
 */
#include "preview/browser/fBrowser.h"

#include "platform/LumoError.h"
#include "preview/browser/cwBrowser.h"

#include <QApplication>
#include <QShortcut>
#include <QVBoxLayout>

namespace lumo {

fBrowser::fBrowser(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_browser(new cwBrowser(this))
{
    setObjectName(QStringLiteral("fBrowser"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    setFocusProxy(m_browser);
    resize(800, 600);
    // The window is looked at and put away: the keys of a dialog close it.
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, &fBrowser::HelpRequested);
}

fBrowser::~fBrowser() = default;

fBrowser *fBrowser::Find()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Both the class and the name must match, so another widget merely named fBrowser is not
        // returned.
        if (auto *browser = qobject_cast<fBrowser *>(w); browser && w->objectName() == u"fBrowser")
            return browser;
    }
    return nullptr;
}

void fBrowser::Navigate(const QString &address, const QString &folder)
{
    // Errors thrown by the pane pass on carrying this tag, for the caller to report.
    withErrorTag(u" fBrowser.Navigate.", [&] { m_browser->Navigate(address, folder); });
}

void fBrowser::ShowHtmlCode(const QString &html, const QUrl &baseUrl)
{
    m_browser->ShowHtmlCode(html, baseUrl);
}

void fBrowser::ShowRestored()
{
    // Only the minimized flag is cleared; a maximized or full-screen state is kept.
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
    // Focus goes to the page after a short delay rather than at once.
    m_browser->FocusPageSoon();
}

} // namespace lumo
