#pragma once

// The export, preview and help commands of the wizards' window live in
// classes of their own; the window reaches them only through its command
// members (onExportToFile, onPreview, ...), which the program connects.
struct ProgramContext;
class QWidget;
class WizardExport;
class WizardPreview;
class WizardHelp;
