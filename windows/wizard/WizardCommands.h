#pragma once

class QWidget;

namespace lumo {

// The export, preview and help commands of the wizards' window live in
// classes of their own; the window reaches them through its command members
// (onExportToFile, onPreview, ...).
struct ProgramContext;
class WizardExport;
class WizardPreview;
class WizardHelp;

} // namespace lumo
