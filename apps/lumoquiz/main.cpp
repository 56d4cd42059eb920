/*
 * Sets up the Qt application and its names, installs the widget dialogs, and runs the shared
 * start-up with the quiz window's factory, entering the event loop only when that start-up
 * returned 0.
 */
#include "apps/lumoquiz/LumoQuizWindow.h"
#include "apps/startup/Startup.h"
#include "gui/WidgetDialogs.h"

#include <QApplication>

using namespace lumo;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LumoQuiz"));
    QApplication::setOrganizationName(QStringLiteral("Lumo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("lumoquiz"));
    WidgetDialogs::Install();

    Startup startup(LumoQuizWindow::Profile().program);
    const int failed = startup.Main(QApplication::arguments(), &LumoQuizWindow::Create);
    if (failed)
        return failed;
    return app.exec();
}
