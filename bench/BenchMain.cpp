/*
 * Runs the benchmarks: builds a widget or core Qt application depending on LUMO_BENCH_WIDGETS,
 * binds the support library from LUMO_BENCH_RC5_DIR, then lets Google Benchmark parse the
 * arguments and run the selected benchmarks.
 */
#include "platform/LumoError.h"
#include "platform/modRC5.h"

#include <benchmark/benchmark.h>
#ifdef LUMO_BENCH_WIDGETS
#include <QApplication>
#else
#include <QCoreApplication>
#endif
#include <cstdio>

using namespace lumo;

int main(int argc, char **argv)
{
#ifdef LUMO_BENCH_WIDGETS
    // Windows and editors are measured without a screen unless one is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    try {
        gRC5_Init(QStringLiteral(LUMO_BENCH_RC5_DIR), true);
    } catch (const LumoError &e) {
        std::fprintf(stderr, "binding the support library failed: %s\n", qPrintable(e.description()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    // Initialize takes out the arguments it knows, so any left over are unknown; they end the run
    // with 1 before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
