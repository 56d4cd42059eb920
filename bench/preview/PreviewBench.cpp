#include "preview/client/BrowserClient.h"
#include "apps/lumoquiz/LumoQuizWindow.h"
#include "apps/startup/Startup.h"
#include "gui/WidgetWindow.h"
#include "windows/commands/preview/WizardPreview.h"
#include "windows/shell/fMain.h"
#include "platform/modRC5.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace lumo {

// The time from F5 to the preview page loaded in LumoQuiz's browser window,
// for the first preview of a freshly started program and for a later one.
// The program is started as a teacher starts it and left alone for a pause
// before F5, as a person would look at the window first. Run it under the
// display to be measured, for example
//     xvfb-run -a build/bench/bin/lumo_preview_bench [RUNS] [PAUSE_MS]
// LUMO_BROWSER_PRESTART=0 measures without the browser program started at
// the first paint; LUMO_BROWSER_PROGRAM names another browser program.
namespace {

void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Milliseconds from F5 to the page loaded; -1 when it never loaded.
qint64 previewOnce(fMain &window)
{
    WizardPreview *preview = window.PreviewCommands();
    std::optional<QSignalSpy> loaded;
    if (preview->ProgramBrowser())
        loaded.emplace(preview->ProgramBrowser(), &BrowserClient::LoadFinished);
    // F5's command itself: on a display without a window manager the main
    // window cannot take the keyboard back from the browser window.
    QElapsedTimer timer;
    timer.start();
    window.Button(QStringLiteral("btnPreview"))->trigger();
    if (!loaded)
        loaded.emplace(preview->ProgramBrowser(), &BrowserClient::LoadFinished);
    if (loaded->isEmpty() && !loaded->wait(60000))
        return -1;
    return timer.elapsed();
}

double median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

}

} // namespace lumo

using namespace lumo;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const int runs = arguments.size() > 1 ? arguments.at(1).toInt() : 5;
    const int pauseMs = arguments.size() > 2 ? arguments.at(2).toInt() : 2000;
    QTemporaryDir folder;
    qputenv("XDG_RUNTIME_DIR", folder.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("LUMO_BROWSER_PROGRAM"))
        qputenv("LUMO_BROWSER_PROGRAM", LUMO_BENCH_BIN_DIR "LumoBrowser");

    std::vector<qint64> first;
    std::vector<qint64> later;
    for (int run = 0; run < runs; ++run) {
        Startup startup(StartupProgram::LumoQuiz());
        startup.SetProgramFolder(QStringLiteral(LUMO_BENCH_BIN_DIR));
        startup.SetSettingsStore(folder.filePath(QStringLiteral("Lumo.ini")));
        if (startup.Main({QStringLiteral("LumoQuiz")}, &LumoQuizWindow::Create) != 0)
            return 1;
        auto *window = qobject_cast<fMain *>(dynamic_cast<WidgetWindow *>(startup.Window())->Widget());
        if (!QTest::qWaitForWindowExposed(window))
            return 1;
        wait(pauseMs);
        first.push_back(previewOnce(*window));
        wait(300);
        later.push_back(previewOnce(*window));
        std::printf("run %d: first %lld ms, later %lld ms\n", run + 1, static_cast<long long>(first.back()),
                    static_cast<long long>(later.back()));
        std::fflush(stdout);
    }
    std::printf("median first preview %.0f ms, later preview %.0f ms (%d runs, pause %d ms, prestart %s)\n",
                median(first), median(later), runs, pauseMs,
                qgetenv("LUMO_BROWSER_PRESTART") == "0" ? "off" : "on");
    return 0;
}
