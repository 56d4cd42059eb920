/*
 * Runs the wizard window's outward commands by handing them to an export, a preview and a help
 * object, all built over one copy of the command context, plus an update helper made on first use.
 * The constructor links the help to the preview and routes the preview's help request to the topic
 * of the page the window shows. Unload closes the preview and drops the update helper.
 */
#include "windows/commands/WizardCommands.h"

#include "gui/ExercisePane.h"
#include "gui/ProgramContext.h"
#include "platform/RunCommand.h"
#include "platform/cSettings.h"
#include "services/ProgramCommands.h"
#include "services/ProgramIdentity.h"
#include "windows/commands/export/WizardExport.h"
#include "windows/commands/preview/WizardPreview.h"
#include "windows/commands/scorm/ScormCommand.h"
#include "windows/commands/worksheet/WorksheetCommand.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace lumo {

WizardCommands::WizardCommands(const CommandContext &context, HelpPages pages, QString updateTag,
                               bool copyShownExercise)
    : m_context(context)
    , m_updateTag(std::move(updateTag))
    , m_copyShownExercise(copyShownExercise)
    , m_export(std::make_unique<WizardExport>(context))
    , m_preview(std::make_unique<WizardPreview>(context))
    // The help has a browser window of its own, so that the preview stays.
    , m_help(std::make_unique<WizardHelp>(context, std::move(pages)))
{
    m_help->KeepClearOf(m_preview.get());
    QObject::connect(m_preview.get(), &WizardPreview::HelpRequested, m_preview.get(), [this] {
        // Without a callback for the shown page, the help falls back to the head topic.
        Help(m_context.shownHelpContext ? m_context.shownHelpContext() : HelpContext::Head);
    });
}

WizardCommands::~WizardCommands() = default;

void WizardCommands::ExportToClipboard()
{
    // Shift held: LumoCalc copies the script of the shown variant only.
    const bool shownOnly =
        m_copyShownExercise && QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    // Without a pane an empty GUID is passed.
    m_export->ToClipboard(m_context.DocumentPath(), m_context.pane ? m_context.pane->CurrentGuid() : QString(),
                          shownOnly);
}

void WizardCommands::ExportToFile()
{
    const QString page = m_export->ToFile(m_context.DocumentPath());
    // An empty path means there is nothing to report, so the status bar is left as it was.
    if (!page.isEmpty() && m_context.showSavedPage)
        m_context.showSavedPage(page);
}

void WizardCommands::ExportToScorm()
{
    ScormCommand(m_context).Run();
}

void WizardCommands::Worksheet()
{
    WorksheetCommand(m_context).Run(m_context.DocumentPath());
}

void WizardCommands::Preview(PreviewRoute route)
{
    m_preview->Preview(route, m_context.DocumentPath(), m_context.pane ? m_context.pane->CurrentGuid() : QString());
}

void WizardCommands::Help(HelpContext context)
{
    m_help->Help(context);
}

void WizardCommands::CheckUpdates()
{
    RunCommand(m_updateTag, [&] {
        // Built on the first check and kept for later ones; without settings the store path is
        // empty.
        if (!m_program)
            m_program = std::make_unique<ProgramCommands>(ProgramIdentity::Of(m_context.Title(), m_context.folder),
                                                          m_context.settings ? m_context.settings->StorePath()
                                                                             : QString());
        m_program->CheckUpdates();
    }, m_context.Title());
}

void WizardCommands::ShowInfo()
{
    m_preview->ShowInfo();
}

void WizardCommands::OpenFolder(const QString &folder)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void WizardCommands::AfterFirstPaint()
{
    m_preview->Prestart();
}

void WizardCommands::Unload()
{
    m_preview->Close();
    // A CheckUpdates after this would build a new helper.
    m_program.reset();
}

} // namespace lumo
