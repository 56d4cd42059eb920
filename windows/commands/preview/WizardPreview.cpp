/*
 * Shows the document as a preview page by one of three routes: a browser client for the program
 * window, a separate own browser client, or the system browser. Preview writes the page and its
 * picture copies into the private temp folder under the file prefix, then hands the file's address
 * to the chosen route. Clients are made on first use, and a busy cursor stays until the page
 * reports it has loaded or the client closes. Placement helpers put a new browser beside the main
 * window, moving the main window to make room on a first show. Close, and the own browser's
 * closing, remove the preview files.
 */
#include "windows/commands/preview/WizardPreview.h"

#include "preview/client/BrowserClient.h"
#include "preview/client/BrowserPlacement.h"
#include "platform/LumoError.h"
#include "services/ProgramIdentity.h"
#include "platform/UserDialogs.h"
#include "windows/commands/CommandContext.h"
#include "services/ProgramCommands.h"
#include "platform/PrivateTempFolder.h"
#include "export/PageExport.h"
#include "gui/ExercisePane.h"
#include "platform/cSettings.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QScreen>
#include <QUrl>
#include <QWidget>

namespace lumo {

namespace {

// The inner size a browser window would like: a page of its own width, as
// the main window of LumoQuiz is too small for one.
constexpr QSize browserSize(960, 720);

// ProgramWindow and any value outside the enum get the same tag.
QStringView routeTag(PreviewRoute route)
{
    switch (route) {
    case PreviewRoute::OwnWindow:
        return u" Main.PreviewExerciseWK.";
    case PreviewRoute::SystemBrowser:
        return u" Main.PreviewExerciseStandard.";
    case PreviewRoute::ProgramWindow:
        break;
    }
    return u" Main.PreviewExerciseIE.";
}

}

WizardPreview::WizardPreview(const CommandContext &context)
    : m_context(context)
    , m_window(context.window)
{
}

WizardPreview::~WizardPreview()
{
    // Restores the cursor if a page load was still awaited.
    notBusy();
}

QStringList WizardPreview::BrowserCaptions()
{
    return {QStringLiteral("Vorschaufenster"), QStringLiteral("Eigenes Vorschaufenster"),
            QStringLiteral("System-Browser")};
}

PreviewRoute WizardPreview::RouteOf(int prevBrowser)
{
    // Only the stored numbers of OwnWindow and SystemBrowser select those routes; any other number
    // means ProgramWindow.
    switch (prevBrowser) {
    case int(PreviewRoute::OwnWindow):
        return PreviewRoute::OwnWindow;
    case int(PreviewRoute::SystemBrowser):
        return PreviewRoute::SystemBrowser;
    default:
        return PreviewRoute::ProgramWindow;
    }
}

PreviewRoute WizardPreview::ChosenRoute() const
{
    // Without settings, the program window is used.
    return m_context.settings ? RouteOf(m_context.settings->PrevBrowser()) : PreviewRoute::ProgramWindow;
}

void WizardPreview::Choose(PreviewRoute chosen, const QString &documentPath, const QString &shownVariantGuid)
{
    try {
        // The choice is stored before the preview; a failure to store it shows an error and skips
        // the preview.
        if (m_context.settings)
            m_context.settings->SetPrevBrowser(qint16(chosen));
    } catch (...) {
        ShowErrorBox(LumoError::fromCurrent(m_context.Title()), QStringLiteral(" Main.mnuPreviewBrowser_Click."));
        return;
    }
    Preview(chosen, documentPath, shownVariantGuid);
}

QString WizardPreview::tempFolder() const
{
    return PrivateTempFolder::Path();
}

QString WizardPreview::filePrefix() const
{
    return m_context.FilePrefix();
}

QString WizardPreview::PreviewPath() const
{
    // The "_prev" part is what removePreviewFiles matches with its pattern.
    return tempFolder() + filePrefix() + QStringLiteral("_prev.html");
}

QString WizardPreview::InfoPath() const
{
    return ProgramCommands::InfoPath(m_context.Title());
}

QRect WizardPreview::PlacementBeside(const QWidget *window)
{
    // Without a window there is nothing to place beside, so an empty rect is returned.
    if (!window)
        return {};
    // The browser's frame is taken to be as wide as the main window's: both
    // are framed by the same window manager.
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const QSize frameExtra = frame.size() - inner.size();
    const QScreen *screen = window->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    // The wanted size is passed as an outer size, and the result is turned back into an inner
    // size. E.g. a frame of 1010x830 over an inner 1000x800 gives an extra 10x30, so 970x750 is
    // asked for and the result shrinks by 10x30.
    const QRect outer = BrowserPlacement::Beside(frame, browserSize + frameExtra, available);
    return QRect(outer.topLeft(), outer.size() - frameExtra);
}

namespace {

// The size of the frame around the inner area: the browser's frame is taken
// to be as wide as the main window's, as both are framed by the same window
// manager.
QSize frameExtra(const QWidget *window)
{
    return window->frameGeometry().size() - window->geometry().size();
}

// The part of the main window the page is checked against: the exercise
// editor's (LumoCalc's code) while its page shows, else the whole window.
QRect editorInSight(const QWidget *window)
{
    // Without a visible exercise pane, the whole main window frame is the area to keep in sight.
    const auto *pane = window->findChild<ExercisePane *>();
    if (!pane || !pane->isVisible())
        return window->frameGeometry();
    const QWidget *editor = const_cast<ExercisePane *>(pane)->EditorInSight();
    // Built in global coordinates, so the rect compares with the frame geometries.
    return QRect(editor->mapToGlobal(QPoint(0, 0)), editor->size());
}

}

WizardPreview::Placement WizardPreview::PlacementForPreview(const QWidget *window)
{
    if (!window)
        return {};
    const QRect frame = window->frameGeometry();
    const QSize extra = frameExtra(window);
    const QScreen *screen = window->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    // A maximized or full-screen main window is never moved by the layout.
    const bool movable = !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    const BrowserPlacement::Layout layout =
        BrowserPlacement::ForPreview(available, frame, editorInSight(window), browserSize + extra, movable);
    // The browser's inner rect comes back together with the main window's new top-left corner.
    return {QRect(layout.preview.topLeft(), layout.preview.size() - extra), layout.mainWindow.topLeft()};
}

QRect WizardPreview::ShownFrames(const QWidget *window)
{
    QRect frames;
    const QSize extra = window ? frameExtra(window) : QSize();
    // The offset of the inner area inside the main window's frame, used to turn a browser's inner
    // geometry into its frame.
    const QPoint corner = window ? window->geometry().topLeft() - window->frameGeometry().topLeft() : QPoint();
    for (BrowserClient *browser : {m_programBrowser.get(), m_ownBrowser.get()}) {
        if (!browser || !browser->WindowShown())
            continue;
        // Only browsers that are visible, not minimized and have a valid geometry count; their
        // frames are united, and the result is empty when none qualify.
        const auto state = browser->State(2000);
        if (state && state->visible && !state->minimized && state->geometry.isValid())
            frames |= QRect(state->geometry.topLeft() - corner, state->geometry.size() + extra);
    }
    return frames;
}

QRect WizardPreview::PlacementClearOfPreview(const QWidget *window)
{
    if (!window)
        return {};
    const QRect keep = ShownFrames(window);
    // With no preview on screen, the browser simply goes beside the main window.
    if (keep.isEmpty())
        return PlacementBeside(window);
    const QSize extra = frameExtra(window);
    const QScreen *screen = window->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const QRect outer = BrowserPlacement::ClearOf(available, window->frameGeometry(), browserSize + extra, keep);
    return QRect(outer.topLeft(), outer.size() - extra);
}

QRect WizardPreview::placement(const BrowserClient *browser)
{
    // A browser already on screen, or a missing main window, is placed beside without moving
    // anything; only a first show may move the main window.
    if (!m_window || (browser && browser->WindowShown()))
        return PlacementBeside(m_window);
    const Placement placed = PlacementForPreview(m_window);
    // The main window keeps its size and makes room beside it.
    if (placed.mainWindow != m_window->frameGeometry().topLeft())
        m_window->move(placed.mainWindow);
    return placed.browser;
}

BrowserClient *WizardPreview::programBrowser()
{
    if (!m_programBrowser) {
        m_programBrowser = std::make_unique<BrowserClient>();
        // Only the own browser's Closed is handled; this client is kept until Close.
        connect(m_programBrowser.get(), &BrowserClient::HelpRequested, this, &WizardPreview::HelpRequested);
    }
    return m_programBrowser.get();
}

BrowserClient *WizardPreview::ownBrowser()
{
    if (!m_ownBrowser) {
        m_ownBrowser = std::make_unique<BrowserClient>();
        // Closed lets ownBrowserClosed drop the client and its preview files.
        connect(m_ownBrowser.get(), &BrowserClient::Closed, this, &WizardPreview::ownBrowserClosed);
        connect(m_ownBrowser.get(), &BrowserClient::HelpRequested, this, &WizardPreview::HelpRequested);
    }
    return m_ownBrowser.get();
}

void WizardPreview::Prestart()
{
    // Setting LUMO_BROWSER_PRESTART to "0" turns the early start off.
    if (qEnvironmentVariable("LUMO_BROWSER_PRESTART") == u"0")
        return;
    try {
        switch (ChosenRoute()) {
        case PreviewRoute::ProgramWindow:
            // Starts the chosen route's client ahead of the first preview; the system browser
            // needs no start.
            programBrowser()->Start();
            break;
        case PreviewRoute::OwnWindow:
            ownBrowser()->Start();
            break;
        case PreviewRoute::SystemBrowser:
            break;
        }
    } catch (...) {
        // The preview itself will say what is wrong.
        if (m_programBrowser && !m_programBrowser->IsRunning())
            m_programBrowser.reset();
        // Clients that did not start are dropped, so the next preview makes fresh ones.
        if (m_ownBrowser && !m_ownBrowser->IsRunning())
            m_ownBrowser.reset();
    }
}

void WizardPreview::busyUntilLoaded(BrowserClient *browser)
{
    // m_busy keeps a single override cursor at a time, so each setOverrideCursor gets exactly one
    // restore.
    if (m_busy || browser->PageLoaded())
        return;
    m_busy = true;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // A finished load or a closed window, whichever comes first, ends the wait; the later call to
    // notBusy returns early.
    connect(browser, &BrowserClient::LoadFinished, this, &WizardPreview::notBusy, Qt::SingleShotConnection);
    connect(browser, &BrowserClient::Closed, this, &WizardPreview::notBusy, Qt::SingleShotConnection);
}

void WizardPreview::notBusy()
{
    if (!m_busy)
        return;
    m_busy = false;
    QApplication::restoreOverrideCursor();
}

void WizardPreview::showError(const QString &handlerTag) const
{
    const LumoError error = LumoError::fromCurrent(m_context.Title());
    // A compile error shows the compiler's text alone, without jumping to a variant.
    if (error.number() == LumoErrors::Compiler) {
        UserDialogs::instance().message(error.description(), QStringLiteral("Fehler"), UserDialogs::Icon::Critical);
        return;
    }
    ShowErrorBox(error, handlerTag);
}

QString WizardPreview::writePreview(const QString &documentPath, const QString &shownVariantGuid)
{
    const PageExport exporter = m_context.Exporter(documentPath);
    PageExport::Options options;
    options.preview = true;
    options.variantGuid = shownVariantGuid;
    // Built first, so a compile error stops the preview before any file is written.
    const QString page = exporter.CreateCode(options, false);
    const QString title = m_context.Title() + QStringLiteral(" - ") + exporter.ReadHead().title;

    // A later copy of a picture name replaces an earlier one, as the copy of
    // an older preview.
    const PageExport::FileReport pictures =
        exporter.CopyPictures(exporter.ToImageList(), tempFolder(), filePrefix() + QStringLiteral("_prev"),
                              PageExport::Decisions::Always(PageExport::Answer::Yes));
    if (pictures.failure)
        throw pictures.failure->ToError();
    // A LumoCalc page shows a picture only where the author's text names it,
    // by its own file name as beside an exported page; the prefixed copies
    // alone would leave the preview without pictures.
    if (exporter.Traits().ShowsPicturesByFileName()) {
        const PageExport::FileReport plain =
            exporter.CopyPictures(exporter.ToImageList(), tempFolder(), QString(),
                                  PageExport::Decisions::Always(PageExport::Answer::Yes), PreviewPath());
        // Plain copies carry no prefix, so their paths are collected for removePreviewFiles, each
        // path only once.
        for (const QString &copy : plain.written)
            if (!m_plainCopies.contains(copy))
                m_plainCopies.append(copy);
        if (plain.failure)
            throw plain.failure->ToError();
    }
    // The page is written last, after its pictures are in place.
    if (const auto failure = exporter.WritePage(PreviewPath(), page))
        throw failure->ToError();
    // The title is the program title, " - " and the title from the document's head.
    return title;
}

void WizardPreview::Preview(PreviewRoute route, const QString &documentPath, const QString &shownVariantGuid)
{
    try {
        withErrorTag(routeTag(route), [&] {
            const QString title = writePreview(documentPath, shownVariantGuid);
            const QUrl address = QUrl::fromLocalFile(PreviewPath());
            switch (route) {
            case PreviewRoute::OwnWindow: {
                // Whether the client was running before this call; only a client this call started
                // is dropped on failure.
                const bool opened = m_ownBrowser && m_ownBrowser->IsRunning();
                try {
                    ownBrowser()->Show(address.toString(), title, placement(m_ownBrowser.get()));
                } catch (...) {
                    if (!opened)
                        m_ownBrowser.reset();
                    throw;
                }
                busyUntilLoaded(m_ownBrowser.get());
                break;
            }
            case PreviewRoute::SystemBrowser:
                // openUrl returns false when the file could not be handed to a browser; that
                // becomes a FileNotFound error naming the preview path.
                if (!QDesktopServices::openUrl(address))
                    throw LumoError(LumoErrors::FileNotFound,
                                    QStringLiteral("Der System-Browser kann die Vorschau „%1“ nicht öffnen.")
                                        .arg(PreviewPath()));
                break;
            case PreviewRoute::ProgramWindow:
                ShowInProgramWindow(address.toString(), title);
                break;
            }
        });
    } catch (...) {
        // Errors of every route arrive here already tagged with the route by withErrorTag.
        showError(QStringLiteral(" Main.tb_ButtonClick."));
    }
}

void WizardPreview::ShowInProgramWindow(const QString &address, const QString &title, const QString &folder)
{
    programBrowser()->Show(address, title, placement(m_programBrowser.get()), folder);
    busyUntilLoaded(m_programBrowser.get());
}

void WizardPreview::ShowInfo()
{
    try {
        // The info page is written anew on each call and shown in the program window.
        const QString address = ProgramCommands::WriteInfoPage(ProgramIdentity::Of(m_context.Title(), m_context.folder));
        ShowInProgramWindow(address, m_context.Title() + QStringLiteral(" - Info"));
    } catch (...) {
        ShowErrorBox(LumoError::fromCurrent(m_context.Title()), QStringLiteral(" Main.mnuInfo_Click."));
    }
}

void WizardPreview::removePreviewFiles()
{
    // The pattern covers the page and the prefixed picture copies.
    PrivateTempFolder::RemoveFiles(filePrefix() + QStringLiteral("_prev*.*"));
    for (const QString &copy : std::as_const(m_plainCopies))
        QFile::remove(copy);
    m_plainCopies.clear();
}

void WizardPreview::ownBrowserClosed()
{
    notBusy();
    removePreviewFiles();
    // Still inside the client's signal: it goes once the signal is done.
    if (BrowserClient *closed = m_ownBrowser.release()) {
        closed->disconnect(this);
        closed->deleteLater();
    }
}

void WizardPreview::Close()
{
    // The clients' own ending emits nothing to this object.
    notBusy();
    m_ownBrowser.reset();
    m_programBrowser.reset();
    removePreviewFiles();
    // The info files written for ShowInfo are removed too.
    ProgramCommands::RemoveInfoFiles(m_context.Title());
}

} // namespace lumo
