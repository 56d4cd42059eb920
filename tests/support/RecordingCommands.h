#pragma once

#include "windows/commands/WizardCommands.h"
#include "windows/shell/fMain.h"

#include <functional>
#include <memory>

namespace lumo {

// The wizard window's own commands, with those a test sets replaced by the
// test's functions: the window still saves its editors and passes its
// arguments, but nothing is exported, previewed or opened.
class RecordingCommands final : public WizardCommands
{
public:
    using WizardCommands::WizardCommands;

    // Puts recording commands in the window and hands them to the test.
    static RecordingCommands &Install(fMain &window)
    {
        auto commands = std::make_unique<RecordingCommands>(window.CommandsContext(), window.Profile().help,
                                                             window.Profile().updateTag,
                                                             window.Profile().copyShownExercise);
        RecordingCommands &installed = *commands;
        window.SetCommands(std::move(commands));
        return installed;
    }

    std::function<void()> exportToClipboard;
    std::function<void()> exportToFile;
    std::function<void(PreviewRoute)> preview;
    std::function<void(HelpContext)> help;
    std::function<void(const QString &)> openFolder;

    void ExportToClipboard() override { exportToClipboard ? exportToClipboard() : WizardCommands::ExportToClipboard(); }
    void ExportToFile() override { exportToFile ? exportToFile() : WizardCommands::ExportToFile(); }
    void Preview(PreviewRoute route) override { preview ? preview(route) : WizardCommands::Preview(route); }
    void Help(HelpContext context) override { help ? help(context) : WizardCommands::Help(context); }
    void OpenFolder(const QString &folder) override
    {
        openFolder ? openFolder(folder) : WizardCommands::OpenFolder(folder);
    }
};

} // namespace lumo
