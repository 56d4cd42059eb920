/*
 * Starts LumoCalc: it sets the application names and dialogs before Startup runs, and enters the
 * event loop only when Startup::Main returns 0; any other value becomes the exit status at once.
 */
#include "apps/lumocalc/LumoCalcWindow.h"
#include "apps/startup/Startup.h"
#include "gui/WidgetDialogs.h"

#include <QApplication>

using namespace lumo;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LumoCalc"));
    QApplication::setOrganizationName(QStringLiteral("Lumo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("lumocalc"));
    WidgetDialogs::Install();

    Startup startup(LumoCalcWindow::Profile().program);
    const int failed = startup.Main(QApplication::arguments(), &LumoCalcWindow::Create);
    if (failed)
        return failed;
    return app.exec();
}
