// Compiling whole documents: time per variant, and the ratio to appending
// the same texts to the support library's string builder in the same run.
#include "platform/Guid.h"
#include "calc/cCompiler.h"
#include "calc/ExerciseScript.h"
#include "document/cModel.h"
#include "platform/modRC5.h"

#include <QString>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace lumo {

namespace {

struct Variant
{
    qint16 id;
    QString text;
    QString code;
    QStringList lines; // the code split into its lines, for the baseline
};

// Ten placeholders (five output, five input, two of them in a table) and a
// calculation of twenty lines.
std::vector<Variant> makeVariants(int count)
{
    const QString text = QStringLiteral(
        "Ein Händler kauft {$a} Kisten zu je {$b} Euro und verkauft sie für {$p,2} Euro.\r\n"
        "Wie viel zahlt er? {?k}\r\nWie viel gewinnt er? {?g,2}\r\n\r\n"
        "||Menge | Preis|\r\n| {$a} |{$b}||\r\n"
        "Summe: {?s,1,6} Rest: {?r} Anteil: {?q,-2} Mittel: {$m,1}");
    QString code;
    const char *lines[] = {
        "$a = Zufall(2,20)", "$b = Zufall(3,30)", "$k = $a * $b", "$f = Runden( $b * 1.5 )",
        "$p = $a * $f", "$g = $p - $k", "if ($g > 100) {", "$g = $g - 1",
        "} else {", "$g = $g + 1", "}", "$s = Potenz($a , 2) + Wurzel( $b )",
        "$r = Rest($k , 7)", "$q = $g / $p", "$m = ( $a + $b ) / 2", "$z = ZufallAus(1,2,3)",
        "$w = Absolut( $g ) + Abrunden( $m )", "$v = Aufrunden( $q )", "$t = $z + $w + $v", "$n = Zahlwort( $a )",
    };
    for (const char *line : lines)
        code += QString::fromLatin1(line) + QStringLiteral("\r\n");
    code.chop(2);
    std::vector<Variant> variants;
    variants.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        variants.push_back({qint16(i), text, code, code.split(QStringLiteral("\r\n"))});
    return variants;
}

// CPU time of this thread: the machine is shared, wall time is not telling.
double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The baseline: the same texts, line by line, into the support library's
// string builder, as the script is assembled, but without any translation.
void appendTexts(rc5::cStringBuilder &builder, const std::vector<Variant> &variants)
{
    for (const Variant &v : variants) {
        builder.AppendNL(v.text);
        for (const QString &line : v.lines)
            builder.AppendNL(line);
    }
}

double baselineSeconds(const std::vector<Variant> &variants)
{
    double best = 1e300;
    for (int repeat = 0; repeat < 5; ++repeat) {
        const double start = threadSeconds();
        auto builder = RC5().StringBuilder();
        appendTexts(*builder, variants);
        benchmark::DoNotOptimize(builder->ToString());
        best = std::min(best, threadSeconds() - start);
    }
    return best;
}

void BM_CompileDocument(benchmark::State &state)
{
    const std::vector<Variant> variants = makeVariants(int(state.range(0)));
    const double baseline = baselineSeconds(variants);
    double total = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        cCompiler compiler(cCompiler::ScriptForm::Export);
        for (const Variant &v : variants)
            compiler.addCode(v.id, v.text, v.code, QString());
        benchmark::DoNotOptimize(compiler.ToHtml());
        total += threadSeconds() - start;
    }
    const double perRun = total / double(state.iterations());
    state.counters["us_per_variant"] = perRun * 1e6 / double(variants.size());
    state.counters["baseline_us_per_variant"] = baseline * 1e6 / double(variants.size());
    state.counters["ratio_to_baseline"] = perRun / baseline;
}

// The same through the document store: reading the rows of an in-memory
// document included, as export and preview do.
void BM_CompileStoredDocument(benchmark::State &state)
{
    const std::vector<Variant> variants = makeVariants(int(state.range(0)));
    const double baseline = baselineSeconds(variants);
    cModel model(DocumentKind::Calc);
    model.CreateDB();
    auto db = model.Connection();
    db->Execute(QStringLiteral("DELETE FROM exercise"));
    for (const Variant &v : variants)
        db->Execute(QStringLiteral("INSERT INTO exercise (exerciseGUID,exerciseId,exerciseText,exerciseCode,exerciseImage) "
                                   "VALUES (?,?,?,?,'')"),
                    {NewGuid(), int(v.id), v.text, v.code});
    double total = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        benchmark::DoNotOptimize(ExerciseScript::ToHtml(model, false));
        total += threadSeconds() - start;
    }
    const double perRun = total / double(state.iterations());
    state.counters["us_per_variant"] = perRun * 1e6 / double(variants.size());
    state.counters["ratio_to_baseline"] = perRun / baseline;
}

// One variant of n elements of one shape, each shape once known to grow
// with the square of n: chained variables ($v1 = $v0 + 1), one-cell tables
// (||x||) and input fields ({?v1}).
enum class Shape { ChainedVariables, Tables, InputFields };

Variant makeShape(Shape shape, int n)
{
    Variant v{0, {}, {}, {}};
    switch (shape) {
    case Shape::ChainedVariables:
        v.lines.append(QStringLiteral("$v0 = 1"));
        for (int i = 1; i < n; ++i)
            v.lines.append(QStringLiteral("$v%1 = $v%2 + 1").arg(i).arg(i - 1));
        v.text = QStringLiteral("Ergebnis: {$v%1}").arg(n - 1);
        break;
    case Shape::Tables:
        for (int i = 0; i < n; ++i)
            v.text += QStringLiteral("||x|| ");
        break;
    case Shape::InputFields:
        for (int i = 0; i < n; ++i) {
            v.text += QStringLiteral("{?v%1} ").arg(i);
            v.lines.append(QStringLiteral("$v%1 = %1").arg(i));
        }
        break;
    }
    v.code = v.lines.join(QStringLiteral("\r\n"));
    return v;
}

void BM_CompileShape(benchmark::State &state, Shape shape)
{
    const int n = int(state.range(0));
    const std::vector<Variant> variants{makeShape(shape, n)};
    const double baseline = baselineSeconds(variants);
    double total = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        cCompiler compiler(cCompiler::ScriptForm::Export);
        compiler.addCode(variants[0].id, variants[0].text, variants[0].code, QString());
        benchmark::DoNotOptimize(compiler.ToHtml());
        total += threadSeconds() - start;
    }
    const double perRun = total / double(state.iterations());
    state.counters["us_per_element"] = perRun * 1e6 / double(n);
    state.counters["baseline_us_per_element"] = baseline * 1e6 / double(n);
    state.counters["ratio_to_baseline"] = perRun / baseline;
}

void BM_AppendBaseline(benchmark::State &state)
{
    const std::vector<Variant> variants = makeVariants(int(state.range(0)));
    for (auto _ : state) {
        auto builder = RC5().StringBuilder();
        appendTexts(*builder, variants);
        benchmark::DoNotOptimize(builder->ToString());
    }
}

BENCHMARK(BM_CompileDocument)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileStoredDocument)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CompileShape, ChainedVariables, Shape::ChainedVariables)
    ->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CompileShape, Tables, Shape::Tables)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CompileShape, InputFields, Shape::InputFields)
    ->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendBaseline)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}

} // namespace lumo
