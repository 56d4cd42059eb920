// lumo export and lumo script on LumoQuiz documents, running the tool of
// this build on real files.
#include "quiz/QuestionScript.h"
#include "QuizDocuments.h"
#include "LumoRun.h"
#include "quiz/QuizPage.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "framework/cAssembly.h"
#include "document/cModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {

namespace {

// Builds a 4×4 SVG filled with one colour made of three copies of the character. For example 'a'
// gives fill "#aaa". Different characters make each test image a different byte string, so a
// copied file can be matched to its source.
QByteArray pixel(char colour)
{
    return QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"><rect width=\"4\" "
                             "height=\"4\" fill=\"#") + QByteArray(3, colour) + QByteArrayLiteral("\"/></svg>");
}

// Each test gets a fresh temporary tree. doc/ holds the document path and two images, one in
// doc/bilder and one directly in doc. out/ is the export target. The framework archive is read
// in-process so expected pages and framework files can be computed without the tool.
class QuizExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = QDir(dir.path());
        // An ASSERT in SetUp ends the test before its body runs, so no test writes into a missing
        // folder.
        ASSERT_TRUE(root.mkpath(QStringLiteral("doc/bilder")) && root.mkpath(QStringLiteral("out")));
        document = root.filePath(QStringLiteral("doc/Test Quiz.lumoquiz"));
        // This image is stored in the document by absolute path. dreieck.svg lies directly beside
        // the document and is stored by bare name.
        TestFiles::write(root.filePath(QStringLiteral("doc/bilder/kreis.svg")), pixel('a'));
        TestFiles::write(root.filePath(QStringLiteral("doc/dreieck.svg")), pixel('b'));
        // The expected framework files and pages in the tests are taken from this archive.
        archive.ReadFramework(QStringLiteral(LUMO_TEST_ARCHIVE));
    }

    // A document with a head row (include option as given) and three
    // questions: one image by absolute path, one by a path relative to the
    // document with "\", one that does not exist.
    void writeDocument(bool includeScript, bool withMissingImage = true)
    {
        // Empty SQL gives a document with only the schema. Each following execute reopens and
        // saves the file.
        QuizDocuments::writeFromSql(document, QString());
        // The include option goes into headIncludes as 1 or 0. The tests expect 1 to embed the
        // framework in the page and 0 to write the framework files beside it.
        QuizDocuments::execute(document,
                               QStringLiteral("INSERT INTO head (headGUID,headTitle,headIncludes,headContentLanguage,"
                                              "headVersion,headDate) VALUES (?,?,?,?,?,?)"),
                               {QStringLiteral("11111111-2222-3333-4444-555555555555"), QStringLiteral("Formen"),
                                includeScript ? 1 : 0, QStringLiteral("de"), 1, QStringLiteral("2024-01-02")});
        const QString insert = QStringLiteral("INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyImage,bodyResponse1,"
                                              "bodyGuelty1,bodyResponse2,bodyGuelty2) VALUES (?,?,?,?,?,?,?,?)");
        QuizDocuments::execute(document, insert,
                               {QStringLiteral("A"), 1, QStringLiteral("Rund?"), root.filePath(QStringLiteral("doc/bilder/kreis.svg")),
                                QStringLiteral("ja"), 1, QStringLiteral("nein"), 0});
        QuizDocuments::execute(document, insert,
                               {QStringLiteral("B"), 2, QStringLiteral("Ecken?"), QStringLiteral("dreieck.svg"),
                                QStringLiteral("drei"), 1, QStringLiteral("vier"), 0});
        // Tests that expect an empty standard error leave out this row, because its image cannot
        // be found.
        if (withMissingImage)
            QuizDocuments::execute(document, insert,
                                   {QStringLiteral("C"), 3, QStringLiteral("Fehlt?"), QStringLiteral("C:\\Bilder\\fehlt.png"),
                                    QStringLiteral("ja"), 0, QStringLiteral("nein"), 1});
    }

    // Builds the full page (last argument false) from the saved file with the fixture's archive.
    // The tool's output must equal it byte for byte.
    QString expectedPage(bool preview)
    {
        cModel model(DocumentKind::Quiz);
        model.OpenFile(document);
        return QuizPage::CreateCode(model, archive, preview, false);
    }

    QString out(const QString &name) const { return root.filePath(QStringLiteral("out/") + name); }

    QTemporaryDir dir;
    QDir root;
    QString document;
    // Filled in SetUp; tests index it by position with Count, GetKey and GetData.
    cAssembly archive;
};

// The script command writes the script to standard output, which is compared with a golden file
// built from the same SQL case.
TEST_F(QuizExport, ScriptIsTheBareScriptByteForByte)
{
    QuizDocuments::writeFromSqlFile(document, QStringLiteral(LUMO_TEST_SOURCE_DIR "tests/quiz/golden/several_questions.sql"));
    const LumoRun run = LumoRun::of({QStringLiteral("script"), document});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(TestFiles::matchesGolden(QStringLiteral(LUMO_TEST_SOURCE_DIR "tests/quiz/golden/several_questions.js"), run.out));
}

// The head row has include 0, so the page links the framework. Every archive entry must appear in
// out/ under its key, and both existing images must be copied there under their bare file names.
TEST_F(QuizExport, LinkedPageGetsFrameworkFilesAndImagesBesideIt)
{
    writeDocument(false);
    const LumoRun run = LumoRun::of({QStringLiteral("export"), document, QStringLiteral("-o"),
                                     out(QStringLiteral("seite.html"))});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(TestFiles::read(out(QStringLiteral("seite.html"))), expectedPage(false).toUtf8());
    // Without at least one entry the loop below would check nothing.
    ASSERT_GT(archive.Count(), 0);
    for (int i = 0; i < archive.Count(); ++i)
        EXPECT_EQ(TestFiles::read(out(archive.GetKey(i))), archive.GetData(i)) << archive.GetKey(i).toStdString();
    EXPECT_EQ(TestFiles::read(out(QStringLiteral("kreis.svg"))), pixel('a'));
    EXPECT_EQ(TestFiles::read(out(QStringLiteral("dreieck.svg"))), pixel('b'));
    // The missing image is named on standard error; the rest of the export stands.
    EXPECT_TRUE(run.errText().contains(QStringLiteral("Es konnten nicht alle Bilddateien exportiert werden.")));
    EXPECT_TRUE(run.errText().contains(QStringLiteral("C:\\Bilder\\fehlt.png")));
    // Only images that could not be found are named; a copied image must not show up in the
    // message.
    EXPECT_FALSE(run.errText().contains(QStringLiteral("kreis.svg")));
}

// The first export fills out/. Then one framework file and one image are changed by hand and one
// image is removed. A second export without --force must keep the changed files, write the removed
// one and report nothing.
TEST_F(QuizExport, ExistingFilesStayUnlessForced)
{
    writeDocument(false, false);
    ASSERT_EQ(LumoRun::of({QStringLiteral("export"), document, QStringLiteral("-o"),
                           out(QStringLiteral("seite.htm"))}).exitCode, 0);
    // The first archive entry serves as the sample framework file.
    const QString script = archive.GetKey(0);
    TestFiles::write(out(script), QByteArrayLiteral("eigene Fassung"));
    TestFiles::write(out(QStringLiteral("kreis.svg")), QByteArrayLiteral("altes Bild"));
    QFile::remove(out(QStringLiteral("dreieck.svg")));

    LumoRun run = LumoRun::of({QStringLiteral("export"), document, QStringLiteral("-o"),
                               out(QStringLiteral("seite.htm"))});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Skipped existing files produce no message, and this document has no missing image.
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    EXPECT_EQ(TestFiles::read(out(script)), QByteArrayLiteral("eigene Fassung"));
    EXPECT_EQ(TestFiles::read(out(QStringLiteral("kreis.svg"))), QByteArrayLiteral("altes Bild"));
    EXPECT_EQ(TestFiles::read(out(QStringLiteral("dreieck.svg"))), pixel('b')); // missing ones are always written
    // An -o name ending in .htm is used as given and gets no .html appended.
    EXPECT_FALSE(QFileInfo::exists(out(QStringLiteral("seite.htm.html"))));

    // With --force, both files changed by hand are written again from the archive and the source
    // image.
    run = LumoRun::of({QStringLiteral("export"), QStringLiteral("--force"), document, QStringLiteral("-o"),
                       out(QStringLiteral("seite.htm"))});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(TestFiles::read(out(script)), archive.GetData(0));
    EXPECT_EQ(TestFiles::read(out(QStringLiteral("kreis.svg"))), pixel('a'));
}

TEST_F(QuizExport, EmbeddingPageWritesNoFrameworkFiles)
{
    // Include 1: the page embeds the framework, so no framework file may appear beside it.
    writeDocument(true, false);
    // Without -o the page goes beside the document under its name; an image
    // that lies there already is its own target and stays whole.
    const LumoRun run = LumoRun::of({QStringLiteral("export"), document, QStringLiteral("--force")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The page name comes from the document name with its extension replaced: "Test Quiz.lumoquiz"
    // gives "Test Quiz.html".
    EXPECT_EQ(TestFiles::read(root.filePath(QStringLiteral("doc/Test Quiz.html"))), expectedPage(false).toUtf8());
    EXPECT_EQ(TestFiles::read(root.filePath(QStringLiteral("doc/dreieck.svg"))), pixel('b'));
    // kreis.svg is copied out of doc/bilder into doc, beside the page.
    EXPECT_EQ(TestFiles::read(root.filePath(QStringLiteral("doc/kreis.svg"))), pixel('a'));
    for (int i = 0; i < archive.Count(); ++i)
        EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("doc/") + archive.GetKey(i))));
}

// A preview export prefixes each copied image name with "lumoquiz_prev". The page script refers to
// these prefixed names, and no framework files are written.
TEST_F(QuizExport, PreviewPageUsesThePreviewImageNames)
{
    writeDocument(false, false);
    const LumoRun run = LumoRun::of({QStringLiteral("export"), document, QStringLiteral("--preview"),
                                     QStringLiteral("-o"), out(QStringLiteral("vorschau.html"))});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray page = TestFiles::read(out(QStringLiteral("vorschau.html")));
    EXPECT_EQ(page, expectedPage(true).toUtf8());
    EXPECT_TRUE(page.contains("q.image=\"lumoquiz_prevkreis.svg\";"));
    EXPECT_EQ(TestFiles::read(out(QStringLiteral("lumoquiz_prevkreis.svg"))), pixel('a'));
    EXPECT_EQ(TestFiles::read(out(QStringLiteral("lumoquiz_prevdreieck.svg"))), pixel('b'));
    for (int i = 0; i < archive.Count(); ++i)
        EXPECT_FALSE(QFileInfo::exists(out(archive.GetKey(i))));
}

// A document straight from the schema has no head row. The export must still succeed and give the
// same page as the in-process code.
TEST_F(QuizExport, NewDocumentWithoutHeadRow)
{
    QuizDocuments::writeFromSql(document, QString());
    const LumoRun run = LumoRun::of({QStringLiteral("export"), document, QStringLiteral("-o"),
                                     out(QStringLiteral("neu.html"))});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString page = QString::fromUtf8(TestFiles::read(out(QStringLiteral("neu.html"))));
    EXPECT_EQ(page, expectedPage(false));
    // Without a head row the page still declares lang "de", uses CRLF line ends and leaves the
    // exercise GUID empty.
    EXPECT_TRUE(page.startsWith(QStringLiteral("<!doctype html>\r\n<html lang=\"de\">\r\n")));
    EXPECT_TRUE(page.contains(QStringLiteral("<input name=\"exerciseGUID\" type=\"hidden\" value=\"\">")));
    EXPECT_TRUE(page.contains(QStringLiteral("var q;lumo.mcq.moveFirst();}")));
}

TEST_F(QuizExport, UsageAndFileErrors)
{
    QuizDocuments::writeFromSql(document, QString());
    // A file with the quiz extension that is not SQLite at all.
    TestFiles::write(root.filePath(QStringLiteral("doc/kaputt.lumoquiz")), QByteArrayLiteral("kein SQLite"));
    const QString calcRenamed = root.filePath(QStringLiteral("doc/rechnen.lumoquiz"));
    {
        // A Calc document saved under the quiz extension, so the tool must reject it by its
        // content, not its name.
        cModel calc(DocumentKind::Calc);
        calc.CreateDB();
        calc.SaveFile(calcRenamed);
    }
    // Each case must end with status 2, a message on standard error and nothing on standard
    // output. The cases are: missing files, a broken file, the wrong document kind, options the
    // tool rejects, -o without a value, --force on script, two documents, and an output folder
    // that does not exist.
    const struct { QStringList arguments; int status; } cases[] = {
        {{QStringLiteral("export"), root.filePath(QStringLiteral("doc/fehlt.lumoquiz"))}, 2},
        {{QStringLiteral("script"), root.filePath(QStringLiteral("doc/fehlt.lumoquiz"))}, 2},
        {{QStringLiteral("export"), root.filePath(QStringLiteral("doc/kaputt.lumoquiz"))}, 2},
        {{QStringLiteral("script"), calcRenamed}, 2},
        {{QStringLiteral("export"), document, QStringLiteral("--variant"), QStringLiteral("1")}, 2},
        {{QStringLiteral("export"), document, QStringLiteral("-o")}, 2},
        {{QStringLiteral("script"), document, QStringLiteral("--force")}, 2},
        {{QStringLiteral("script"), document, document}, 2},
        {{QStringLiteral("export"), document, QStringLiteral("-o"), root.filePath(QStringLiteral("nicht/da/seite.html"))}, 2},
    };
    for (const auto &c : cases) {
        const LumoRun run = LumoRun::of(c.arguments);
        // The joined arguments in each failure message show which case failed.
        EXPECT_EQ(run.exitCode, c.status) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(run.err.isEmpty()) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.arguments.join(QLatin1Char(' ')).toStdString();
    }
}

}

} // namespace lumo
