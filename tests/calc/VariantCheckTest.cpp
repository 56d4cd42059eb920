// The check behind the variant editor's status line: a sound variant gives
// its drawn values, a broken one the first message and the line of the code
// it names.
#include "TestFiles.h"
#include "TestPaths.h"
#include "cVariantCheck.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString framework()
{
    return QString::fromUtf8(TestFiles::read(QStringLiteral(LUMO_TEST_SOURCE_DIR "framework/files/lumo-1.0.0.js")));
}

const cVariantCheck &check()
{
    static const cVariantCheck instance(framework());
    return instance;
}

TEST(VariantCheckTest, SoundVariantShowsOneDrawnSetOfItsValues)
{
    const cVariantCheck::Result result = check().Check(
        QStringLiteral("{$a} + {$b} = {?c}"),
        QStringLiteral("$a = Zufall(2,9)\r\n$b = Zufall(1, $a )\r\n$c = $a + $b\r\n$a = $a"));
    ASSERT_TRUE(result.Ok) << result.Message.toStdString();
    EXPECT_EQ(result.CodeLine, -1);
    ASSERT_EQ(result.Values.size(), 3);
    const int a = result.Values[0].Text.toInt();
    const int b = result.Values[1].Text.toInt();
    EXPECT_EQ(result.Values[0].Name, QStringLiteral("a"));
    EXPECT_EQ(result.Values[2].Name, QStringLiteral("c"));
    EXPECT_TRUE(a >= 2 && a <= 9 && b >= 1 && b <= a) << a << " " << b;
    EXPECT_EQ(result.Values[2].Text.toInt(), a + b);
    EXPECT_EQ(result.StatusText(), QStringLiteral("Variante in Ordnung: a = %1, b = %2, c = %3").arg(a).arg(b).arg(a + b));
}

TEST(VariantCheckTest, DecimalsAndWordsAreShownAsTheAuthorReadsThem)
{
    const cVariantCheck::Result result
        = check().Check(QStringLiteral("{$x}"), QStringLiteral("$x = 5 / 2\r\n$w = Zahlwort(3)"));
    ASSERT_TRUE(result.Ok) << result.Message.toStdString();
    ASSERT_EQ(result.Values.size(), 2);
    EXPECT_EQ(result.Values[0].Text, QStringLiteral("2,5"));
    EXPECT_FALSE(result.Values[1].Text.isEmpty());
    cVariantCheck::Result bare;
    bare.Ok = true;
    EXPECT_EQ(bare.StatusText(), QStringLiteral("Variante in Ordnung"));
}

struct Broken
{
    const char *what;
    const char16_t *text;
    const char16_t *code;
    const char16_t *message; // the status text starts so
    int line;                // of the code, from 0
};

const Broken BrokenVariants[] = {
    {"assignment without name", u"{$a}", u"$a = 1\r\n$=5",
     u"Ergebnisberechnung: Syntax-Fehler in der Code-Zeile: $=5", 1},
    {"variable used before it is set", u"{$a}", u"$a = 1\r\n\r\n$b = $c + 1",
     u"Ergebnisberechnung: Hier werden Variablen verwendet die noch nicht definiert sind: $b = $c + 1", 2},
    {"first line quoted with the compiler's blank", u"{$a}", u"$a = $z",
     u"Ergebnisberechnung: Hier werden Variablen verwendet", 0},
    {"text placeholder never closed", u"{$a", u"$a = 1", u"Aufgabe: Syntax-Fehler in der Code-Zeile: {$a", -1},
    {"unknown function", u"{$a}", u"$a = 1\r\n$b = Zufal(1,5)",
     u"Fehler im Script: ReferenceError: Zufal is not defined (Zeile 2)", 1},
    {"script that does not parse", u"{$a}", u"$a = (1 + 2", u"Fehler im Script: SyntaxError: ", 0},
    {"input without a value", u"{$a} = {?c}", u"$a = 1",
     u"Aufgabe: Die Variable $c wird im Text verwendet, aber im Code nicht berechnet.", -1},
    {"endless loop", u"{$a}", u"$a = 1\r\nwhile ($a > 0) {\r\n$a = $a + 1\r\n}",
     u"Fehler im Script: Das Script läuft länger als 1 s (Endlosschleife?).", -1},
};

class BrokenVariant : public ::testing::TestWithParam<Broken>
{
};

TEST_P(BrokenVariant, MessageAndLine)
{
    const Broken &c = GetParam();
    const cVariantCheck::Result result = check().Check(QString::fromUtf16(c.text), QString::fromUtf16(c.code));
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Values.isEmpty());
    EXPECT_TRUE(result.StatusText().startsWith(QString::fromUtf16(c.message))) << result.StatusText().toStdString();
    EXPECT_EQ(result.CodeLine, c.line);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenVariant, ::testing::ValuesIn(BrokenVariants),
                         [](const auto &info) {
                             return QString::fromLatin1(info.param.what)
                                 .replace(QRegularExpression(QStringLiteral("[^A-Za-z]")), QString())
                                 .toStdString();
                         });

TEST(VariantCheckTest, WithoutFrameworkOnlyTheCompilerChecks)
{
    const cVariantCheck compilerOnly{QString()};
    EXPECT_TRUE(compilerOnly.Check(QStringLiteral("{$a}"), QStringLiteral("$a = Zufal(1,2)")).Ok);
    EXPECT_FALSE(compilerOnly.Check(QStringLiteral("{$a}"), QStringLiteral("$=1")).Ok);
}

TEST(VariantCheckTest, AssignedNamesInOrderOfFirstAssignment)
{
    EXPECT_EQ(cVariantCheck::AssignedNames(QStringLiteral("  $b  = 1\r\n// $x = 2\r\n$a=$b\r\n$b = 3\r\n$ = 4")),
              (QStringList{QStringLiteral("$b"), QStringLiteral("$a")}));
}

}
