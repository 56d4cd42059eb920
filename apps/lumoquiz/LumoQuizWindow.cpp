#include "LumoQuizWindow.h"

#include "WidgetWindow.h"
#include "fMain.h"
#include "ucQuestions.h"

std::unique_ptr<StartupWindow> LumoQuizWindow::Create(ProgramContext &context)
{
    return WidgetWindow::Own(new fMain(context, [](ProgramContext &context, QWidget *parent) -> ExercisePane * {
        return new ucQuestions(context, parent);
    }));
}
