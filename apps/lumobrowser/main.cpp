#include "preview/browser/BrowserHost.h"
#include "preview/seal/SealedPage.h"

#include <QApplication>

#include <cstdio>

using namespace lumo;

// The browser program: started by a program of the suite on its first page
// (BrowserClient), with the socket to connect to after "--connect".
int main(int argc, char *argv[])
{
    // The web engine needs these before the application object exists.
    SealedPage::PrepareEngine();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LumoBrowser"));
    QApplication::setOrganizationName(QStringLiteral("Lumo"));

    BrowserHost *host = BrowserHost::Connect(QApplication::arguments(), &app);
    if (!host) {
        std::fputs("LumoBrowser: start it through a Lumo program (--connect SOCKET)\n", stderr);
        return 2;
    }
    return app.exec();
}
