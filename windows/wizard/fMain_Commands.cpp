// The commands of the wizards' window that reach beyond it, in the command
// objects the window makes for them.
#include "windows/wizard/fMain.h"

#include "gui/ExercisePane.h"
#include "gui/ProgramContext.h"
#include "platform/RunCommand.h"
#include "platform/cSettings.h"
#include "services/ProgramIdentity.h"
#include "services/ProgramCommands.h"
#include "windows/wizard/WizardExport.h"
#include "windows/wizard/WizardHelp.h"
#include "windows/wizard/WizardPreview.h"
#include "windows/wizard/WorksheetCommand.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace lumo {

// Sets up the export, preview and help command objects for one window and wires them to each other
// and to the window.
WizardCommands::WizardCommands(fMain &window)
    : m_window(window)
    , m_export(std::make_unique<WizardExport>(window.Context(), &window))
    , m_preview(std::make_unique<WizardPreview>(window.Context(), &window))
    // The help has a window of its own, so that the preview stays.
    , m_help(std::make_unique<WizardHelp>(window.Context(), window.Profile().help, nullptr, &window))
{
    m_help->KeepClearOf(m_preview.get());
    // The window's recent-files list must already exist here, which is why connectCommands runs
    // after the constructor's load step.
    m_export->SetRecentFiles(window.MRUList());
    // The export can bring a variant or question into view through the window's ShowRow.
    m_export->SetShowVariant([this](const QString &guid) { m_window.ShowRow(guid); });
    // A help request from the preview opens the topic of the page the window currently shows.
    QObject::connect(m_preview.get(), &WizardPreview::HelpRequested, &window,
                     [this] { Help(m_window.ShownHelpContext()); });
}

WizardCommands::~WizardCommands() = default;

void WizardCommands::ExportToClipboard()
{
    // Shift held: LumoCalc copies the script of the shown variant only.
    const bool shownOnly = m_window.Profile().copyShownExercise
        && QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    m_export->ToClipboard(m_window.DocumentPath(), m_window.Body()->CurrentGuid(), shownOnly);
}

void WizardCommands::ExportToFile()
{
    const QString page = m_export->ToFile(m_window.DocumentPath());
    // An empty result means no page to report, and nothing is shown in the status bar.
    if (!page.isEmpty())
        m_window.ShowSavedPage(page);
}

void WizardCommands::Preview(PreviewRoute route)
{
    m_preview->Preview(route, m_window.DocumentPath(), m_window.Body()->CurrentGuid());
}

void WizardCommands::Help(HelpContext context)
{
    m_help->Help(context);
}

void WizardCommands::CheckUpdates()
{
    const ProgramContext &context = m_window.Context();
    RunCommand(m_window.Profile().updateTag, [&] {
        // The update command object is created at the first check and kept; Unload releases it.
        if (!m_program)
            m_program = std::make_unique<ProgramCommands>(ProgramIdentity::Of(context.Title(), context.folder),
                                                          context.settings ? context.settings->StorePath() : QString());
        m_program->CheckUpdates();
    }, context.Title());
}

void WizardCommands::ShowInfo()
{
    m_preview->ShowInfo();
}

void WizardCommands::OpenFolder(const QString &folder)
{
    // The folder opens in whatever the desktop uses for local folders.
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void WizardCommands::AfterFirstPaint()
{
    m_preview->Prestart();
}

void WizardCommands::Unload()
{
    // The preview's windows close with the main window.
    m_preview->Close();
    m_program.reset();
}

void fMain::connectCommands()
{
    // Each call replaces any command objects made before; SetCommands does the same with objects
    // from outside.
    m_commands = std::make_unique<WizardCommands>(*this);
}

void fMain::SetCommands(std::unique_ptr<WizardCommands> commands)
{
    m_commands = std::move(commands);
}

void fMain::cmdPreview()
{
    // Both editors save into the document before the preview. The route is read when the preview
    // runs, so a browser just chosen applies.
    runWithSavedEditors(QStringLiteral(" Main.tb_ButtonClick."), [this] { m_commands->Preview(previewRoute()); });
}

HelpContext fMain::ShownHelpContext() const
{
    // Any page other than the exercise page counts as the head page.
    return ExercisePageShown() ? HelpContext::Exercise : HelpContext::Head;
}

void fMain::cmdHelp()
{
    RunCommand(u" Main.tb_ButtonClick.", [&] { m_commands->Help(ShownHelpContext()); }, m_context.Title());
}

void fMain::cmdExportToClipboard()
{
    runWithSavedEditors(QStringLiteral(" Main.mnuExportToClipboard_Click."), [this] { m_commands->ExportToClipboard(); });
}

void fMain::cmdExportToFile()
{
    runWithSavedEditors(QStringLiteral(" Main.mnuExportToFile_Click."), [this] { m_commands->ExportToFile(); });
}

void fMain::cmdWorksheet()
{
    // The worksheet is made from the document path after both editors have saved.
    runWithSavedEditors(QStringLiteral(" Main.mnuWorksheet_Click."),
                        [this] { WorksheetCommand(m_context, this).Run(DocumentPath()); });
}

void fMain::cmdUpdate()
{
    m_commands->CheckUpdates();
}

void fMain::cmdInfo()
{
    m_commands->ShowInfo();
}

} // namespace lumo
