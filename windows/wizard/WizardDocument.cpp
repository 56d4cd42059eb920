/*
 * Helpers shared by the wizards' commands: building a page exporter for the open document, the
 * lower-case file prefix, and quiet bulk deletion.
 */
#include "windows/wizard/WizardDocument.h"

#include "platform/LumoError.h"
#include "gui/ProgramContext.h"
#include "platform/modRC5.h"


namespace lumo {

namespace WizardDocument {

PageExport Exporter(ProgramContext &context, const QString &documentPath)
{
    // A missing model raises a LumoError instead of dereferencing it below.
    if (!context.model)
        throw LumoError::runtime(91);
    const DocumentKind kind =
        context.document.Kind() == cModel::Program::Calc ? DocumentKind::Calc : DocumentKind::Quiz;
    return PageExport(kind, *context.model, context.archive, documentPath);
}

QString FilePrefix(const ProgramContext &context)
{
    return context.Title().toLower();
}

void DeleteFiles(const QString &folder, const QString &pattern)
{
    // Errors are swallowed at two levels: a file that cannot be deleted is skipped and the rest
    // are still tried, and a folder that cannot be listed ends quietly; folder must end with a
    // separator, since names are appended to it.
    try {
        const auto fso = RC5().FSO();
        for (const QString &name : fso->GetDirList(folder, pattern).files) {
            try {
                fso->DeleteFile(folder + name);
            } catch (...) {
            }
        }
    } catch (...) {
    }
}

}

} // namespace lumo
