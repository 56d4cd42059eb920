/*
 * Tests the HTML info page that cInfo builds from a ProgramIdentity and an optional version. One
 * program's page must equal a golden file byte for byte. The version row must show three parts.
 * The three programs' pages must have the same rows in the same order. A page built from the
 * running executable must show its folder and the build's version.
 */
#include "services/cInfo.h"

#include "TestFiles.h"
#include "TestPaths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace lumo {

namespace {

ProgramIdentity program(const QString &title)
{
    // The title serves as both title and program name; the description is the one DescriptionOf
    // gives for that title.
    return ProgramIdentity{title, title, QStringLiteral("/opt/lumo/"), ProgramIdentity::DescriptionOf(title)};
}

TEST(InfoPage, MatchesTheGoldenPage)
{
    const QString page = cInfo(program(QStringLiteral("LumoCode")), cInfo::Version{1, 0, 7}).ToHtml();
    EXPECT_TRUE(TestFiles::matchesGolden(QStringLiteral(LUMO_TEST_DATA_DIR "services/info_lumocode.html"),
                                         page.toUtf8()));
}

TEST(InfoPage, VersionRowShowsMajorMinorAndRevision)
{
    const QString page = cInfo(program(QStringLiteral("LumoCalc")), cInfo::Version{1, 0, 7}).ToHtml();
    // Rows end with CR LF, and the version shows only major, minor and revision.
    EXPECT_TRUE(page.contains(QStringLiteral("<tr><th>Programm-Version</th><td>1.0.7</td></tr>\r\n")));
}

TEST(InfoPage, OnlyTheProgramsValuesDiffer)
{
    // Collects each row's heading cell so pages compare on their row layout, not their values.
    const auto rowsOf = [](const QString &title) {
        const QString page = cInfo(program(title), cInfo::Version{1, 0, 7}).ToHtml();
        EXPECT_TRUE(page.contains(QStringLiteral("<title>") + title + QStringLiteral("</title>\r\n")));
        EXPECT_TRUE(page.endsWith(QStringLiteral("</table></body></html>\r\n")));
        EXPECT_TRUE(page.contains(QStringLiteral("</style></head>\r\n\r\n<body>\r\n")));
        QStringList headings;
        for (const QString &line : page.split(QStringLiteral("\r\n")))
            if (line.startsWith(QStringLiteral("<tr><th>")))
                headings << line.section(QStringLiteral("</th>"), 0, 0);
        return headings;
    };
    const QStringList calc = rowsOf(QStringLiteral("LumoCalc"));
    EXPECT_EQ(calc, rowsOf(QStringLiteral("LumoQuiz")));
    EXPECT_EQ(calc, rowsOf(QStringLiteral("LumoCode")));
    EXPECT_EQ(calc.first(), QStringLiteral("<tr><th>Produkt-Name"));
    EXPECT_EQ(calc.last(), QStringLiteral("<tr><th>Sonstige"));

    // Without a version argument; the description row shows the text DescriptionOf gives for
    // LumoQuiz.
    const QString quiz = cInfo(program(QStringLiteral("LumoQuiz"))).ToHtml();
    EXPECT_TRUE(quiz.contains(QStringLiteral(
        "<tr><th>Beschreibung</th><td>Assistent zum Erzeugen von Multiple Choice Aufgaben</td></tr>")));
}

TEST(InfoPage, RunningProgramsValues)
{
    // Of takes folder and program name from the running file, adds a trailing slash to the folder
    // and looks the description up by title.
    const ProgramIdentity current = ProgramIdentity::Of(QStringLiteral("LumoCode"), QCoreApplication::applicationDirPath());
    EXPECT_EQ(current.Folder, QCoreApplication::applicationDirPath() + u'/');
    EXPECT_EQ(current.ExeName, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    EXPECT_EQ(current.Description, QStringLiteral("Konvertiert Text in JavaScript CharCode und zurück"));
    const QString page = cInfo(current).ToHtml();
    EXPECT_TRUE(page.contains(QStringLiteral("<tr><th>Anwendungspfad</th><td>") + current.Folder));
    // With no version passed, the page shows the version of the build.
    EXPECT_TRUE(page.contains(QStringLiteral("<tr><th>Programm-Version</th><td>%1.%2.%3</td>")
                                  .arg(LUMO_VERSION_MAJOR)
                                  .arg(LUMO_VERSION_MINOR)
                                  .arg(LUMO_VERSION_PATCH)));
}

}

} // namespace lumo
