#include "apps/lumoquiz/LumoQuizWindow.h"

#include "gui/kit/WidgetWindow.h"
#include "gui/wizard/fMain.h"
#include "gui/quiz/ucQuestions.h"

namespace lumo {

std::unique_ptr<StartupWindow> LumoQuizWindow::Create(ProgramContext &context)
{
    return WidgetWindow::Own(new fMain(context, [](ProgramContext &context, QWidget *parent) -> ExercisePane * {
        return new ucQuestions(context, parent);
    }));
}

} // namespace lumo
