#include "windows/commands/CommandContext.h"

#include "platform/LumoError.h"
#include "gui/ProgramContext.h"

namespace lumo {

namespace WizardDocument {

PageExport Exporter(ProgramContext &context, const QString &documentPath)
{
    if (!context.model)
        throw LumoError::runtime(91);
    return PageExport(context.document.Kind(), *context.model, context.archive, documentPath);
}

QString FilePrefix(const ProgramContext &context)
{
    return context.Title().toLower();
}

}

} // namespace lumo
