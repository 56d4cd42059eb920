#include "preview/browser/BrowserPage.h"

#include <QDesktopServices>
#include <QProcess>
#include <QWebEngineNewWindowRequest>

namespace lumo {

namespace {

// How long after a click or key press an address may still go out: the page
// handles the click in its own time.
constexpr int UserActionMs = 2000;

}

BrowserPage::BrowserPage(QObject *parent)
    : SealedPage(parent)
    , m_userAction(QDeadlineTimer(0))
{
    connect(this, &QWebEnginePage::newWindowRequested, this, &BrowserPage::newWindowRequested);
}

void BrowserPage::NoteUserAction()
{
    m_userAction.setRemainingTime(UserActionMs);
}

bool BrowserPage::takeUserAction()
{
    if (m_userAction.hasExpired())
        return false;
    m_userAction = QDeadlineTimer(0);
    return true;
}

bool BrowserPage::OpenOutside(const QUrl &address)
{
    if (address.scheme() != u"http" && address.scheme() != u"https")
        return false;
    if (QDesktopServices::openUrl(address))
        return true;
    // Window systems without a service of their own (a bare X server, the
    // offscreen platform) still have the desktop's opener.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {address.toString(QUrl::FullyEncoded)});
}

bool BrowserPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (SealedPage::acceptNavigationRequest(url, type, isMainFrame))
        return true;
    // A link to the web (the information page's addresses) opens in the
    // user's browser, when the user followed it.
    if (type == NavigationTypeLinkClicked && takeUserAction())
        OpenOutside(url);
    return false;
}

void BrowserPage::newWindowRequested(QWebEngineNewWindowRequest &request)
{
    const QUrl address = request.requestedUrl();
    if (request.isUserInitiated() && takeUserAction())
        OpenOutside(address);
}

} // namespace lumo
