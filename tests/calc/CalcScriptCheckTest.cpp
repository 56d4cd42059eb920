// lumo check runs every variant's script as its page would: broken scripts
// are named with the engine's message, working ones pass.
#include "BrokenCodes.h"
#include "CalcDocuments.h"
#include "LumoRun.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "calc/cCompiler.h"
#include "calc/ScriptCheck.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {

namespace {

using CalcDocuments::Variant;

// One broken variant and the single line lumo check must print for it.
struct Broken
{
    const char *what;
    // The position in the message follows from the id, since the store orders variants by id and
    // the sound variant has id 0. Id 1 comes second and is reported as "Variante 2", while id -5
    // sorts before 0 and is reported as "Variante 1".
    qint64 id;
    const char16_t *text;
    const char16_t *code;
    // The expected message is compared against the whole output line, position prefix included.
    const char16_t *message; // the line lumo check prints, from its start
};

// Scripts separate their lines with \r\n. The endless-loop case expects the check's 2 s limit to
// end the run.
const Broken BrokenVariants[] = {
    {"quote in a placeholder", 1, u"{?a\"}", u"$a = 1",
     u"Variante 2: Aufgabentext, Zeile 1: Aufgabe: Die Variable $a\" wird im Text verwendet, aber im Code nicht "
     u"berechnet."},
    {"value never computed", 1, u"{?c,0,4}", u"",
     u"Variante 2: Aufgabentext, Zeile 1: Aufgabe: Die Variable $c wird im Text verwendet, aber im Code nicht "
     u"berechnet."},
    {"value placeholder never computed", 1, u"Wert {$z}", u"$y = 1",
     u"Variante 2: Aufgabentext, Zeile 1: Aufgabe: Die Variable $z wird im Text verwendet, aber im Code nicht "
     u"berechnet."},
    {"endless loop", 1, u"{$a}", u"$a = 1\r\nwhile ($a > 0) {\r\n$a = $a + 1\r\n}",
     u"Variante 2: Das Script läuft länger als 2 s (Endlosschleife?)."},
    {"brace never closed", 1, u"{$a}", u"$a = 1\r\nif ($a > 0) {\r\n$a = 2",
     u"Variante 2: Syntax-Fehler: Zu einer geschweiften Klammer „{“ fehlt die schließende „}“."},
    {"negative number", -5, u"{$a}", u"$a = 1",
     u"Variante 1: Die Nummer -5 (exerciseId) ist negativ; sie muss 0 oder größer sein."},
};

class BrokenScript : public ::testing::TestWithParam<Broken>
{
};

// The broken variant is always the second of two, so a check that stopped early or reported the
// sound one would fail here.
TEST_P(BrokenScript, CheckNamesTheVariantAndFails)
{
    const Broken &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kaputt.lumocalc"));
    // A sound variant before the broken one: only the broken one is named.
    CalcDocuments::write(path, {{{}, 0, QStringLiteral("Gut: {$a} {?a}"), QStringLiteral("$a = Zufall(1,9)"), {}},
                                {{}, c.id, QString::fromUtf16(c.text), QString::fromUtf16(c.code), {}}});
    // The clock bounds the whole lumo run, including the endless-loop case, at well under 20 s
    // even though the script limit is 2 s.
    QElapsedTimer clock;
    clock.start();
    const LumoRun run = LumoRun::of({QStringLiteral("check"), path});
    EXPECT_LT(clock.elapsed(), 20000);
    // Exit code 1 means the document was read but a variant failed. stderr is shown if it differs.
    EXPECT_EQ(run.exitCode, 1) << run.errText().toStdString();
    // SkipEmptyParts drops the empty piece after the final newline, so exactly one line proves the
    // sound variant printed nothing.
    const QStringList lines = run.outText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << run.outText().toStdString();
    EXPECT_EQ(lines[0], QString::fromUtf16(c.message)) << lines[0].toStdString();
}

// $ab being computed must not count for {$a}: the placeholder needs its own exact variable.
TEST(BrokenScriptExport, PlaceholderWithoutCalculationWritesNoPage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kaputt.lumocalc"));
    const QString page = dir.filePath(QStringLiteral("kaputt.html"));
    CalcDocuments::write(path, {{{}, 1, QStringLiteral("{$a} {$ab}"), QStringLiteral("$ab = 1"), {}}});
    const LumoRun run = LumoRun::of({QStringLiteral("export"), path, QStringLiteral("-o"), page});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errText().contains(
        QStringLiteral("Aufgabe: Die Variable $a wird im Text verwendet, aber im Code nicht berechnet.")))
        << run.errText().toStdString();
    // A failing export leaves no page behind.
    EXPECT_FALSE(QFileInfo::exists(page));
}

// gtest names may only hold letters, digits and underscores, so the spaces in "what" become
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenScript, ::testing::ValuesIn(BrokenVariants),
                         [](const auto &info) {
                             std::string name = info.param.what;
                             for (char &ch : name)
                                 if (ch == ' ')
                                     ch = '_';
                             return name;
                         });

// The table the status line is tested with, through lumo check: the same
// sentence, after the variant's position.
class BrokenCodeInCheck : public ::testing::TestWithParam<BrokenCodes::Case>
{
};

// Id 7 sorts after the sound id 0, so the variant is at position 2. Check prints only "Variante 2:
// " in front of the table's message and a newline after it, with nothing else on stdout.
TEST_P(BrokenCodeInCheck, CheckSaysWhatTheStatusLineSays)
{
    const BrokenCodes::Case &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kaputt.lumocalc"));
    CalcDocuments::write(path, {{{}, 0, QStringLiteral("Gut: {$a} {?a}"), QStringLiteral("$a = Zufall(1,9)"), {}},
                                {{}, 7, QString::fromUtf16(c.text), QString::fromUtf16(c.code), {}}});
    const LumoRun run = LumoRun::of({QStringLiteral("check"), path});
    EXPECT_EQ(run.exitCode, 1) << run.errText().toStdString();
    EXPECT_EQ(run.outText(), QStringLiteral("Variante 2: ") + QString::fromUtf16(c.message) + QLatin1Char('\n'))
        << run.outText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenCodeInCheck, ::testing::ValuesIn(BrokenCodes::Cases),
                         [](const auto &info) { return std::string(info.param.what); });

class BrokenTextInCheck : public ::testing::TestWithParam<BrokenCodes::TextCase>
{
};

// Same layout as the code cases, with cases whose fault lies in the variant's text.
TEST_P(BrokenTextInCheck, CheckNamesTheTextsLine)
{
    const BrokenCodes::TextCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kaputt.lumocalc"));
    CalcDocuments::write(path, {{{}, 0, QStringLiteral("Gut: {$a} {?a}"), QStringLiteral("$a = Zufall(1,9)"), {}},
                                {{}, 7, QString::fromUtf16(c.text), QString::fromUtf16(c.code), {}}});
    const LumoRun run = LumoRun::of({QStringLiteral("check"), path});
    EXPECT_EQ(run.exitCode, 1) << run.errText().toStdString();
    EXPECT_EQ(run.outText(), QStringLiteral("Variante 2: ") + QString::fromUtf16(c.message) + QLatin1Char('\n'))
        << run.outText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenTextInCheck, ::testing::ValuesIn(BrokenCodes::TextCases),
                         [](const auto &info) { return std::string(info.param.what); });

// The documents behind the golden scripts are sound, apart from the ones
// that show the compiler's edge cases with names no script accepts.
TEST(ScriptCheck, GoldenDocumentsPass)
{
    // Reads the golden inputs straight from the source tree, independent of the parameterised list
    // in CalcGoldenTest.
    const QDir golden(QStringLiteral(LUMO_TEST_SOURCE_DIR "tests/calc/golden/"));
    // {? k} and {?$l} make the script names "$5 k" and "$5$l"; MeinLog(
    // becomes MeinMath.log(, a name no page knows; a placeholder of a
    // variable never assigned shows the bare "$".
    const QStringList unsound = {QStringLiteral("input_placeholders.json"), QStringLiteral("code_lines.json"),
                                 QStringLiteral("code_lines_export.json"), QStringLiteral("output_placeholders.json")};
    // Counting guards against a wrong or empty directory, where the loop would pass without
    // checking anything.
    int checked = 0;
    // QDir::Name sorts the names, so the documents are checked in a fixed order.
    for (const QString &name : golden.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        if (unsound.contains(name))
            continue;
        // Each document gets its own temporary directory, so reusing the file name
        // "golden.lumocalc" cannot mix documents.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("golden.lumocalc"));
        const QJsonObject input = QJsonDocument::fromJson(TestFiles::read(golden.filePath(name))).object();
        CalcDocuments::write(path, CalcDocuments::fromJson(input));
        const LumoRun run = LumoRun::of({QStringLiteral("check"), path});
        // Exit code 0 means every variant passed. On failure the check's report is printed with
        // the file name.
        EXPECT_EQ(run.exitCode, 0) << name.toStdString() << ": " << run.outText().toStdString();
        ++checked;
    }
    EXPECT_GE(checked, 10);
}

// The unsound list only excuses documents from the pass test; the check must still reject this
// one.
TEST(ScriptCheck, UnsoundGoldenDocumentIsCaught)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("golden.lumocalc"));
    const QJsonObject input = QJsonDocument::fromJson(
        TestFiles::read(QStringLiteral(LUMO_TEST_SOURCE_DIR "tests/calc/golden/input_placeholders.json"))).object();
    CalcDocuments::write(path, CalcDocuments::fromJson(input));
    const LumoRun run = LumoRun::of({QStringLiteral("check"), path});
    EXPECT_EQ(run.exitCode, 1);
    // Only the start of the message is fixed: position 1, the line reference and the kind of
    // error.
    EXPECT_TRUE(run.outText().startsWith(QStringLiteral("Variante 1: Zeile 11: Syntax-Fehler")))
        << run.outText().toStdString();
}

// The check in the engine alone, as the editor's status line will use it.
TEST(ScriptCheck, FrameworkFunctionsAreThere)
{
    // Runs the engine in-process from the framework script file, without a worker, with a 500 ms
    // limit.
    const ScriptCheck check(
        QString::fromUtf8(TestFiles::read(QStringLiteral(LUMO_TEST_SOURCE_DIR "framework/files/lumo-1.0.0.js"))),
        std::chrono::milliseconds(500));
    // The compiler turns one variant's text and code into the script the page would run.
    cCompiler compiler;
    compiler.addCode(2, QStringLiteral("{$a,2} {$w} {?r,1}"),
                     QStringLiteral("$a = ZufallAus(1,2) + Rest(7 , 3)\r\n$w = Zahlwort( $a )\r\n$r = $a / 3"), {});
    // std::nullopt means the script ran without fault, so ZufallAus, Rest and Zahlwort must be
    // defined by the framework script.
    EXPECT_EQ(check.Check(compiler.ToHtml()), std::nullopt);
    // The limit appears in the message in seconds: 500 ms gives "0.5 s", just as lumo check's 2 s
    // limit gives "2 s".
    EXPECT_EQ(check.Check(QStringLiteral("for(;;){}")),
              QStringLiteral("Das Script läuft länger als 0.5 s (Endlosschleife?)."));
}

} // namespace

} // namespace lumo
