#pragma once

#include "windows/wizard/WizardCommands.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace lumo {

class BrowserClient;
struct ProgramContext;

// The preview of the open document and the information page. The preview
// page and copies of its pictures are written to the user's private
// temporary folder under the program's fixed names ("lumoquiz_prev.html",
// "lumoquiz_prev" followed by a picture's name) and shown by one of three
// routes: the program's browser window, reused by every preview, the
// information page and the help; a browser window of the preview's own that
// removes the preview files when the user closes it; or the system's
// browser. The browser windows belong to the separate browser program, so
// nothing here loads a web engine. The window lets its editors Save before
// it previews; every command shows its own errors and never throws.
class WizardPreview : public QObject
{
    Q_OBJECT
public:
    WizardPreview(ProgramContext &context, QWidget *window);
    // Closes the browser windows; the files stay until Close.
    ~WizardPreview() override;

    // The captions of the preview drop-down's entries, in route order.
    static QStringList BrowserCaptions();
    // The route of a stored preview choice: 1 and 2 as they are, every
    // other number the program's window.
    static PreviewRoute RouteOf(int prevBrowser);
    // The route of the settings' PrevBrowser.
    PreviewRoute ChosenRoute() const;
    // A drop-down entry: stores the route as PrevBrowser at once and
    // previews with it.
    void Choose(PreviewRoute route, const QString &documentPath, const QString &shownVariantGuid);

    // documentPath is where relative picture paths start; LumoCalc previews
    // the variant shownVariantGuid only.
    void Preview(PreviewRoute route, const QString &documentPath, const QString &shownVariantGuid);
    // Starts the browser program of the chosen route without showing
    // anything, so that the first preview comes as fast as the next ones.
    // Quiet: a browser program that cannot start reports at the preview.
    // LUMO_BROWSER_PRESTART=0 switches it off.
    void Prestart();
    // The information page, in the program's browser window.
    void ShowInfo();
    // Any page in the program's browser window, which is opened beside the
    // main window the first time.
    void ShowInProgramWindow(const QString &address, const QString &title, const QString &folder = {});
    // The window unloads: both browser windows close, the preview and
    // information files are deleted (files in use stay, without a message).
    void Close();

    QString PreviewPath() const;
    QString InfoPath() const;
    // The browser windows' clients; null while the window is not open.
    BrowserClient *ProgramBrowser() const { return m_programBrowser.get(); }
    BrowserClient *OwnBrowser() const { return m_ownBrowser.get(); }

    // Where a browser window of the program opens: beside the main window
    // where the screen has room, else over it, inside the screen's
    // available area. The corner of the frame and the size of the inner
    // area, as BrowserClient::Show takes them.
    static QRect PlacementBeside(const QWidget *window);
    // Where a preview opens so that the page and the editor the author
    // checks it against are in sight together (BrowserPlacement::ForPreview),
    // as PlacementBeside gives it, and where the main window's frame goes
    // to make room for it (its own place when it stays).
    struct Placement
    {
        QRect browser;
        QPoint mainWindow;
    };
    static Placement PlacementForPreview(const QWidget *window);
    // Where the help's window opens: clear of the browser windows of the
    // preview that are shown (BrowserPlacement::ClearOf). Asks the browser
    // programs where their windows are.
    QRect PlacementClearOfPreview(const QWidget *window);
    // The frames of the preview's browser windows that are shown, united;
    // empty when none is.
    QRect ShownFrames(const QWidget *window);

Q_SIGNALS:
    // F1 in a preview window.
    void HelpRequested();

private:
    BrowserClient *ownBrowser();
    BrowserClient *programBrowser();
    // A busy cursor until the browser has shown its first page.
    void busyUntilLoaded(BrowserClient *browser);
    void notBusy();
    QString tempFolder() const;
    QString filePrefix() const;
    // The placement of a browser window about to open; the main window
    // moves where it must make room. A window shown already stays.
    QRect placement(const BrowserClient *browser);
    void removePreviewFiles();
    void ownBrowserClosed();
    // Writes the page and the copies of its pictures; returns the page's
    // title.
    QString writePreview(const QString &documentPath, const QString &shownVariantGuid);
    void showError(const QString &handlerTag) const;

    ProgramContext &m_context;
    QPointer<QWidget> m_window;
    std::unique_ptr<BrowserClient> m_programBrowser;
    std::unique_ptr<BrowserClient> m_ownBrowser;
    // LumoCalc's pictures copied under their own names, removed with the
    // preview files.
    QStringList m_plainCopies;
    bool m_busy = false;
};

} // namespace lumo
