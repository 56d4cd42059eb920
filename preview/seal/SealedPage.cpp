#include "preview/seal/SealedPage.h"

#include "preview/seal/SealedRequestFilter.h"

#include <QDir>
#include <QFileInfo>
#include <QWebEngineSettings>

namespace lumo {

namespace {

// The engine reads its switches from here when it starts.
constexpr const char *EngineVariable = "QTWEBENGINE_CHROMIUM_FLAGS";

// The variable as it was before PrepareEngine, put back once the engine has
// read it: a program this one starts (the system's browser) gets its own.
struct EngineEnvironment
{
    bool prepared = false;
    bool restored = false;
    bool wasSet = false;
    QByteArray value;
};

EngineEnvironment &engineEnvironment()
{
    static EngineEnvironment environment;
    return environment;
}

void restoreEngineEnvironment()
{
    EngineEnvironment &environment = engineEnvironment();
    if (!environment.prepared || environment.restored)
        return;
    environment.restored = true;
    if (environment.wasSet)
        qputenv(EngineVariable, environment.value);
    else
        qunsetenv(EngineVariable);
}

QObject *preparedParent(QObject *parent)
{
    SealedPage::PrepareEngine();
    return parent;
}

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

} // namespace

SealedPage::SealedPage(QObject *parent)
    : QWebEnginePage(preparedParent(parent))
{
    seal();
}

SealedPage::SealedPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, preparedParent(parent))
{
    seal();
}

SealedPage::~SealedPage()
{
    setUrlRequestInterceptor(nullptr);
}

void SealedPage::seal()
{
    restoreEngineEnvironment();
    QWebEngineSettings *options = settings();
    // The engine's own switch for file addresses also stops the pictures
    // beside the page; the request filter keeps the page to its folder.
    options->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    options->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    options->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    options->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    options->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    options->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
    options->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    options->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    options->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    m_filter = new SealedRequestFilter(this);
    setUrlRequestInterceptor(m_filter);
}

void SealedPage::Allow(const QUrl &shown, const QString &folder, Pages pages)
{
    m_shown = shown;
    m_pages = pages;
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

bool SealedPage::MayLoad(const QUrl &address, Use use) const
{
    if (carriesItsContent(address))
        return true;
    if (!m_shown.isEmpty() && address.adjusted(QUrl::RemoveFragment) == m_shown.adjusted(QUrl::RemoveFragment))
        return true;
    if (!address.isLocalFile() || m_folder.isEmpty() || !address.host().isEmpty())
        return false;
    const QString path = realPath(address.toLocalFile());
    if (!path.startsWith(m_folder.endsWith(u'/') ? m_folder : m_folder + u'/'))
        return false;
    switch (use) {
    case Use::Page:
        return m_pages == Pages::OfTheFolder;
    // A file that came into the folder as a picture is never run or read
    // as a script or style sheet: only the names those files have.
    case Use::Script:
        return path.endsWith(QStringLiteral(".js"), Qt::CaseInsensitive);
    case Use::StyleSheet:
        return path.endsWith(QStringLiteral(".css"), Qt::CaseInsensitive);
    case Use::Picture:
        return true;
    case Use::Data:
        break;
    }
    return false;
}

SealedPage::Use SealedPage::UseOf(QWebEngineUrlRequestInfo::ResourceType type)
{
    switch (type) {
    case QWebEngineUrlRequestInfo::ResourceTypeMainFrame:
    case QWebEngineUrlRequestInfo::ResourceTypeSubFrame:
    case QWebEngineUrlRequestInfo::ResourceTypeNavigationPreloadMainFrame:
    case QWebEngineUrlRequestInfo::ResourceTypeNavigationPreloadSubFrame:
        return Use::Page;
    case QWebEngineUrlRequestInfo::ResourceTypeScript:
        return Use::Script;
    case QWebEngineUrlRequestInfo::ResourceTypeStylesheet:
        return Use::StyleSheet;
    case QWebEngineUrlRequestInfo::ResourceTypeImage:
    case QWebEngineUrlRequestInfo::ResourceTypeFontResource:
    case QWebEngineUrlRequestInfo::ResourceTypeMedia:
    case QWebEngineUrlRequestInfo::ResourceTypeFavicon:
        return Use::Picture;
    default:
        return Use::Data;
    }
}

QStringList SealedPage::EngineSwitches()
{
    return {
        // A proxy nobody can reach, used for every address, the machine's
        // own ones too (which the engine otherwise always reaches directly).
        QStringLiteral("--proxy-server=socks5://255.255.255.255:9"),
        QStringLiteral("--proxy-bypass-list=<-loopback>"),
        // Peer connections (WebRTC) only through that proxy: no UDP.
        QStringLiteral("--force-webrtc-ip-handling-policy=disable_non_proxied_udp"),
        QStringLiteral("--disable-quic"),
    };
}

void SealedPage::PrepareEngine(const QStringList &more)
{
    EngineEnvironment &environment = engineEnvironment();
    if (environment.prepared)
        return;
    environment.prepared = true;
    environment.wasSet = qEnvironmentVariableIsSet(EngineVariable);
    environment.value = qgetenv(EngineVariable);
    QByteArray switches = environment.value;
    for (const QString &one : EngineSwitches() + more) {
        if (!switches.isEmpty())
            switches += ' ';
        switches += one.toUtf8();
    }
    qputenv(EngineVariable, switches);
}

bool SealedPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    Q_UNUSED(type);
    Q_UNUSED(isMainFrame);
    return MayLoad(url, Use::Page);
}

} // namespace lumo
