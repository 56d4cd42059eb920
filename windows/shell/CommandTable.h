#pragma once

#include "windows/commands/CommandContext.h"
#include "windows/shell/CommandBar.h"

#include <functional>

namespace lumo {

class FileCommands;
class WizardCommands;
struct WizardProfile;

// The one table of the wizards' toolbar and menus: every button and entry,
// in order, with its caption, picture, keys and handler. The profile gives
// the captions that differ and the commands only one program has; what
// acts on the window itself comes back to it through Window.
namespace CommandTable {

struct Window
{
    // The commands beyond the window, as they are now (tests replace them).
    std::function<WizardCommands &()> commands;
    std::function<void(bool exercise)> showPage;
    std::function<void(bool shown)> showOverview;
    std::function<void()> close;
};

// Fills the bar's menus ("MSave", "MOpen", "MPreviewBrowser", "MHelp") and
// its toolbar; the program's own commands are owned by owner.
void Fill(CommandBar &bar, const WizardProfile &profile, const CommandContext &context, FileCommands &file,
          const Window &window, QObject *owner);

}

} // namespace lumo
