/*
 * Times opening and saving a calc document through the model against a bare SQLite backup between
 * the file and an in-memory database, reading the framework archive three ways (raw bytes,
 * unscrambling and unpacking only, and through cAssembly), and building picture names against
 * merely collecting the distinct paths. The first call to fixture() builds and saves one shared
 * document. Every benchmark after that reads this same file. Each model or assembly run sits
 * beside a baseline, so the gap between the two shows the model's own share of the cost.
 */
#include "platform/LumoError.h"
#include "framework/cAssembly.h"
#include "document/PictureNames.h"
#include "document/cModel.h"
#include "platform/modRC5.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace lumo {

namespace {

// Rows get ids from 1 up to, but not including, this value.
constexpr int Variants = 1000;

// One document of 1,000 variants, saved once for all benchmarks.
struct Fixture
{
    // Deleted together with the saved document when the static Fixture is destroyed at process
    // exit.
    QTemporaryDir dir;
    QString document;

    Fixture()
    {
        document = dir.filePath(QStringLiteral("gross.lumocalc"));
        cModel model(DocumentKind::Calc);
        model.CreateDB();
        auto connection = model.Connection();
        // All inserts go into one transaction, so SQLite does not commit each row on its own. This
        // only shortens the untimed setup.
        connection->Execute(QStringLiteral("BEGIN"));
        for (int i = 1; i < Variants; ++i) {
            // For i = 42 the GUID starts "00000042". The text is repeated four times before arg
            // fills in i, which replaces every %1, so each copy names the same variant.
            connection->Execute(QStringLiteral("INSERT INTO exercise (exerciseGUID, exerciseId, exerciseText, "
                                               "exerciseCode, exerciseImage) VALUES (?, ?, ?, ?, ?)"),
                                {QStringLiteral("%1-2222-3333-4444-555555555555").arg(i, 8, 10, QLatin1Char('0')), i,
                                 QStringLiteral("Berechne [a] + [b] = [[c]] für Variante %1.\r\n").repeated(4).arg(i),
                                 QStringLiteral("a = Zufall(1, 100)\r\nb = Zufall(1, 100)\r\nc = a + b\r\n").repeated(3),
                                 QStringLiteral("bilder/variante%1.png").arg(i)});
        }
        connection->Execute(QStringLiteral("COMMIT"));
        model.SaveFile(document);
    }
};

// Function-local static: the first call builds and saves the document, and later calls return the
// same one.
Fixture &fixture()
{
    static Fixture f;
    return f;
}

QByteArray path8(const QString &path)
{
    // Turns the path into the byte form QFile uses for file names, as SQLite's C API takes a char
    // pointer.
    return QFile::encodeName(path);
}

// Baseline: what SQLite's backup costs on its own.
void copyRaw(sqlite3 *from, sqlite3 *to)
{
    // Copies every page of the "main" schema in one step (-1 means all pages). Finish then
    // releases the backup object.
    sqlite3_backup *backup = sqlite3_backup_init(to, "main", from, "main");
    sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
}

void BM_OpenDocument_RawBackup(benchmark::State &state)
{
    const QByteArray file = path8(fixture().document);
    for (auto _ : state) {
        sqlite3 *disk = nullptr;
        sqlite3 *memory = nullptr;
        // Opened without SQLITE_OPEN_CREATE, so the fixture file must already exist.
        sqlite3_open_v2(file.constData(), &disk, SQLITE_OPEN_READWRITE, nullptr);
        // A new, empty in-memory database in each iteration. It is closed again at the end of the
        // iteration.
        sqlite3_open(":memory:", &memory);
        copyRaw(disk, memory);
        sqlite3_close(disk);
        benchmark::DoNotOptimize(memory);
        sqlite3_close(memory);
    }
}
BENCHMARK(BM_OpenDocument_RawBackup)->Unit(benchmark::kMillisecond);

void BM_OpenDocument_Model(benchmark::State &state)
{
    // One model is reused, and each iteration opens the same file again.
    cModel model(DocumentKind::Calc);
    for (auto _ : state)
        model.OpenFile(fixture().document);
}
BENCHMARK(BM_OpenDocument_Model)->Unit(benchmark::kMillisecond);

void BM_SaveDocument_RawBackup(benchmark::State &state)
{
    // The disk-to-memory copy happens once before the loop, so only writing out is timed.
    sqlite3 *disk = nullptr;
    sqlite3 *memory = nullptr;
    sqlite3_open_v2(path8(fixture().document).constData(), &disk, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_open(":memory:", &memory);
    copyRaw(disk, memory);
    sqlite3_close(disk);
    const QString target = fixture().dir.filePath(QStringLiteral("raw.lumocalc"));
    for (auto _ : state) {
        // The target is removed first, so each round creates a new file instead of writing over
        // the last one.
        QFile::remove(target);
        sqlite3 *out = nullptr;
        sqlite3_open(path8(target).constData(), &out);
        copyRaw(memory, out);
        sqlite3_close(out);
    }
    sqlite3_close(memory);
}
BENCHMARK(BM_SaveDocument_RawBackup)->Unit(benchmark::kMillisecond);

void BM_SaveDocument_Model(benchmark::State &state)
{
    cModel model(DocumentKind::Calc);
    model.OpenFile(fixture().document);
    const QString target = fixture().dir.filePath(QStringLiteral("model.lumocalc"));
    for (auto _ : state)
        model.SaveFile(target);
}
BENCHMARK(BM_SaveDocument_Model)->Unit(benchmark::kMillisecond);

// Plain literal concatenation, so the macro must end with a path separator.
const QString Archive = QStringLiteral(LUMO_BENCH_BIN_DIR "lumotmpl.dll");

void BM_ReadArchive_FileBytes(benchmark::State &state)
{
    for (auto _ : state) {
        QFile file(Archive);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll());
    }
}
BENCHMARK(BM_ReadArchive_FileBytes)->Unit(benchmark::kMicrosecond);

// The share of unscrambling and unpacking in reading the archive.
void BM_ReadArchive_UnpackOnly(benchmark::State &state)
{
    // The file is read once outside the loop, so only the transform and the unpack are timed.
    QFile file(Archive);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    auto crypt = RC5().Crypt();
    for (auto _ : state) {
        // A fresh copy in each iteration, so every round starts from the bytes as read from the
        // file.
        QByteArray data = bytes;
        crypt->KeyedTransform(data, cAssembly::KeyBytes());
        benchmark::DoNotOptimize(crypt->Unpack(data));
    }
}
BENCHMARK(BM_ReadArchive_UnpackOnly)->Unit(benchmark::kMicrosecond);

void BM_ReadArchive_Assembly(benchmark::State &state)
{
    // One assembly is reused, and each iteration reads the archive file again.
    cAssembly archive;
    for (auto _ : state) {
        archive.ReadFramework(Archive);
        benchmark::DoNotOptimize(archive.Count());
    }
}
BENCHMARK(BM_ReadArchive_Assembly)->Unit(benchmark::kMicrosecond);

// Stored picture paths as a large question bank brings them: every
// second one shares its file name with another picture in another folder.
QStringList picturePaths(int count)
{
    // i = 6 gives "Kapitel 0\bild3.png" and i = 7 gives "Kapitel 1\bild3.png". All paths are
    // distinct, but they share file names in pairs.
    QStringList paths;
    paths.reserve(count);
    for (int i = 0; i < count; ++i)
        paths.append(QStringLiteral("C:\\Bilder\\Kapitel %1\\bild%2.png").arg(i % 2).arg(i / 2));
    return paths;
}

// The least any naming does: each distinct path once.
void BM_PictureNames_DistinctPathsOnly(benchmark::State &state)
{
    const QStringList paths = picturePaths(int(state.range(0)));
    for (auto _ : state) {
        // Because every path is distinct, the set ends up with one entry per path.
        QSet<QString> distinct;
        for (const QString &path : paths)
            distinct.insert(path);
        benchmark::DoNotOptimize(distinct.size());
    }
    // Together with Complexity(), this fits the times at both sizes to an order of growth.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PictureNames_DistinctPathsOnly)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_PictureNames(benchmark::State &state)
{
    const QStringList paths = picturePaths(int(state.range(0)));
    for (auto _ : state) {
        // Built anew from every path in each iteration. Reading Pictures().size() keeps the work
        // from being optimised away.
        const PictureNames names(paths);
        benchmark::DoNotOptimize(names.Pictures().size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PictureNames)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

} // namespace lumo
