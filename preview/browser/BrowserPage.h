#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <QUrl>
#include <QWebEnginePage>

namespace lumo {

class BrowserRequestFilter;

// A page that keeps to its folder. A page shown here (a learner's page of a
// colleague's document, the information page, the help) loads its own file
// and what lies in its folder and below (pictures, framework files), nothing
// else: no other local files, nothing from the network. Addresses leave the
// program for the user's web browser only when the user clicked or pressed
// a key for them, one address per action, and only http and https ones;
// whatever a script asks for by itself stays here and goes nowhere.
class BrowserPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit BrowserPage(QObject *parent = nullptr);
    ~BrowserPage() override;

    // The address about to be shown on the program's behalf: its folder, or
    // the wider folder given when the page lies inside it, is the one the
    // page may read from.
    void Allow(const QUrl &shown, const QString &folder = {});
    // The folder pages may read from; empty when the address shown is not a
    // local file.
    QString Folder() const { return m_folder; }

    // Whether the page may load the address: a file in its folder or below,
    // the address shown, or an address that carries its content in itself.
    bool MayLoad(const QUrl &address) const;

    // A mouse click or key press reached the page: the next address for the
    // user's web browser may go out.
    void NoteUserAction();

    // Opens an http or https address in the user's web browser; other
    // addresses are not opened.
    static bool OpenOutside(const QUrl &address);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    // Whether an address may go out now; takes the user's action doing so.
    bool takeUserAction();
    void newWindowRequested(class QWebEngineNewWindowRequest &request);

    BrowserRequestFilter *m_filter;
    QUrl m_shown;
    QString m_folder;
    QDeadlineTimer m_userAction;
};

} // namespace lumo
