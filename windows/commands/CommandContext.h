#pragma once

#include "export/PageExport.h"

#include <QString>

namespace lumo {

struct ProgramContext;

// What the wizards' commands share about the open document.
namespace WizardDocument {

// The export engine on the context's document store; error 91 when the
// program has none.
PageExport Exporter(ProgramContext &context, const QString &documentPath);

// "lumocalc" or "lumoquiz": the start of the names of the program's files
// in the private temporary folder.
QString FilePrefix(const ProgramContext &context);

}

} // namespace lumo
