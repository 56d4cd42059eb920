#include "Startup.h"
#include "WidgetDialogs.h"
#include "WidgetWindow.h"
#include "frmMain.h"

#include <QApplication>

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
