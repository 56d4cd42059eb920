/*
 * Exports the document as a SCORM zip package. It first tries to build the exercise, then asks for
 * the SCORM version and a target path, remembers the target's folder and writes the package. It
 * then reports the outcome, with a warning when pictures are missing, and optionally shows the
 * saved page. Run returns the target path, or an empty string on a cancel or an error; every
 * exception ends in WizardExport's error box under the handler tag.
 */
#include "windows/commands/scorm/ScormCommand.h"

#include "export/ScormPackage.h"
#include "document/Document.h"
#include "platform/LumoError.h"
#include "platform/UserDialogs.h"
#include "windows/commands/scorm/ScormVersionDialog.h"
#include "windows/commands/SaveFileRequest.h"
#include "windows/commands/export/WizardExport.h"

#include <QFileInfo>

namespace lumo {

namespace {
const QString Title = QStringLiteral("Als SCORM-Paket exportieren…");
const QString HandlerTag = QStringLiteral(" Main.mnuExportToScorm_Click.");
}

ScormCommand::ScormCommand(const CommandContext &context)
    : m_context(context)
{
}

QString ScormCommand::Run()
{
    const QString documentPath = m_context.DocumentPath();
    // The export's own dialogs: the same start folder, the same error boxes.
    WizardExport exportCommands(m_context);
    try {
        // An exercise that cannot be built asks nothing (and a program
        // without document store fails here, with error 91).
        m_context.Exporter(documentPath).CreateCode({}, false);

        const std::optional<ScormVersion> version = ScormVersionDialog::Ask(m_context.window);
        if (!version)
            return {};

        const QString target =
            SaveFileRequest(Title, exportCommands.StartFolder(documentPath), QStringLiteral("*.zip"),
                            QStringLiteral("SCORM-Paket"))
                .Propose(SaveFileRequest::BesideDocument(documentPath, QStringLiteral(".zip")))
                .Ask(&ScormPackage::PackagePath);
        if (target.isEmpty())
            return {};
        // The folder is remembered before writing, so it is kept even when the write fails.
        exportCommands.setLastPathExport(SaveFileRequest::FolderOf(target));

        const ScormPackage package(m_context.document.Kind(), m_context.document.Store(), m_context.archive,
                                   documentPath);
        const ScormPackage::Result result = package.Write(target, *version);
        // A failed write becomes an exception and ends in the catch below.
        if (result.failure)
            throw result.failure->ToError();
        const QString pictures = PageExport::MissingPicturesText(result.pictures);
        UserDialogs::instance().message(ScormPackage::DoneText(result, *version), Title,
                                        pictures.isEmpty() ? UserDialogs::Icon::Information
                                                           : UserDialogs::Icon::Warning);
        if (m_context.showSavedPage)
            m_context.showSavedPage(target);
        return target;
    } catch (...) {
        exportCommands.showError(HandlerTag);
    }
    return {};
}

} // namespace lumo
