// A package for a learning platform against the plain export of the same
// document (page, framework files and picture written beside it), measured
// in the same run: time per package and the ratio to the export.
#include "document/cModel.h"
#include "export/PageExport.h"
#include "export/ScormPackage.h"
#include "framework/cAssembly.h"
#include "platform/Guid.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>

namespace lumo {

namespace {

// Rows are inserted with ids from 1 to this value, inclusive.
constexpr int Rows = 30;

// Wall-clock time from a monotonic clock, not CPU time.
double seconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A document of 30 variants or questions with one picture, saved once.
struct Document
{
    QTemporaryDir dir;
    QString path;
    DocumentKind kind;

    explicit Document(DocumentKind documentKind)
        : kind(documentKind)
    {
        // The file is the 8-byte PNG signature followed by 20,000 filler bytes, 20,008 bytes in
        // all, with no image data.
        QFile picture(dir.filePath(QStringLiteral("bild.png")));
        picture.open(QIODevice::WriteOnly);
        picture.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(20000, 'p'));
        picture.close();
        cModel model(kind);
        model.CreateDB();
        auto db = model.Connection();
        db->Execute(QStringLiteral("BEGIN"));
        for (int i = 1; i <= Rows; ++i) {
            // Only row 1 names the picture; every other row stores an empty string.
            if (kind == DocumentKind::Calc)
                db->Execute(QStringLiteral("INSERT INTO exercise (exerciseGUID, exerciseId, exerciseText, exerciseCode, "
                                           "exerciseImage) VALUES (?, ?, ?, ?, ?)"),
                            {NewGuid(), i, QStringLiteral("{$a} + {$b} = {?c}\r\n{$a} * {$b} = {?d}"),
                             QStringLiteral("$a = Zufall(1, 100)\r\n$b = Zufall(1, 100)\r\n$c = $a + $b\r\n$d = $a * $b"),
                             i == 1 ? QStringLiteral("bild.png") : QString()});
            else
                db->Execute(QStringLiteral("INSERT INTO body (bodyGUID, bodyId, bodyQuestion, bodyImage, bodyResponse1, "
                                           "bodyGuelty1, bodyResponse2, bodyResponse3) VALUES (?, ?, ?, ?, ?, 1, ?, ?)"),
                            {NewGuid(), i, QStringLiteral("Frage %1: Welche Antwort stimmt?").arg(i),
                             i == 1 ? QStringLiteral("bild.png") : QString(), QStringLiteral("diese"),
                             QStringLiteral("jene"), QStringLiteral("keine")});
        }
        db->Execute(QStringLiteral("COMMIT"));
        // The file extension follows the document kind.
        path = dir.filePath(kind == DocumentKind::Calc ? QStringLiteral("rechnen.lumocalc")
                                                       : QStringLiteral("fragen.lumoquiz"));
        model.SaveFile(path);
    }
};

const cAssembly &archive()
{
    // Initialised by a lambda, so the archive is read only once, on the first call.
    static cAssembly framework = [] {
        cAssembly a;
        a.ReadFramework(QStringLiteral(LUMO_BENCH_BIN_DIR "lumotmpl.dll"));
        return a;
    }();
    return framework;
}

Document &document(DocumentKind kind)
{
    // Both statics are passed before the return, so the first call builds both documents,
    // whichever kind is asked for.
    static Document calc(DocumentKind::Calc);
    static Document quiz(DocumentKind::Quiz);
    return kind == DocumentKind::Calc ? calc : quiz;
}

// The plain export into a folder of its own, the best of a few runs.
double plainExportSeconds(cModel &model, const Document &doc, const QString &folder)
{
    const PageExport exporter(doc.kind, model, archive(), doc.path);
    // Starts far above any real time, so the first run always replaces it. The minimum of ten runs
    // is kept.
    double best = 1e300;
    for (int repeat = 0; repeat < 10; ++repeat) {
        const double start = seconds();
        benchmark::DoNotOptimize(exporter.ExportToFile(QDir(folder).filePath(QStringLiteral("seite.html")), {},
                                                        PageExport::Decisions::Always(PageExport::Answer::Yes)));
        best = std::min(best, seconds() - start);
    }
    return best;
}

void BM_PlainExport(benchmark::State &state)
{
    // state.range(0) carries the DocumentKind cast to int, as registered below.
    const Document &doc = document(DocumentKind(state.range(0)));
    cModel model(doc.kind);
    model.OpenFile(doc.path);
    QTemporaryDir out;
    const PageExport exporter(doc.kind, model, archive(), doc.path);
    for (auto _ : state)
        benchmark::DoNotOptimize(exporter.ExportToFile(out.filePath(QStringLiteral("seite.html")), {},
                                                        PageExport::Decisions::Always(PageExport::Answer::Yes)));
}
BENCHMARK(BM_PlainExport)->Arg(int(DocumentKind::Calc))->Arg(int(DocumentKind::Quiz))->Unit(benchmark::kMillisecond);

void BM_ScormPackage(benchmark::State &state)
{
    const Document &doc = document(DocumentKind(state.range(0)));
    // A nonzero second argument selects SCORM 2004; zero selects SCORM 1.2.
    const ScormVersion version = state.range(1) ? ScormVersion::Scorm2004 : ScormVersion::Scorm12;
    cModel model(doc.kind);
    model.OpenFile(doc.path);
    QTemporaryDir out;
    // Measured before the loop with its own clock, into the same temporary folder, so it adds
    // nothing to the benchmark's timing.
    const double baseline = plainExportSeconds(model, doc, out.path());
    const ScormPackage package(doc.kind, model, archive(), doc.path);
    const QString zip = out.filePath(QStringLiteral("paket.zip"));
    double total = 0;
    for (auto _ : state) {
        const double start = seconds();
        benchmark::DoNotOptimize(package.Write(zip, version));
        total += seconds() - start;
    }
    // Example: 0.012 s per package against a 0.004 s export gives ms_per_package 12,
    // ms_plain_export 4 and ratio_to_export 3.
    const double perPackage = total / double(state.iterations());
    state.counters["ms_per_package"] = perPackage * 1e3;
    state.counters["ms_plain_export"] = baseline * 1e3;
    state.counters["ratio_to_export"] = perPackage / baseline;
    state.counters["zip_kb"] = double(QFileInfo(zip).size()) / 1024.0;
}
// Four runs: each document kind with each SCORM version.
BENCHMARK(BM_ScormPackage)
    ->ArgsProduct({{int(DocumentKind::Calc), int(DocumentKind::Quiz)}, {0, 1}})
    ->ArgNames({"kind", "v2004"})
    ->Unit(benchmark::kMillisecond);

} // namespace

} // namespace lumo
