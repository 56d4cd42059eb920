/*
 * Runs the worksheet-to-PDF command from start to finish. It builds the exporter of the document
 * and, when the sheet draws values, stops early if there is no variant. It then shows
 * WorksheetDialog, asks for the PDF starting from the remembered folder, makes the sheet under a
 * busy cursor and reports the path, the seed and any missing pictures. The dialog hook and the
 * last folder are process-wide statics, so they are shared by every WorksheetCommand and by every
 * later Run.
 */
#include "windows/commands/worksheet/WorksheetCommand.h"

#include "export/PageExport.h"
#include "platform/UserDialogs.h"
#include "windows/commands/SaveFileRequest.h"
#include "windows/commands/worksheet/WorksheetDialog.h"
#include "windows/commands/file/cSpecialOrdner.h"
#include "worksheet/Worksheet.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

namespace lumo {

namespace {

// A function-local static, so the hook exists on first use; SetDialogHook replaces it for every
// later Run.
std::function<void(WorksheetDialog &)> &dialogHook()
{
    static std::function<void(WorksheetDialog &)> hook;
    return hook;
}

const QString Title = QStringLiteral("Arbeitsblatt als PDF…");

// The folder where the next sheet of this program is proposed: where the
// last one went, else beside the document.
QString &lastFolder()
{
    // Empty until the first PDF is chosen in this process.
    static QString folder;
    return folder;
}

} // namespace

WorksheetCommand::WorksheetCommand(const CommandContext &context)
    : m_context(context)
    , m_window(context.window)
{
}

void WorksheetCommand::SetDialogHook(std::function<void(WorksheetDialog &)> hook)
{
    dialogHook() = std::move(hook);
}

QString WorksheetCommand::Run(const QString &documentPath)
{
    const PageExport exporter = m_context.Exporter(documentPath);
    // A document that cannot be built asks nothing.
    exporter.CreateCode({}, false);
    const bool calc = exporter.Traits().DrawsValues();
    // Variants count only for a sheet that draws values; otherwise 0, which the dialog takes as a
    // quiz sheet without copies and seed.
    const int variants = calc ? int(exporter.VariantGuids().size()) : 0;
    if (calc && variants == 0) {
        UserDialogs::instance().message(QStringLiteral("Das Dokument hat noch keine Variante."), Title,
                                        UserDialogs::Icon::Information);
        return {};
    }

    // A fresh seed on each run; copies come from DefaultCopies of the variant count, or 0 for a
    // quiz sheet.
    WorksheetDialog dialog(m_window, calc ? Worksheet::DefaultCopies(variants) : 0, Worksheet::NewSeed());
    // A zero timer runs the hook inside exec()'s event loop, once the dialog is open; capturing by
    // reference holds because the dialog outlives exec.
    if (dialogHook())
        QTimer::singleShot(0, &dialog, [&dialog] { dialogHook()(dialog); });
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const Worksheet::Options options = dialog.Options();

    // The folder tried first: the last one chosen, else the documents folder for an unsaved
    // document (empty path), else the document's folder.
    QString initialDir = lastFolder();
    if (initialDir.isEmpty())
        initialDir =
            documentPath.isEmpty() ? cSpecialOrdner::LumoDocuments() : SaveFileRequest::FolderOf(documentPath);
    const QString pdf = SaveFileRequest(Title, initialDir, QStringLiteral("*.pdf"), QStringLiteral("PDF-Datei"))
                            .Propose(SaveFileRequest::BesideDocument(documentPath, QStringLiteral(".pdf"),
                                                                     QStringLiteral("Arbeitsblatt.pdf")))
                            .Ask(&Worksheet::PdfPath);
    if (pdf.isEmpty())
        return {};
    // Set only after a path came back, so a cancelled file dialog keeps the previous folder.
    lastFolder() = SaveFileRequest::FolderOf(pdf);

    QApplication::setOverrideCursor(Qt::BusyCursor);
    Worksheet::Result result;
    // The catch restores the cursor before rethrowing, so a failing Make leaves no busy cursor
    // behind; the error itself still reaches the caller.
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
    // Warning icon when pictures were missing, Information otherwise.
    UserDialogs::instance().message(text, Title,
                                    missing.isEmpty() ? UserDialogs::Icon::Information : UserDialogs::Icon::Warning);
    return pdf;
}

} // namespace lumo
