#include "LumoQuizWindow.h"
#include "Startup.h"
#include "WidgetDialogs.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LumoQuiz"));
    QApplication::setOrganizationName(QStringLiteral("Lumo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("lumoquiz"));
    WidgetDialogs::Install();

    Startup startup(StartupProgram::LumoQuiz());
    const int failed = startup.Main(QApplication::arguments(), &LumoQuizWindow::Create);
    if (failed)
        return failed;
    return app.exec();
}
