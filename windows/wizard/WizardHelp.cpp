/*
 * Opens a help page for a topic, taken from the program's help folder, in a browser window. When
 * the help was given a preview, the page goes to that preview's program window. Otherwise a
 * browser client of the help's own is created on first use and kept, and placement decides where
 * its window goes: beside the main window, clear of the preview's shown windows, or left where it
 * is. Every failure inside Help is caught and shown as an error box.
 */
#include "windows/wizard/WizardHelp.h"

#include "preview/client/BrowserClient.h"
#include "platform/LumoError.h"
#include "gui/ProgramContext.h"
#include "platform/UserDialogs.h"
#include "windows/wizard/WizardPreview.h"

#include <QFileInfo>
#include <QWidget>
#include <QUrl>

namespace lumo {

QString HelpPages::Page(HelpContext context) const
{
    switch (context) {
    case HelpContext::Head:
        return head;
    case HelpContext::Exercise:
        return exercise;
    }
    // A HelpContext value outside the listed cases falls through to an empty page, which Help
    // treats as "no page".
    return {};
}

WizardHelp::WizardHelp(ProgramContext &context, HelpPages pages, WizardPreview *browserWindow, QWidget *window)
    : m_context(context)
    , m_pages(std::move(pages))
    , m_browserWindow(browserWindow)
    , m_window(window)
{
}

WizardHelp::~WizardHelp() = default;

QString WizardHelp::HelpFolder() const
{
    // For example, a context folder "/opt/lumo/" and pages folder "lumocalc" give
    // "/opt/lumo/help/lumocalc/"; the context folder must already end with a separator.
    return m_context.folder + QStringLiteral("help/") + m_pages.folder + u'/';
}

QString WizardHelp::HelpPage(HelpContext context) const
{
    const QString page = m_pages.Page(context);
    return page.isEmpty() ? QString() : HelpFolder() + page;
}

QRect WizardHelp::placement()
{
    // Help calls this only after creating m_ownBrowser, so the accesses below always have a
    // client.
    if (!m_preview)
        return WizardPreview::PlacementBeside(m_window);
    const QRect clear = m_preview->PlacementClearOfPreview(m_window);
    if (!m_ownBrowser->WindowShown())
        return clear;
    // A help window shown before stays where it is, unless the preview
    // opened over it since.
    const QRect preview = m_preview->ShownFrames(m_window);
    // An empty result means the window stays put; the clear spot is returned only when the
    // window's state is known, some preview frame is shown and the two overlap.
    const auto state = m_ownBrowser->State(2000);
    if (!state || preview.isEmpty() || !state->geometry.intersects(preview))
        return {};
    return clear;
}

void WizardHelp::Help(HelpContext context)
{
    try {
        withErrorTag(u" fMain.Help.", [&] {
            const QString page = HelpPage(context);
            // A missing page file ends the command silently rather than opening a browser on a
            // dead address.
            if (page.isEmpty() || !QFileInfo(page).isFile())
                return;
            const QString address = QUrl::fromLocalFile(page).toString();
            const QString title = m_context.Title() + QStringLiteral(" - Hilfe");
            // The pages of both programs share the style sheet above them.
            const QString folder = m_context.folder + QStringLiteral("help/");
            // m_browserWindow is a QPointer, so once that preview object is destroyed it reads
            // null and the help falls back to its own browser window.
            if (m_browserWindow) {
                m_browserWindow->ShowInProgramWindow(address, title, folder);
                return;
            }
            if (!m_ownBrowser)
                m_ownBrowser = std::make_unique<BrowserClient>();
            // The client is created lazily and kept, so later help requests reuse the same window.
            m_ownBrowser->Show(address, title, placement(), folder, m_ownBrowser->WindowShown());
        });
    } catch (...) {
        ShowErrorBox(LumoError::fromCurrent(m_context.Title()), QStringLiteral(" Main.tb_ButtonClick."));
    }
}

} // namespace lumo
