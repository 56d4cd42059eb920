// The check behind the variant editor's status line: a sound variant gives
// its drawn values, a broken one the first message and the line of the code
// it names.
#include "BrokenCodes.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "calc/VariantCheck.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace lumo {

namespace {

// Reads the framework script from the source tree as UTF-8.
QString framework()
{
    return QString::fromUtf8(TestFiles::read(QStringLiteral(LUMO_TEST_SOURCE_DIR "framework/files/lumo-1.0.0.js")));
}

// Built on the first call and shared by every test here, so the script is read and the check set
// up only once.
const VariantCheck &check()
{
    static const VariantCheck instance(framework());
    return instance;
}

TEST(VariantCheckTest, SoundVariantShowsOneDrawnSetOfItsValues)
{
    // $a is assigned twice yet listed once, in the place of its first assignment; with a drawn as
    // 7 and b as 3 the status reads "Variante in Ordnung: a = 7, b = 3, c = 10".
    const VariantCheck::Result result = check().Check(
        QStringLiteral("{$a} + {$b} = {?c}"),
        QStringLiteral("$a = Zufall(2,9)\r\n$b = Zufall(1, $a )\r\n$c = $a + $b\r\n$a = $a"));
    ASSERT_TRUE(result.Ok) << result.Message.toStdString();
    // -1 means no code line is named.
    EXPECT_EQ(result.CodeLine, -1);
    ASSERT_EQ(result.Values.size(), 3);
    const int a = result.Values[0].Text.toInt();
    const int b = result.Values[1].Text.toInt();
    EXPECT_EQ(result.Values[0].Name, QStringLiteral("a"));
    EXPECT_EQ(result.Values[2].Name, QStringLiteral("c"));
    // a lies in 2..9, and b's upper bound is the drawn a.
    EXPECT_TRUE(a >= 2 && a <= 9 && b >= 1 && b <= a) << a << " " << b;
    EXPECT_EQ(result.Values[2].Text.toInt(), a + b);
    EXPECT_EQ(result.StatusText(), QStringLiteral("Variante in Ordnung: a = %1, b = %2, c = %3").arg(a).arg(b).arg(a + b));
}

TEST(VariantCheckTest, DecimalsAndWordsAreShownAsTheAuthorReadsThem)
{
    // $w is listed though the text never uses it: Values follows the code's assignments.
    const VariantCheck::Result result
        = check().Check(QStringLiteral("{$x}"), QStringLiteral("$x = 5 / 2\r\n$w = Zahlwort(3)"));
    ASSERT_TRUE(result.Ok) << result.Message.toStdString();
    ASSERT_EQ(result.Values.size(), 2);
    // Decimals are shown with a comma.
    EXPECT_EQ(result.Values[0].Text, QStringLiteral("2,5"));
    EXPECT_FALSE(result.Values[1].Text.isEmpty());
    // With Ok set and no values the status has no list of values.
    VariantCheck::Result bare;
    bare.Ok = true;
    EXPECT_EQ(bare.StatusText(), QStringLiteral("Variante in Ordnung"));
}

// One run per entry of BrokenCodes::Cases: text, code, expected status and named code line.
class BrokenCodeChecked : public ::testing::TestWithParam<BrokenCodes::Case>
{
};

TEST_P(BrokenCodeChecked, OneGermanSentenceAtTheAuthorsLine)
{
    const BrokenCodes::Case &c = GetParam();
    const VariantCheck::Result result = check().Check(QString::fromUtf16(c.text), QString::fromUtf16(c.code));
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Values.isEmpty());
    EXPECT_EQ(result.StatusText(), QString::fromUtf16(c.message)) << result.StatusText().toStdString();
    EXPECT_EQ(result.CodeLine, c.line);
}

// Each case's what becomes its test name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenCodeChecked, ::testing::ValuesIn(BrokenCodes::Cases),
                         [](const auto &info) { return std::string(info.param.what); });

class BrokenTextChecked : public ::testing::TestWithParam<BrokenCodes::TextCase>
{
};

TEST_P(BrokenTextChecked, TheMessageNamesTheTextsLineAndThePlace)
{
    const BrokenCodes::TextCase &c = GetParam();
    const VariantCheck::Result result = check().Check(QString::fromUtf16(c.text), QString::fromUtf16(c.code));
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.StatusText(), QString::fromUtf16(c.message)) << result.StatusText().toStdString();
    // A text error names no code line; line, column and length place it in the text instead.
    EXPECT_EQ(result.CodeLine, -1);
    EXPECT_EQ(result.TextLine, c.line);
    EXPECT_EQ(result.TextColumn, c.column);
    EXPECT_EQ(result.TextLength, c.length);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenTextChecked, ::testing::ValuesIn(BrokenCodes::TextCases),
                         [](const auto &info) { return std::string(info.param.what); });

// What only the status line meets: the compiler's own messages about the
// text, and the short time limit.
TEST(VariantCheckTest, TextErrorsAndEndlessLoopsKeepTheirWords)
{
    // In the second case $a starts at 1 and only grows, so $a > 0 holds until the time limit stops
    // the script.
    const struct
    {
        const char16_t *text;
        const char16_t *code;
        const char16_t *status;
    } cases[] = {
        {u"{$a", u"$a = 1", u"Aufgabentext, Zeile 1: Aufgabe: Syntax-Fehler in der Code-Zeile: {$a</p>..."},
        {u"{$a}", u"$a = 1\r\nwhile ($a > 0) {\r\n$a = $a + 1\r\n}",
         u"Das Script läuft länger als 1 s (Endlosschleife?)."},
    };
    for (const auto &c : cases) {
        const VariantCheck::Result result = check().Check(QString::fromUtf16(c.text), QString::fromUtf16(c.code));
        EXPECT_FALSE(result.Ok);
        EXPECT_EQ(result.StatusText(), QString::fromUtf16(c.status)) << result.StatusText().toStdString();
        EXPECT_EQ(result.CodeLine, -1);
    }
}

TEST(VariantCheckTest, AnEmptyVariantIsNeitherInOrderNorBroken)
{
    // A null text and one of blanks and line ends both count as empty.
    for (const QString &text : {QString(), QStringLiteral("  \r\n ")}) {
        const VariantCheck::Result result = check().Check(text, QString());
        EXPECT_FALSE(result.Ok);
        EXPECT_TRUE(result.Empty);
        EXPECT_EQ(result.StatusText(), QStringLiteral("Die Variante ist leer."));
        EXPECT_EQ(result.CodeLine, -1);
    }
    // Either part with content clears Empty.
    EXPECT_FALSE(check().Check(QString(), QStringLiteral("$a = 1")).Empty);
    EXPECT_FALSE(check().Check(QStringLiteral("Text"), QString()).Empty);
}

TEST(VariantCheckTest, WithoutFrameworkOnlyTheCompilerChecks)
{
    // Without a framework only compiling is checked: an unknown function name passes, a $ without
    // a name fails.
    const VariantCheck compilerOnly{QString()};
    EXPECT_TRUE(compilerOnly.Check(QStringLiteral("{$a}"), QStringLiteral("$a = Zufal(1,2)")).Ok);
    EXPECT_FALSE(compilerOnly.Check(QStringLiteral("{$a}"), QStringLiteral("$=1")).Ok);
}

TEST(VariantCheckTest, AssignedNamesInOrderOfFirstAssignment)
{
    // Leading blanks and no spaces around = are accepted, the commented line and the bare $ give
    // no name, and $b keeps the place of its first assignment.
    EXPECT_EQ(VariantCheck::AssignedNames(QStringLiteral("  $b  = 1\r\n// $x = 2\r\n$a=$b\r\n$b = 3\r\n$ = 4")),
              (QStringList{QStringLiteral("$b"), QStringLiteral("$a")}));
}

}

} // namespace lumo
