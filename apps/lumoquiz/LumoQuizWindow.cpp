#include "apps/lumoquiz/LumoQuizWindow.h"

#include "gui/WidgetWindow.h"
#include "windows/wizard/fMain.h"
#include "editors/quiz/ucQuestions.h"

namespace lumo {

std::unique_ptr<StartupWindow> LumoQuizWindow::Create(ProgramContext &context)
{
    return WidgetWindow::Own(new fMain(context, [](ProgramContext &context, QWidget *parent) -> ExercisePane * {
        return new ucQuestions(context, parent);
    }));
}

} // namespace lumo
