/*
 * Runs the worksheet command: builds the document's exporter, asks for the worksheet options and a
 * PDF path, writes the PDF and reports the result. Calc documents, whose exporter draws values,
 * need at least one variant and get the copies, space and seed options; other documents get only
 * the answer-key choice. A process-wide hook can reach into the options dialog once it runs, and a
 * process-wide folder remembers where the last PDF went. Errors from building or writing propagate
 * to the caller; cancelling at any step returns an empty path.
 */
#include "windows/wizard/WorksheetCommand.h"

#include "export/PageExport.h"
#include "gui/ProgramContext.h"
#include "platform/UserDialogs.h"
#include "windows/wizard/WizardDocument.h"
#include "windows/wizard/WizardExport.h"
#include "windows/wizard/WorksheetDialog.h"
#include "windows/wizard/cSpecialOrdner.h"
#include "worksheet/Worksheet.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

namespace lumo {

namespace {

std::function<void(WorksheetDialog &)> &dialogHook()
{
    // Empty until SetDialogHook is called; when empty the dialog runs untouched.
    static std::function<void(WorksheetDialog &)> hook;
    return hook;
}

const QString Title = QStringLiteral("Arbeitsblatt als PDF…");

// The folder where the next sheet of this program is proposed: where the
// last one went, else beside the document.
QString &lastFolder()
{
    static QString folder;
    return folder;
}

} // namespace

WorksheetCommand::WorksheetCommand(ProgramContext &context, QWidget *window)
    : m_context(context)
    , m_window(window)
{
}

void WorksheetCommand::SetDialogHook(std::function<void(WorksheetDialog &)> hook)
{
    dialogHook() = std::move(hook);
}

QString WorksheetCommand::Run(const QString &documentPath)
{
    const PageExport exporter = WizardDocument::Exporter(m_context, documentPath);
    // A document that cannot be built asks nothing.
    exporter.CreateCode({}, false);
    const bool calc = exporter.Traits().DrawsValues();
    const int variants = calc ? int(exporter.VariantGuids().size()) : 0;
    if (calc && variants == 0) {
        UserDialogs::instance().message(QStringLiteral("Das Dokument hat noch keine Variante."), Title,
                                        UserDialogs::Icon::Information);
        return {};
    }

    // A copies value of 0 tells the dialog to leave out the copies, space and seed fields.
    WorksheetDialog dialog(m_window, calc ? Worksheet::DefaultCopies(variants) : 0, Worksheet::NewSeed());
    if (dialogHook())
        QTimer::singleShot(0, &dialog, [&dialog] { dialogHook()(dialog); });
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const Worksheet::Options options = dialog.Options();

    UserDialogs::FileRequest request;
    request.title = Title;
    request.initialDir = lastFolder();
    if (request.initialDir.isEmpty())
        request.initialDir =
            documentPath.isEmpty() ? cSpecialOrdner::LumoDocuments() : QFileInfo(documentPath).absolutePath() + u'/';
    request.types = {{QStringLiteral("*.pdf"), QStringLiteral("PDF-Datei")}};
    request.proposedName = documentPath.isEmpty() ? QStringLiteral("Arbeitsblatt.pdf")
                                                  : QFileInfo(documentPath).completeBaseName() + QStringLiteral(".pdf");
    QString pdf;
    // The save dialog is asked again until the user picks a path that is new or agrees to
    // overwrite; cancelling returns empty.
    for (;;) {
        const QString chosen = UserDialogs::instance().saveFile(request);
        if (chosen.isEmpty())
            return {};
        pdf = Worksheet::PdfPath(chosen);
        if (!QFileInfo::exists(pdf) || WizardExport::AskOverwrite(pdf))
            break;
    }
    // Remembered only after a path is settled, so a cancelled dialog keeps the previous folder.
    lastFolder() = QFileInfo(pdf).absolutePath() + u'/';

    QApplication::setOverrideCursor(Qt::BusyCursor);
    Worksheet::Result result;
    try {
        result = Worksheet::Make(exporter, options, pdf);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();

    QString text = QStringLiteral("Das Arbeitsblatt wurde gespeichert:\r\n") + pdf;
    if (calc)
        text +=
            QStringLiteral("\r\n\r\nStartwert: %1 (damit entstehen dieselben Blätter noch einmal)").arg(options.seed);
    const QString missing = PageExport::MissingPicturesText(result.pictures);
    if (!missing.isEmpty())
        text += QStringLiteral("\r\n\r\n") + missing;
    UserDialogs::instance().message(text, Title,
                                    missing.isEmpty() ? UserDialogs::Icon::Information : UserDialogs::Icon::Warning);
    return pdf;
}

} // namespace lumo
