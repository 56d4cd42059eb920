#pragma once

#include "gui/StartupWindow.h"
#include "windows/shell/WizardProfile.h"

#include <memory>

namespace lumo {

struct ProgramContext;

// The first window of LumoCalc: the wizards' main window with the variant
// editor as its exercise page. The program and its workflow tests build the
// window through this one function, so the tests run what the teacher runs.
class LumoCalcWindow
{
public:
    // What makes the shared window this program.
    static WizardProfile Profile();
    static std::unique_ptr<StartupWindow> Create(ProgramContext &context);
};

} // namespace lumo
