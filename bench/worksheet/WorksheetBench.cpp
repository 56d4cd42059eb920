/*
 * Times, as whole lumo processes, writing a worksheet PDF against exporting a page from the same
 * document. A fixture built once writes a calc document and a quiz document into a temporary
 * folder. Each iteration runs lumo export and then lumo worksheet on one of the two documents,
 * timing each process from start to exit. The sums become counters for the mean milliseconds of
 * each call and for their ratio.
 */
#include "document/cModel.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace lumo {

namespace {

// A teacher's documents: four calc variants with money, percentages, a
// table and a number word; five quiz questions.
struct Fixture
{
    // The temporary folder holds both documents and every run's output files, and it lasts as long
    // as the fixture.
    QTemporaryDir dir;
    QString calc;
    QString quiz;

    Fixture()
    {
        calc = dir.filePath(QStringLiteral("rechnen.lumocalc"));
        cModel calcModel(DocumentKind::Calc);
        calcModel.CreateDB();
        const QList<QPair<QString, QString>> variants = {
            {QStringLiteral("Ein Heft kostet {$p,2} €. Wie viel kosten {$n} Hefte?\r\nAntwort: {?s,2} €"),
             QStringLiteral("$p = Zufall(0.5,3.5)\r\n$n = Zufall(2,9)\r\n$s = $p * $n")},
            {QStringLiteral(
                 "Eine Jacke kostet {$p} €, es gibt {$r} % Rabatt.\r\nRabatt: {?d,2} €\r\nNeuer Preis: {?q,2} €"),
             QStringLiteral(
                 "$p = ZufallAus(49,59,79,99)\r\n$r = ZufallAus(10,15,20,25)\r\n$d = $p * $r / 100\r\n$q = $p - $d")},
            {QStringLiteral("Einkauf:\r\n||Ware | Menge | Preis|\r\n|Äpfel | {$a} kg | {?pa,2} €|\r\n|Birnen | {$b} kg "
                            "| {?pb,2} €||"),
             QStringLiteral("$a = Zufall(1,5)\r\n$b = Zufall(1,5)\r\n$pa = $a * 2.49\r\n$pb = $b * 2.99")},
            {QStringLiteral("Schreibe die Zahl {$z} in Worten: {?w}"),
             QStringLiteral("$z = Zufall(100,999)\r\n$w = Zahlwort( $z )")},
        };
        // Each variant becomes one exercise row with GUID V1 to V4, id 1 to 4, its text and code
        // from the pair, and an empty image.
        for (int i = 0; i < variants.size(); ++i)
            calcModel.Connection()->Execute(
                QStringLiteral("INSERT INTO exercise (exerciseGUID, exerciseId, exerciseText, "
                               "exerciseCode, exerciseImage) VALUES (?, ?, ?, ?, '')"),
                {QStringLiteral("V%1").arg(i + 1), i + 1, variants.at(i).first, variants.at(i).second});
        calcModel.SaveFile(calc);

        quiz = dir.filePath(QStringLiteral("fragen.lumoquiz"));
        cModel quizModel(DocumentKind::Quiz);
        quizModel.CreateDB();
        // Five questions, each with three answers: the first and third are marked 1 and the second
        // 0. For i = 2 the answers are 9, 10 and 15.
        for (int i = 1; i <= 5; ++i)
            quizModel.Connection()->Execute(
                QStringLiteral("INSERT INTO body (bodyGUID, bodyId, bodyQuestion, bodyResponse1, bodyGuelty1, "
                               "bodyResponse2, bodyGuelty2, bodyResponse3, bodyGuelty3, bodyResponses) "
                               "VALUES (?, ?, ?, ?, 1, ?, 0, ?, 1, 3)"),
                {QStringLiteral("Q%1").arg(i), i, QStringLiteral("Welche Zahlen sind durch %1 teilbar?").arg(i + 1),
                 QString::number((i + 1) * 3), QString::number((i + 1) * 3 + 1), QString::number((i + 1) * 5)});
        quizModel.SaveFile(quiz);
    }
};

Fixture &fixture()
{
    // The fixture is built on the first call only, so all three benchmarks share the same
    // documents and folder. These are removed only when the program ends.
    static Fixture f;
    return f;
}

qint64 lumo(const QStringList &arguments)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(QStringLiteral(LUMO_BENCH_BIN_DIR "lumo"), arguments);
    // The wait is at most two minutes, and a timeout or a non-zero exit code gives -1. The time
    // returned includes starting the process.
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed();
}

// One iteration: the page export and the worksheet of the same document,
// each its own lumo call; the counters give the milliseconds of each and
// their ratio.
void BM_WorksheetAgainstExport(benchmark::State &state, bool quiz, int copies)
{
    Fixture &f = fixture();
    const QString document = quiz ? f.quiz : f.calc;
    const QString page = f.dir.filePath(QStringLiteral("seite.html"));
    const QString pdf = f.dir.filePath(QStringLiteral("blatt.pdf"));
    // Every worksheet call gets the same arguments, including the seed 1.
    QStringList sheetArguments{QStringLiteral("worksheet"), document,           QStringLiteral("-o"), pdf,
                               QStringLiteral("--seed"),    QStringLiteral("1")};
    // With copies 0 no --copies option is passed, so lumo's own default applies.
    if (copies > 0)
        sheetArguments << QStringLiteral("--copies") << QString::number(copies);
    double exportNs = 0, sheetNs = 0;
    for (auto _ : state) {
        const qint64 exported =
            lumo({QStringLiteral("export"), document, QStringLiteral("-o"), page, QStringLiteral("--force")});
        const qint64 sheet = lumo(sheetArguments);
        // A failed call ends the benchmark before any counter is set, since the sums would then be
        // incomplete.
        if (exported < 0 || sheet < 0) {
            state.SkipWithError("lumo failed");
            return;
        }
        exportNs += double(exported);
        sheetNs += double(sheet);
    }
    // The counters are means per iteration: 5 iterations with 2e9 ns of export in total give
    // export_ms 400. The ratio divides the two sums, which equals the ratio of the means.
    const double n = double(state.iterations());
    state.counters["export_ms"] = exportNs / n / 1e6;
    state.counters["worksheet_ms"] = sheetNs / n / 1e6;
    state.counters["ratio"] = sheetNs / exportNs;
}

// Three cases of five iterations each: calc without copies, calc with 40 copies, and the quiz.
BENCHMARK_CAPTURE(BM_WorksheetAgainstExport, calc_one_per_variant, false, 0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_WorksheetAgainstExport, calc_40_copies, false, 40)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_WorksheetAgainstExport, quiz, true, 0)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

} // namespace lumo
