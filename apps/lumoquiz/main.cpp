#include "Startup.h"
#include "WidgetDialogs.h"
#include "WidgetWindow.h"
#include "fMain.h"
#include "ucQuestions.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LumoQuiz"));
    QApplication::setOrganizationName(QStringLiteral("Lumo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("lumoquiz"));
    WidgetDialogs::Install();

    Startup startup(StartupProgram::LumoQuiz());
    const int failed = startup.Main(QApplication::arguments(), [](ProgramContext &context) {
        return WidgetWindow::Own(new fMain(context, [](ProgramContext &context, QWidget *parent) -> ExercisePane * {
            return new ucQuestions(context, parent);
        }));
    });
    if (failed)
        return failed;
    return app.exec();
}
