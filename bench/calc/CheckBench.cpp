// The status line's check of an ordinary variant: in the window's own thread
// (the engine run where the window runs) against the check worker (the same
// check in bin/lumocheck, with the trip through its pipes). Wall time: the
// author waits for the answer, whichever process does the work. And lumo
// check of whole documents against lumo script of the same documents.
#include "framework/cAssembly.h"
#include "calc/CheckWorker.h"
#include "calc/ScriptCheck.h"
#include "calc/VariantCheck.h"
#include "document/cModel.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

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

// lumo check of a whole document against lumo script of the same document
// (compiling it, the baseline), each a lumo call of its own, as a teacher
// runs them. Two shapes: many ordinary variants, and one variant of many
// chained variables ($a1 = 1, $a2 = $a1 + 1, ...).
QString writeDocument(const QString &path, const QList<QPair<QString, QString>> &variants)
{
    cModel model(DocumentKind::Calc);
    model.CreateDB();
    auto db = model.Connection();
    db->Execute(QStringLiteral("DELETE FROM exercise"));
    for (qsizetype i = 0; i < variants.size(); ++i)
        db->Execute(QStringLiteral("INSERT INTO exercise (exerciseGUID, exerciseId, exerciseText, exerciseCode, "
                                   "exerciseImage) VALUES (?, ?, ?, ?, '')"),
                    {QStringLiteral("V%1").arg(i), int(i % 30000), variants[i].first, variants[i].second});
    model.SaveFile(path);
    return path;
}

// CPU time of the finished children (lumo and the check worker it waited
// for): on a shared machine wall time mostly tells how busy the others are.
double childSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

struct Took
{
    double wall = -1;
    double cpu = -1;
};

Took lumo(const QStringList &arguments)
{
    QElapsedTimer timer;
    timer.start();
    const double cpu = childSeconds();
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral(LUMO_BENCH_BIN_DIR "lumo"), arguments);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return {double(timer.nsecsElapsed()) * 1e-9, childSeconds() - cpu};
}

void checkAgainstScript(benchmark::State &state, const QString &document)
{
    Took check{0, 0}, script{0, 0};
    for (auto _ : state) {
        const Took scripted = lumo({QStringLiteral("script"), document});
        const Took checked = lumo({QStringLiteral("check"), document});
        if (scripted.wall < 0 || checked.wall < 0) {
            state.SkipWithError("lumo failed");
            return;
        }
        script.wall += scripted.wall;
        script.cpu += scripted.cpu;
        check.wall += checked.wall;
        check.cpu += checked.cpu;
    }
    const double n = double(state.iterations());
    state.counters["script_ms"] = script.wall / n * 1e3;
    state.counters["check_ms"] = check.wall / n * 1e3;
    state.counters["ratio"] = check.wall / script.wall;
    state.counters["script_cpu_ms"] = script.cpu / n * 1e3;
    state.counters["check_cpu_ms"] = check.cpu / n * 1e3;
    state.counters["cpu_ratio"] = check.cpu / script.cpu;
}

void BM_CheckVariantsAgainstScript(benchmark::State &state)
{
    QTemporaryDir dir;
    const QList<QPair<QString, QString>> variants(state.range(0), {Text, Code});
    checkAgainstScript(state, writeDocument(dir.filePath(QStringLiteral("varianten.lumocalc")), variants));
}
BENCHMARK(BM_CheckVariantsAgainstScript)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_CheckChainedVariablesAgainstScript(benchmark::State &state)
{
    QTemporaryDir dir;
    const int n = int(state.range(0));
    QStringList lines{QStringLiteral("$a1 = 1")};
    for (int i = 2; i <= n; ++i)
        lines.append(QStringLiteral("$a%1 = $a%2 + 1").arg(i).arg(i - 1));
    const QList<QPair<QString, QString>> variants{
        {QStringLiteral("Ergebnis: {$a%1}").arg(n), lines.join(QStringLiteral("\r\n"))}};
    checkAgainstScript(state, writeDocument(dir.filePath(QStringLiteral("kette.lumocalc")), variants));
}
BENCHMARK(BM_CheckChainedVariablesAgainstScript)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}

} // namespace lumo
