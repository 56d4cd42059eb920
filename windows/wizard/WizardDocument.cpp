#include "windows/wizard/WizardDocument.h"

#include "platform/LumoError.h"
#include "gui/ProgramContext.h"
#include "platform/modRC5.h"

#include <algorithm>

namespace lumo {

namespace WizardDocument {

PageExport Exporter(ProgramContext &context, const QString &documentPath)
{
    if (!context.model)
        throw LumoError::runtime(91);
    const DocumentKind kind =
        context.program.documentKind == cModel::Program::Calc ? DocumentKind::Calc : DocumentKind::Quiz;
    return PageExport(kind, *context.model, context.archive, documentPath);
}

QString FileName(const QString &path)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(slash + 1);
}

QString FilePrefix(const ProgramContext &context)
{
    return context.Title().toLower();
}

void DeleteFiles(const QString &folder, const QString &pattern)
{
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
