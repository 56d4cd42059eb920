#include "preview/browser/BrowserPage.h"

#include "preview/browser/BrowserRequestFilter.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineSettings>

namespace lumo {

namespace {

// How long after a click or key press an address may still go out: the page
// handles the click in its own time.
constexpr int UserActionMs = 2000;

// The path with every link and "..", as far as it exists.
QString realPath(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

bool carriesItsContent(const QUrl &address)
{
    const QString scheme = address.scheme();
    return scheme == u"data" || scheme == u"blob" || scheme == u"about";
}

}

BrowserPage::BrowserPage(QObject *parent)
    : QWebEnginePage(parent)
    , m_filter(new BrowserRequestFilter(this))
    , m_userAction(QDeadlineTimer(0))
{
    QWebEngineSettings *options = settings();
    // The engine's own switch for file addresses also stops the pictures
    // beside the page; the request filter keeps the page to its folder.
    options->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    options->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    options->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    options->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    setUrlRequestInterceptor(m_filter);
    connect(this, &QWebEnginePage::newWindowRequested, this, &BrowserPage::newWindowRequested);
}

BrowserPage::~BrowserPage()
{
    setUrlRequestInterceptor(nullptr);
}

void BrowserPage::Allow(const QUrl &shown, const QString &folder)
{
    m_shown = shown;
    m_folder.clear();
    if (!shown.isLocalFile())
        return;
    const QString path = shown.toLocalFile();
    // A base address of a text shown without a file is its folder.
    m_folder = path.endsWith(u'/') ? realPath(path) : realPath(QFileInfo(path).absolutePath());
    const QString wider = folder.isEmpty() ? QString() : realPath(folder);
    if (!wider.isEmpty() && (m_folder == wider || m_folder.startsWith(wider.endsWith(u'/') ? wider : wider + u'/')))
        m_folder = wider;
}

bool BrowserPage::MayLoad(const QUrl &address) const
{
    if (carriesItsContent(address))
        return true;
    if (address.adjusted(QUrl::RemoveFragment) == m_shown.adjusted(QUrl::RemoveFragment) && !m_shown.isEmpty())
        return true;
    if (!address.isLocalFile() || m_folder.isEmpty() || !address.host().isEmpty())
        return false;
    return realPath(address.toLocalFile()).startsWith(m_folder.endsWith(u'/') ? m_folder : m_folder + u'/');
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
    Q_UNUSED(isMainFrame);
    if (MayLoad(url))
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
