// The status line's check of an ordinary variant: in the window's own thread
// (the engine run where the window runs) against the check worker (the same
// check in bin/lumocheck, with the trip through its pipes). Wall time: the
// author waits for the answer, whichever process does the work.
#include "framework/cAssembly.h"
#include "calc/CheckWorker.h"
#include "calc/ScriptCheck.h"
#include "calc/VariantCheck.h"

#include <benchmark/benchmark.h>

namespace lumo {

namespace {

const QString Text = QStringLiteral("Ein Händler kauft {$a} Kisten zu je {$b} Euro. Wie viel zahlt er? {?k}\r\n"
                                    "||Menge | Preis|\r\n| {$a} |{$b}||");
const QString Code = QStringLiteral("$a = Zufall(2,20)\r\n$b = Zufall(3,30)\r\n$k = $a * $b\r\n"
                                    "$f = Runden( $b * 1.5 )\r\n$n = Zahlwort( $a )");

QString framework()
{
    static const QString script = [] {
        cAssembly archive;
        archive.ReadFramework(QStringLiteral(LUMO_BENCH_BIN_DIR "lumotmpl.dll"));
        return ScriptCheck::FrameworkScript(archive);
    }();
    return script;
}

void BM_CheckInThread(benchmark::State &state)
{
    const VariantCheck check(framework(), CheckWorker::TimeLimit);
    for (auto _ : state) {
        const VariantCheck::Result result = check.Check(Text, Code);
        if (!result.Ok)
            state.SkipWithError(qPrintable(result.Message));
    }
}
BENCHMARK(BM_CheckInThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CheckInWorker(benchmark::State &state)
{
    qputenv("LUMO_CHECK_PROGRAM", LUMO_BENCH_BIN_DIR "lumocheck");
    CheckWorker worker(framework());
    CheckWorker::Request request;
    request.text = Text;
    request.code = Code;
    // Started after the window's first paint: warm before the first check.
    worker.Run(request);
    for (auto _ : state) {
        const CheckWorker::Answer answer = worker.Run(request);
        if (answer.aborted || !answer.variant.Ok)
            state.SkipWithError(qPrintable(answer.variant.Message));
    }
}
BENCHMARK(BM_CheckInWorker)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first check of a fresh worker, as after a crash or a dropped check.
void BM_CheckInFreshWorker(benchmark::State &state)
{
    qputenv("LUMO_CHECK_PROGRAM", LUMO_BENCH_BIN_DIR "lumocheck");
    CheckWorker::Request request;
    request.text = Text;
    request.code = Code;
    for (auto _ : state) {
        CheckWorker worker(framework());
        const CheckWorker::Answer answer = worker.Run(request);
        if (answer.aborted || !answer.variant.Ok)
            state.SkipWithError(qPrintable(answer.variant.Message));
    }
}
BENCHMARK(BM_CheckInFreshWorker)->Unit(benchmark::kMillisecond)->UseRealTime();

}

} // namespace lumo
