#pragma once

#include "windows/commands/CommandContext.h"
#include "windows/commands/help/WizardHelp.h"

#include <QString>

#include <memory>

namespace lumo {

class ProgramCommands;
class WizardExport;
class WizardPreview;

// The commands of the wizards' window that reach beyond it: export, preview,
// help, update and information, the folder of an exported page, and what
// happens after the first paint and when the window closes. The window calls
// them from its actions' handlers after its editors saved what they show;
// each shows its own errors. Tests derive from it to record the calls.
class WizardCommands
{
public:
    // pages: the program's help pages; updateTag: the error tag of the update
    // command; copyShownExercise: Shift held copies the shown exercise's
    // script only.
    WizardCommands(const CommandContext &context, HelpPages pages, QString updateTag, bool copyShownExercise);
    virtual ~WizardCommands();
    WizardCommands(const WizardCommands &) = delete;
    WizardCommands &operator=(const WizardCommands &) = delete;

    virtual void ExportToClipboard();
    virtual void ExportToFile();
    virtual void ExportToScorm();
    virtual void Worksheet();
    virtual void Preview(PreviewRoute route);
    virtual void Help(HelpContext context);
    virtual void CheckUpdates();
    virtual void ShowInfo();
    // Hands a folder to the system's file manager.
    virtual void OpenFolder(const QString &folder);
    // The browser program starts while the author looks at the window, so
    // that the first preview comes as fast as the next.
    virtual void AfterFirstPaint();
    // Once, when the window closes for good: preview windows, temporary
    // files; errors are ignored.
    virtual void Unload();

    WizardPreview *PreviewCommands() const { return m_preview.get(); }
    WizardHelp *HelpCommands() const { return m_help.get(); }

protected:
    CommandContext m_context;

private:
    QString m_updateTag;
    bool m_copyShownExercise = false;
    std::unique_ptr<WizardExport> m_export;
    std::unique_ptr<WizardPreview> m_preview;
    std::unique_ptr<WizardHelp> m_help;
    std::unique_ptr<ProgramCommands> m_program;
};

} // namespace lumo
