#include "windows/wizard/fMain.h"

#include "gui/ExercisePane.h"
#include "gui/ProgramContext.h"
#include "services/ProgramIdentity.h"
#include "platform/RunCommand.h"
#include "windows/wizard/WizardExport.h"
#include "windows/wizard/WizardHelp.h"
#include "windows/wizard/WizardPreview.h"
#include "platform/cSettings.h"
#include "services/cUpdate.h"
#include "platform/modRC5.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace lumo {

void fMain::connectCommands()
{
    m_export = std::make_unique<WizardExport>(m_context, this);
    m_export->SetRecentFiles(m_mru.get());
    m_export->SetShowVariant([this](const QString &guid) {
        Button(m_bodyKey)->setChecked(true);
        showPage(true);
        RunCommand(u" Main.ShowVariant.", [&] { m_body->ShowRow(guid); }, m_context.Title());
    });
    m_preview = std::make_unique<WizardPreview>(m_context, this);
    // The help has a window of its own, so that the preview stays.
    m_help = std::make_unique<WizardHelp>(m_context, nullptr, this);
    connect(m_preview.get(), &WizardPreview::HelpRequested, this, [this] {
        if (onHelp)
            onHelp(ExercisePageShown() ? WizardHelp::ExerciseContext : WizardHelp::HeadContext);
    });

    onExportToClipboard = [this] {
        // Shift held: LumoCalc copies the script of the shown variant only.
        const bool shownOnly = !m_quiz && QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
        m_export->ToClipboard(m_documentPath, m_body->CurrentGuid(), shownOnly);
    };
    onExportToFile = [this] {
        const QString page = m_export->ToFile(m_documentPath);
        if (!page.isEmpty())
            ShowSavedPage(page);
    };
    onOpenFolder = [](const QString &folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };
    // The browser program starts while the author looks at the window, so
    // that the first preview comes as fast as the next.
    onFirstPaint = [this] { m_preview->Prestart(); };
    onPreview = [this](int route) { m_preview->Preview(route, m_documentPath, m_body->CurrentGuid()); };
    onHelp = [this](int context) { m_help->Help(context); };
    onInfo = [this] { m_preview->ShowInfo(); };
    onUpdate = [this] {
        RunCommand(m_quiz ? u" fMain.mnuUpdates_Click." : u" fMain.mnuUpdate_Click.", [this] {
            m_update = std::make_unique<cUpdate>(ProgramIdentity::Of(m_context.Title(), m_context.folder),
                                                 m_context.settings ? m_context.settings->StorePath() : QString());
            m_update->CheckUpdates(RC5());
        }, m_context.Title());
    };
    onUnload = [this] {
        m_preview->Close();
        m_update.reset();
    };
}

} // namespace lumo
