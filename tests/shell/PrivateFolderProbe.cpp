// Starts as a program starts (lock, support library), then puts into the
// private folder what a program puts there: a preview page through the
// support library's file service and the browser program's socket. Prints
// every entry below the temporary folder, then ends as a program ends.
//
// Arguments: the program folder (with RC5/). Environment: TMPDIR, and
// LUMO_BROWSER_PROGRAM naming a stand-in that never connects.

#include "preview/client/BrowserClient.h"
#include "apps/startup/Startup.h"
#include "platform/modRC5.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QTextStream>

namespace lumo {

namespace {

class ProbeWindow : public StartupWindow
{
public:
    void ShowWindow() override {}
    bool OpenFile(const QString &) override { return false; }
};

}

} // namespace lumo

using namespace lumo;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QTextStream out(stdout);
    try {
        Startup startup(StartupProgram::LumoCode());
        startup.SetProgramFolder(QString::fromLocal8Bit(argv[1]));
        if (startup.Main({QStringLiteral("LumoCode")}, [](ProgramContext &) {
                return std::make_unique<ProbeWindow>();
            }) != 0)
            return 3;

        auto files = RC5().FSO();
        const QString page = files->GetTmpPath() + QStringLiteral("lumocode_prev.html");
        files->WriteTextContent(page, QStringLiteral("<html></html>"));
        BrowserClient browser;
        browser.Start();

        const QString base = QDir::tempPath() + u'/';
        QDirIterator entries(base, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        while (entries.hasNext())
            out << entries.next().mid(base.size()) << '\n';
        out.flush();

        // As the programs end: the window deletes its pages and lets the
        // browser go, the support library is released, the lock goes last.
        files->DeleteFile(page);
        browser.Close();
        files.reset();
        gRC5_Term();
    } catch (...) {
        return 4;
    }
    return 0;
}
