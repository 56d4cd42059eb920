/*
 * Checks the start-up helpers that join the program's arguments into one command line, pick a
 * document path out of that line, and end the program folder with one slash. The document test
 * creates real files and a folder in a temporary directory, because the cases expect a path back
 * only when it names an existing file with the wizard's extension. A table of cases then runs
 * through Startup::CommandLineDocument, and each failure is labelled with its case name.
 */
#include "apps/startup/Startup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {

namespace {

TEST(CommandLineTest, OnlyAnExistingDocumentOfTheProgramIsTaken)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QLatin1Char('/');
    // Opening each file for writing is what creates it, empty. The upper-case name, the name with
    // a blank and the .txt file each feed one of the cases below.
    for (const char *name : {"rechnen.lumocalc", "GROSS.LUMOCALC", "quiz.lumoquiz", "mit blank.lumocalc", "text.txt"}) {
        QFile file(root + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A folder whose name ends in the extension, so a case can show that a matching name alone is
    // not enough.
    ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("ordner.lumocalc")));

    const QString calc = root + QStringLiteral("rechnen.lumocalc");
    const QString upper = root + QStringLiteral("GROSS.LUMOCALC");
    const QString quiz = root + QStringLiteral("quiz.lumoquiz");
    const QString blank = root + QStringLiteral("mit blank.lumocalc");
    const QString Calc = QStringLiteral(".lumocalc");
    const QString Quiz = QStringLiteral(".lumoquiz");
    // A single double quote, used to wrap paths the way a shell passes them.
    const QString q = QStringLiteral("\"");

    struct Case
    {
        const char *name;
        QString commandLine;
        QString extension;
        QString expected;
    };
    // Blanks and quotes at either end are dropped, even a lone quote at one end, but a tab or line
    // break leaves nothing matched. Two quoted paths give nothing, and an empty extension gives
    // nothing even for an existing document.
    const Case cases[] = {
        {"plain path", calc, Calc, calc},
        {"path in quotes", q + calc + q, Calc, calc},
        {"surrounding blanks", QStringLiteral("  ") + q + calc + q + QStringLiteral("  "), Calc, calc},
        {"surrounding blanks without quotes", QStringLiteral(" ") + calc + QStringLiteral(" "), Calc, calc},
        {"a tab is not a blank", QStringLiteral("\t") + calc, Calc, QString()},
        {"a line break is not a blank", calc + QStringLiteral("\n"), Calc, QString()},
        {"only a trailing quote", calc + q, Calc, calc},
        {"only a leading quote", q + calc, Calc, calc},
        {"path with a blank", q + blank + q, Calc, blank},
        {"extension in capitals", upper, Calc, upper},
        {"document of the other wizard", quiz, Calc, QString()},
        {"quiz document in LumoQuiz", q + quiz + q, Quiz, quiz},
        {"calc document in LumoQuiz", calc, Quiz, QString()},
        {"missing file", root + QStringLiteral("fehlt.lumocalc"), Calc, QString()},
        {"other file type", root + QStringLiteral("text.txt"), Calc, QString()},
        {"folder named like a document", root + QStringLiteral("ordner.lumocalc"), Calc, QString()},
        {"two paths", q + calc + q + QStringLiteral(" ") + q + upper + q, Calc, QString()},
        {"empty", QString(), Calc, QString()},
        {"quotes only", q + q, Calc, QString()},
        {"no document extension (LumoCode)", calc, QString(), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Startup::CommandLineDocument(c.commandLine, c.extension), c.expected) << c.name;
}

// The first argument is the program itself and is left out. The rest are joined with single
// blanks, so a path split at its blank ("/a", "b.lumocalc") comes back as "/a b.lumocalc".
TEST(CommandLineTest, ArgumentsAfterTheProgramFormOneCommandLine)
{
    EXPECT_EQ(Startup::CommandLine({QStringLiteral("LumoCalc")}), QString());
    EXPECT_EQ(Startup::CommandLine({QStringLiteral("LumoCalc"), QStringLiteral("/a b/c.lumocalc")}),
              QStringLiteral("/a b/c.lumocalc"));
    EXPECT_EQ(Startup::CommandLine({QStringLiteral("LumoCalc"), QStringLiteral("/a"), QStringLiteral("b.lumocalc")}),
              QStringLiteral("/a b.lumocalc"));
}

// A slash is added only when one is missing, so an existing trailing slash is not doubled.
TEST(CommandLineTest, ProgramFolderEndsWithOneSlash)
{
    EXPECT_EQ(Startup::WithFinalSlash(QStringLiteral("/opt/lumo")), QStringLiteral("/opt/lumo/"));
    EXPECT_EQ(Startup::WithFinalSlash(QStringLiteral("/opt/lumo/")), QStringLiteral("/opt/lumo/"));
}

}

} // namespace lumo
