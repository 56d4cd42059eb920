#include "EmptyExercisePane.h"
#include "Startup.h"
#include "WidgetDialogs.h"
#include "WidgetWindow.h"
#include "fMain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LumoCalc"));
    QApplication::setOrganizationName(QStringLiteral("Lumo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("lumocalc"));
    WidgetDialogs::Install();

    Startup startup(StartupProgram::LumoCalc());
    const int failed = startup.Main(QApplication::arguments(), [](ProgramContext &context) {
        return WidgetWindow::Own(new fMain(context, [](ProgramContext &, QWidget *parent) -> ExercisePane * {
            return new EmptyExercisePane(parent);
        }));
    });
    if (failed)
        return failed;
    return app.exec();
}
