#pragma once

#include "windows/commands/CommandContext.h"

#include <QString>

namespace lumo {

// "Als SCORM-Paket exportieren…" of the wizards: the version, the package's
// name, the package written atomically and a closing message. The window
// has its editors save before. Shows its own questions and errors and never
// throws.
class ScormCommand
{
public:
    explicit ScormCommand(const CommandContext &context);

    // The package written, or nothing when cancelled or failed.
    QString Run();

private:
    CommandContext m_context;
};

} // namespace lumo
