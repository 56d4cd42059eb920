#include "platform/LumoError.h"
#include "platform/modRC5.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace lumo;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        gRC5_Init(QStringLiteral(LUMO_BENCH_RC5_DIR), true);
    } catch (const LumoError &e) {
        std::fprintf(stderr, "binding the support library failed: %s\n", qPrintable(e.description()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
