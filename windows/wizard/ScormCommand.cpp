/*
 * Exports the document as a SCORM package through a fixed sequence: the exercise is built first,
 * then the version is asked, then the target file, and only then is the package written and
 * reported. WizardExport supplies the start folder, the overwrite question, the remembered export
 * folder and the error box, so every failure inside the try ends in that error box under
 * HandlerTag. Run returns the written path or an empty string.
 */
#include "windows/wizard/ScormCommand.h"

#include "export/ScormPackage.h"
#include "gui/ProgramContext.h"
#include "platform/LumoError.h"
#include "platform/UserDialogs.h"
#include "windows/wizard/ScormVersionDialog.h"
#include "windows/wizard/WizardDocument.h"
#include "windows/wizard/WizardExport.h"
#include "windows/wizard/fMain.h"

#include <QFileInfo>

namespace lumo {

namespace {
const QString Title = QStringLiteral("Als SCORM-Paket exportieren…");
const QString HandlerTag = QStringLiteral(" Main.mnuExportToScorm_Click.");
}

ScormCommand::ScormCommand(fMain &window)
    : m_window(window)
{
}

QString ScormCommand::Run()
{
    ProgramContext &context = m_window.Context();
    const QString documentPath = m_window.DocumentPath();
    // The export's own dialogs: the same start folder, the same error boxes.
    WizardExport exportCommands(context, &m_window);
    exportCommands.SetRecentFiles(m_window.MRUList());
    exportCommands.SetShowVariant([this](const QString &guid) { m_window.ShowRow(guid); });
    try {
        // An exercise that cannot be built asks nothing (and a program
        // without document store fails here, with error 91).
        WizardDocument::Exporter(context, documentPath).CreateCode({}, false);

        const std::optional<ScormVersion> version = ScormVersionDialog::Ask(&m_window);
        if (!version)
            return {};

        UserDialogs::FileRequest request;
        request.title = Title;
        request.initialDir = exportCommands.StartFolder(documentPath);
        request.types = {{QStringLiteral("*.zip"), QStringLiteral("SCORM-Paket")}};
        request.proposedName = documentPath.isEmpty()
            ? QString()
            : QFileInfo(documentPath).completeBaseName() + QStringLiteral(".zip");
        QString target;
        for (;;) {
            const QString chosen = UserDialogs::instance().saveFile(request);
            if (chosen.isEmpty())
                return {};
            // The package path derived from the chosen name is the one checked for overwriting and
            // later written, so it can differ from what the dialog returned.
            target = ScormPackage::PackagePath(chosen);
            if (!QFileInfo::exists(target) || WizardExport::AskOverwrite(target))
                break;
        }
        // Remembers the package's folder with a trailing slash as the last export folder.
        exportCommands.setLastPathExport(QFileInfo(target).absolutePath() + u'/');

        const ScormPackage package(context.document.Kind(), *context.model, context.archive, documentPath);
        const ScormPackage::Result result = package.Write(target, *version);
        // A failed write is turned into an error and thrown, so it reaches the same error box as
        // every other failure.
        if (result.failure)
            throw result.failure->ToError();
        const QString pictures = PageExport::MissingPicturesText(result.pictures);
        UserDialogs::instance().message(ScormPackage::DoneText(result, *version), Title,
                                        pictures.isEmpty() ? UserDialogs::Icon::Information
                                                           : UserDialogs::Icon::Warning);
        m_window.ShowSavedPage(target);
        return target;
    } catch (...) {
        exportCommands.showError(HandlerTag);
    }
    return {};
}

} // namespace lumo
