#include "apps/lumocalc/LumoCalcWindow.h"

#include "gui/WidgetWindow.h"
#include "windows/wizard/fMain.h"
#include "editors/calc/ucExercise.h"

namespace lumo {

std::unique_ptr<StartupWindow> LumoCalcWindow::Create(ProgramContext &context)
{
    return WidgetWindow::Own(new fMain(context, [](ProgramContext &context, QWidget *parent) -> ExercisePane * {
        return new ucExercise(context, parent);
    }));
}

} // namespace lumo
