#pragma once

#include "preview/seal/SealedPage.h"

#include <QDeadlineTimer>
#include <QUrl>

namespace lumo {

// A page of the browser window, sealed as every page (SealedPage): a page
// shown here (a learner's page of a colleague's document, the information
// page, the help) loads its own file and what lies in its folder and below
// (pictures, framework files), nothing else. Addresses leave the program for
// the user's web browser only when the user clicked or pressed a key for
// them, one address per action, and only http and https ones; whatever a
// script asks for by itself stays here and goes nowhere.
class BrowserPage : public SealedPage
{
    Q_OBJECT
public:
    explicit BrowserPage(QObject *parent = nullptr);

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

    QDeadlineTimer m_userAction;
};

} // namespace lumo
