#include "LumoCalcWindow.h"
#include "Startup.h"
#include "WidgetDialogs.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LumoCalc"));
    QApplication::setOrganizationName(QStringLiteral("Lumo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("lumocalc"));
    WidgetDialogs::Install();

    Startup startup(StartupProgram::LumoCalc());
    const int failed = startup.Main(QApplication::arguments(), &LumoCalcWindow::Create);
    if (failed)
        return failed;
    return app.exec();
}
