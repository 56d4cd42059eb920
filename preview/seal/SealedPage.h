#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInfo>

class QWebEngineProfile;

namespace lumo {

class SealedRequestFilter;

// A page that reads only its own files and sends nothing. Every page the
// suite runs on the web engine (a learner's page of a colleague's document
// in the preview, the information page, the help, a worksheet being
// printed) comes from someone else and may try anything; it loads its own
// file, the scripts and style sheets of its folder and the pictures,
// fonts and media there, and nothing else: no other local file, nothing of
// the network by any scheme, no navigation away, no window of its own. Its
// scripts fetch nothing but what carries its content in its address
// (data:, blob:), so a file that lies in the folder as a picture is never
// read as text.
class SealedPage : public QWebEnginePage
{
    Q_OBJECT
public:
    // What a page wants an address for.
    enum class Use {
        Page,       // a document in the window or a frame
        Script,     // a script file (.js)
        StyleSheet, // a style sheet (.css)
        Picture,    // a picture, a font, sound or video, the page's icon
        Data,       // fetches, sockets, workers, plug-ins, pings, prefetches: read by the script
    };
    // Which documents a page may open besides its own.
    enum class Pages {
        OfTheFolder, // other pages of its folder (the help's links)
        ShownOnly,   // none (a worksheet)
    };

    explicit SealedPage(QObject *parent = nullptr);
    SealedPage(QWebEngineProfile *profile, QObject *parent);
    ~SealedPage() override;

    // The address about to be shown on the program's behalf: its folder, or
    // the wider folder given when the page lies inside it, is the one the
    // page may read from.
    void Allow(const QUrl &shown, const QString &folder = {}, Pages pages = Pages::OfTheFolder);
    // The folder pages may read from; empty when the address shown is not a
    // local file.
    QString Folder() const { return m_folder; }

    // Whether the page may load the address for that use: the address
    // shown, an address that carries its content in itself, or a file in
    // its folder or below (links resolved) fit for the use.
    bool MayLoad(const QUrl &address, Use use = Use::Page) const;
    static Use UseOf(QWebEngineUrlRequestInfo::ResourceType type);

    // The engine's switches that keep every page of the process off the
    // network where the request filter does not reach (sockets opened
    // before a request, peer connections, a hostname looked up ahead):
    // all traffic goes to a proxy that does not exist, the machine itself
    // included, and peer connections use nothing but that proxy. Call
    // before the application object; more switches (such as the script
    // engine's memory limit) may be given. The engine reads them once, at
    // its start; programs started later do not inherit them.
    static void PrepareEngine(const QStringList &more = {});
    static QStringList EngineSwitches();

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    void seal();

    SealedRequestFilter *m_filter = nullptr;
    QUrl m_shown;
    QString m_folder;
    Pages m_pages = Pages::OfTheFolder;
};

} // namespace lumo
