/*
 * Creates the export, preview and help helpers and assigns the window's command members as lambdas
 * that forward to them with the current document path and variant.
 */
#include "fMain.h"

#include "ExercisePane.h"
#include "ProgramContext.h"
#include "ProgramIdentity.h"
#include "RunCommand.h"
#include "WizardExport.h"
#include "WizardHelp.h"
#include "WizardPreview.h"
#include "cUpdate.h"
#include "modRC5.h"

#include <QGuiApplication>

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
    // Created after m_preview because it receives m_preview's pointer.
    m_help = std::make_unique<WizardHelp>(m_context, m_preview.get());

    onExportToClipboard = [this] {
        // Shift held: LumoCalc copies the script of the shown variant only.
        const bool shownOnly = !m_quiz && QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
        m_export->ToClipboard(m_documentPath, m_body->CurrentGuid(), shownOnly);
    };
    onExportToFile = [this] { m_export->ToFile(m_documentPath); };
    onPreview = [this](int route) { m_preview->Preview(route, m_documentPath, m_body->CurrentGuid()); };
    onHelp = [this](int context) { m_help->Help(context); };
    onInfo = [this] { m_preview->ShowInfo(); };
    onUpdate = [this] {
        RunCommand(m_quiz ? u" fMain.mnuUpdates_Click." : u" fMain.mnuUpdate_Click.", [this] {
            // Assigning a new checker destroys the previous one, which abandons any download it
            // still had running.
            m_update = std::make_unique<cUpdate>(ProgramIdentity::Of(m_context.Title(), m_context.folder));
            m_update->CheckUpdates(RC5());
        }, m_context.Title());
    };
    onUnload = [this] {
        m_preview->Close();
        // Resetting the checker on unload abandons an update download that is still pending.
        m_update.reset();
    };
}
