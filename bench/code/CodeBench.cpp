#include "code/CharCodes.h"

#include <QString>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <ctime>

#if defined(__GLIBC__)
#include <malloc.h>

namespace lumo {

#endif

// Speed of the LumoCode conversions on 64 MiB of UTF-16 text (German prose
// with umlauts, existing references and lines of script code), each beside
// a memcpy of its output size into a buffer allocated and cut exactly as the
// conversion allocates and cuts its own, timed in the same iterations.
// The *Reused runs give the same conversions a result string that lives
// across iterations, the steady state of a converter that converts again and
// again, beside a memcpy into a buffer reused the same way.
// he-bench.mjs builds the same text for the comparison with the npm library
// "he"; both print the text's checksum to prove it.

namespace {

constexpr qsizetype TextUnits = qsizetype(32) << 20;

// xorshift32, written identically in he-bench.mjs.
class Random
{
public:
    quint32 next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }

private:
    quint32 m_state = 0x4C756D6F;
};

const char16_t *const Words[] = {
    u"Die",     u"Übung",  u"für",     u"Schüler", u"größer",   u"Straße",   u"über",     u"Äpfel",
    u"Öl",      u"schön",  u"müssen",  u"Lösung",  u"Aufgabe",  u"Zahl",     u"rechnen",  u"Ergebnis",
    u"und",     u"der",    u"das",     u"ist",     u"nicht",    u"heißt",    u"Prüfung",  u"Bären",
    u"Brücke",  u"Mädchen", u"Käse",   u"Fuß",     u"weiß",     u"Grüße",    u"die",      u"Lehrerin",
};
const char16_t *const Punctuation[] = {u", ", u". ", u"! ", u"? "};
const char16_t *const References[] = {u"&amp; ", u"&#8364; ", u"&quot;", u"&auml;", u"&#196;"};
const char16_t *const ScriptLines[] = {
    u"document.write(\"Grüße an \" + name + \"!\");\r\n",
    u"var s = 'Äpfel & Birnen kosten 3 €';\r\n",
    u"if (a < b) { alert(\"Falsch: \\\"\" + a + \"\\\"\\n\"); }\r\n",
    u"el.innerHTML = '<b>Übung</b> ' + n;\r\n",
};

template<size_t N>
const char16_t *pick(Random &random, const char16_t *const (&list)[N])
{
    return list[random.next() % N];
}

QString makeText()
{
    Random random;
    QString text;
    text.reserve(TextUnits + 64);
    while (text.size() < TextUnits) {
        const quint32 r = random.next() % 100;
        if (r < 80) {
            text += QStringView(pick(random, Words));
            text += u' ';
        } else if (r < 87) {
            text += QStringView(pick(random, Punctuation));
        } else if (r < 91) {
            text += QStringView(pick(random, References));
        } else if (r < 94) {
            text += u"\r\n";
        } else if (r < 99) {
            text += QStringView(pick(random, ScriptLines));
        } else {
            text += u"😀 ";
        }
    }
    text.truncate(TextUnits);
    return text;
}

// FNV-1a over the UTF-16 units, the same in he-bench.mjs.
quint32 checksum(const QString &text)
{
    quint32 hash = 2166136261u;
    for (QChar c : text) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return hash;
}

const QString &benchText()
{
    static const QString text = makeText();
    return text;
}

// The conversions' output policy: reserve the worst case without filling
// it, write, cut to the length, give back a large unused rest.
QString copyWithOutputPolicy(const QString &source, qsizetype inputLength, qsizetype growth)
{
    QString out;
    out.reserve(inputLength * growth);
    out.resize(inputLength * growth);
    std::memcpy(out.data(), source.constData(), size_t(source.size()) * sizeof(QChar));
    out.resize(source.size());
    if (out.capacity() - source.size() > source.size() / 8 + 64)
        out.squeeze();
    return out;
}

// Two cores are shared by several people here, so the conversions are timed
// by the CPU time of their thread (page faults included, waiting for a core
// left out); wall-clock rates are reported beside.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

template<typename Convert>
void againstMemcpy(benchmark::State &state, const QString &input, qsizetype growth, Convert convert)
{
    const QString expected = convert(input);
    double convertSeconds = 0;
    double convertWall = 0;
    double copySeconds = 0;
    double copyWall = 0;
    for (auto _ : state) {
        const double wallStart = wallSeconds();
        const double start = threadSeconds();
        QString converted = convert(input);
        benchmark::DoNotOptimize(converted.constData());
        const double seconds = threadSeconds() - start;
        convertWall += wallSeconds() - wallStart;
        converted = QString();
        const double copyWallStart = wallSeconds();
        const double copyStart = threadSeconds();
        QString copied = copyWithOutputPolicy(expected, input.size(), growth);
        benchmark::DoNotOptimize(copied.constData());
        copySeconds += threadSeconds() - copyStart;
        copyWall += wallSeconds() - copyWallStart;
        state.SetIterationTime(seconds);
        convertSeconds += seconds;
    }
    const double units = double(input.size()) * double(state.iterations());
    state.counters["MU/s"] = units / convertSeconds / 1e6;
    state.counters["memcpy_MU/s"] = units / copySeconds / 1e6;
    state.counters["speed_vs_memcpy"] = copySeconds / convertSeconds;
    state.counters["wall_MU/s"] = units / convertWall / 1e6;
    state.counters["wall_memcpy_MU/s"] = units / copyWall / 1e6;
    state.counters["out_per_in"] = double(expected.size()) / double(input.size());
    state.SetLabel(QStringLiteral("text checksum %1").arg(checksum(input)).toStdString());
}

// The conversions' policy for a caller's string: grow the block only when the
// worst case does not fit, set the size to the worst case without filling,
// write, cut to the length, keep the block.
void copyIntoReused(const QString &source, qsizetype inputLength, qsizetype growth, QString &out)
{
    const qsizetype needed = inputLength * growth;
    if (out.capacity() < needed) {
        out = QString();
        out.reserve(needed);
    }
    out.resize(needed);
    std::memcpy(out.data(), source.constData(), size_t(source.size()) * sizeof(QChar));
    out.resize(source.size());
}

template<typename ConvertInto>
void againstMemcpyReused(benchmark::State &state, const QString &input, qsizetype growth, ConvertInto convertInto)
{
    QString expected;
    convertInto(input, expected);
    // Both buffers have been through one round before timing starts: their
    // pages are mapped, as in a converter's every round after its first.
    QString converted;
    convertInto(input, converted);
    QString copied;
    copyIntoReused(expected, input.size(), growth, copied);
    double convertSeconds = 0;
    double convertWall = 0;
    double copySeconds = 0;
    double copyWall = 0;
    for (auto _ : state) {
        const double wallStart = wallSeconds();
        const double start = threadSeconds();
        convertInto(input, converted);
        benchmark::DoNotOptimize(converted.constData());
        const double seconds = threadSeconds() - start;
        convertWall += wallSeconds() - wallStart;
        const double copyWallStart = wallSeconds();
        const double copyStart = threadSeconds();
        copyIntoReused(expected, input.size(), growth, copied);
        benchmark::DoNotOptimize(copied.constData());
        copySeconds += threadSeconds() - copyStart;
        copyWall += wallSeconds() - copyWallStart;
        state.SetIterationTime(seconds);
        convertSeconds += seconds;
    }
    if (converted != expected)
        state.SkipWithError("a reused result differs from the first one");
    const double units = double(input.size()) * double(state.iterations());
    state.counters["MU/s"] = units / convertSeconds / 1e6;
    state.counters["memcpy_MU/s"] = units / copySeconds / 1e6;
    state.counters["speed_vs_memcpy"] = copySeconds / convertSeconds;
    state.counters["wall_MU/s"] = units / convertWall / 1e6;
    state.counters["wall_memcpy_MU/s"] = units / copyWall / 1e6;
    state.counters["out_per_in"] = double(expected.size()) / double(input.size());
    state.SetLabel(QStringLiteral("text checksum %1").arg(checksum(input)).toStdString());
}

void EncodePlain(benchmark::State &state)
{
    againstMemcpy(state, benchText(), 8, [](const QString &text) { return CharCodes::EncodeCharCodes(text); });
}

void EncodeScript(benchmark::State &state)
{
    againstMemcpy(state, benchText(), 8,
                  [](const QString &text) { return CharCodes::EncodeScriptCharCodes(text); });
}

void DecodeProse(benchmark::State &state)
{
    againstMemcpy(state, benchText(), 1, [](const QString &text) { return CharCodes::ConvertToText(text); });
}

void DecodeEncoded(benchmark::State &state)
{
    static const QString encoded = CharCodes::EncodeCharCodes(benchText());
    againstMemcpy(state, encoded, 1, [](const QString &text) { return CharCodes::ConvertToText(text); });
}

void EncodePlainReused(benchmark::State &state)
{
    againstMemcpyReused(state, benchText(), 8,
                        [](const QString &text, QString &out) { CharCodes::EncodeCharCodes(text, out); });
}

void EncodeScriptReused(benchmark::State &state)
{
    againstMemcpyReused(state, benchText(), 8,
                        [](const QString &text, QString &out) { CharCodes::EncodeScriptCharCodes(text, out); });
}

void DecodeProseReused(benchmark::State &state)
{
    againstMemcpyReused(state, benchText(), 1,
                        [](const QString &text, QString &out) { CharCodes::ConvertToText(text, out); });
}

void DecodeEncodedReused(benchmark::State &state)
{
    static const QString encoded = CharCodes::EncodeCharCodes(benchText());
    againstMemcpyReused(state, encoded, 1,
                        [](const QString &text, QString &out) { CharCodes::ConvertToText(text, out); });
}

// The same on the first 1 Mi units with the allocator told to keep freed
// memory, so that output buffers land on pages that are already mapped: the
// conversions' own work without the first-touch page faults of fresh memory,
// which dominate the 64 MiB runs on this machine. Registered last because
// the allocator setting stays for the rest of the process.
const QString &sliceText()
{
    static const QString slice = benchText().left(qsizetype(1) << 20);
    return slice;
}

void keepFreedMemory()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
}

void EncodePlainWarm(benchmark::State &state)
{
    keepFreedMemory();
    againstMemcpy(state, sliceText(), 8, [](const QString &text) { return CharCodes::EncodeCharCodes(text); });
}

void EncodeScriptWarm(benchmark::State &state)
{
    keepFreedMemory();
    againstMemcpy(state, sliceText(), 8,
                  [](const QString &text) { return CharCodes::EncodeScriptCharCodes(text); });
}

void DecodeEncodedWarm(benchmark::State &state)
{
    keepFreedMemory();
    static const QString encoded = CharCodes::EncodeCharCodes(sliceText());
    againstMemcpy(state, encoded, 1, [](const QString &text) { return CharCodes::ConvertToText(text); });
}

} // namespace

BENCHMARK(EncodePlain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(EncodeScript)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DecodeProse)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DecodeEncoded)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(EncodePlainReused)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(EncodeScriptReused)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DecodeProseReused)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DecodeEncodedReused)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(EncodePlainWarm)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(EncodeScriptWarm)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(DecodeEncodedWarm)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace lumo
