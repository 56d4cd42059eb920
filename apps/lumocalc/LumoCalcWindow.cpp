#include "LumoCalcWindow.h"

#include "WidgetWindow.h"
#include "fMain.h"
#include "ucExercise.h"

std::unique_ptr<StartupWindow> LumoCalcWindow::Create(ProgramContext &context)
{
    return WidgetWindow::Own(new fMain(context, [](ProgramContext &context, QWidget *parent) -> ExercisePane * {
        return new ucExercise(context, parent);
    }));
}
