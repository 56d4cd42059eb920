// lumo check on variants written to hurt: each ends with its German
// sentence, and lumo itself neither crashes nor hangs.
#include "CalcDocuments.h"
#include "HostileCodes.h"
#include "LumoRun.h"
#include "calc/CheckWorker.h"
#include "calc/ScriptCheck.h"
#include "framework/cAssembly.h"
#include "TestPaths.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>

namespace lumo {

namespace {

class HostileCheck : public ::testing::TestWithParam<HostileCodes::Case>
{
};

// Peak memory of the largest process lumo check waited for, for the log.
long childPeakKB()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

TEST_P(HostileCheck, EndsWithItsGermanSentence)
{
    const HostileCodes::Case &c = GetParam();
#if defined(__SANITIZE_ADDRESS__)
    if (qstrcmp(c.what, "MemoryHog") == 0)
        GTEST_SKIP() << "AddressSanitizer's shadow memory leaves the worker's address space uncapped";
#endif
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("feindlich.lumocalc"));
    CalcDocuments::write(path, {{{}, 1, QStringLiteral("{$a}"), QString::fromUtf16(c.code), {}}});
    QElapsedTimer clock;
    clock.start();
    const LumoRun run = LumoRun::of({QStringLiteral("check"), path});
    std::printf("[ measure  ] %s: %lld ms, largest child so far %ld KB\n", c.what, clock.elapsed(), childPeakKB());
    EXPECT_EQ(run.exitCode, 1) << run.errText().toStdString();
    EXPECT_EQ(run.outText().toStdString(),
              (QStringLiteral("Variante 1: ") + QString::fromUtf16(c.verdict) + QLatin1Char('\n')).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Documents, HostileCheck, ::testing::ValuesIn(HostileCodes::Cases),
                         [](const auto &info) { return std::string(info.param.what); });

// The variants of one document share the worker and its engine, but each
// has the limits to itself: after a variant that crashed the worker, ran out
// of time or filled the stack, the next ones are checked as if alone.
TEST(HostileDocument, EachVariantAfterAHostileOneIsCheckedAsIfAlone)
{
    QList<CalcDocuments::Variant> variants;
    QString expected;
    int position = 0;
    for (const HostileCodes::Case &c : HostileCodes::Cases) {
#if defined(__SANITIZE_ADDRESS__)
        if (qstrcmp(c.what, "MemoryHog") == 0)
            continue;
#endif
        variants.append({{}, 2 * position + 1, QStringLiteral("{$a}"), QString::fromUtf16(c.code), {}});
        variants.append({{}, 2 * position + 2, QStringLiteral("{$a} {?a}"), QStringLiteral("$a = Zufall(1,9)"), {}});
        expected += QStringLiteral("Variante %1: ").arg(2 * position + 1) + QString::fromUtf16(c.verdict)
            + QLatin1Char('\n');
        ++position;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("feindlich.lumocalc"));
    CalcDocuments::write(path, variants);
    const LumoRun run = LumoRun::of({QStringLiteral("check"), path});
    EXPECT_EQ(run.exitCode, 1) << run.errText().toStdString();
    EXPECT_EQ(run.outText().toStdString(), expected.toStdString());
}

// The worker answers again after it was ended, and a long value comes back
// as a short text.
TEST(CheckWorker, FreshWorkerAfterAnAbortAndShortValues)
{
    cAssembly archive;
    archive.ReadFramework(QStringLiteral(LUMO_TEST_ARCHIVE));
    CheckWorker worker(ScriptCheck::FrameworkScript(archive));
    CheckWorker::Request request;
    request.text = QStringLiteral("{$a}");
    request.code = QString::fromUtf16(HostileCodes::Cases[0].code);
    EXPECT_EQ(worker.Run(request).aborted, CheckWorker::CrashMessage());

    request.code = QString::fromUtf16(HostileCodes::LongValue);
    const CheckWorker::Answer answer = worker.Run(request);
    EXPECT_FALSE(answer.aborted);
    ASSERT_TRUE(answer.variant.Ok) << answer.variant.Message.toStdString();
    ASSERT_EQ(answer.variant.Values.size(), 1);
    EXPECT_EQ(answer.variant.Values[0].Text, QString(99, QLatin1Char('x')) + QChar(0x2026));

    request.code = QStringLiteral("$a = zufall(1,5)");
    EXPECT_EQ(worker.Run(request).variant.StatusText(),
              QStringLiteral("Zeile 1: Unbekannte Funktion oder Variable „zufall“ (Groß- und Kleinschreibung "
                             "beachten)."));
}

}

} // namespace lumo
