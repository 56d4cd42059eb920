/*
 * Starts LumoCode the same way. Application names and dialogs are set first, Startup::Main gets a
 * factory that wraps a new frmMain for the context, and a nonzero result ends the program before
 * the event loop starts.
 */
#include "apps/startup/Startup.h"
#include "gui/WidgetDialogs.h"
#include "gui/WidgetWindow.h"
#include "windows/code/frmMain.h"

#include <QApplication>

using namespace lumo;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LumoCode"));
    QApplication::setOrganizationName(QStringLiteral("Lumo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("lumocode"));
    WidgetDialogs::Install();

    Startup startup(StartupProgram::LumoCode());
    const int failed = startup.Main(QApplication::arguments(), [](ProgramContext &context) {
        return WidgetWindow::Own(new frmMain(context));
    });
    if (failed)
        return failed;
    return app.exec();
}
