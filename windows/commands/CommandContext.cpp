/*
 * Builds the command context from the program's context and answers what commands ask of it:
 * title, document path, export engine and file prefix.
 */
#include "windows/commands/CommandContext.h"

#include "gui/ProgramContext.h"
#include "platform/LumoError.h"

namespace lumo {

CommandContext CommandContext::Of(ProgramContext &program, QWidget *window)
{
    // Only references to the program context's members are kept, so that context must outlive this
    // one; pane, recentFiles and the callbacks stay empty for the window to fill in.
    return CommandContext{program.document, program.program, program.folder, program.archive,
                          program.settings.get(), window};
}

const QString &CommandContext::Title() const
{
    return program.title;
}

QString CommandContext::DocumentPath() const
{
    return document.FilePath();
}

PageExport CommandContext::Exporter(const QString &documentPath) const
{
    if (!document.HasStore())
        throw LumoError::runtime(91);
    return PageExport(document.Kind(), document.Store(), archive, documentPath);
}

QString CommandContext::FilePrefix() const
{
    return Title().toLower();
}

} // namespace lumo
