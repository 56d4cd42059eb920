// Page scripts, image lists and whole pages of LumoQuiz documents against
// golden files. Each case golden/<name>.sql fills a new document; the
// expected texts are golden/<name>.js (export script), <name>.preview.js and
// <name>.html (the page, made with a small archive of stand-in framework files).
#include "platform/LumoError.h"
#include "quiz/QuestionScript.h"
#include "QuizDocuments.h"
#include "quiz/QuizPage.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "framework/cAssembly.h"
#include "document/cModel.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {

namespace {

QString goldenDir()
{
    // The path is built from the source tree macro, so golden files are read from and compared
    // against the source checkout.
    return QStringLiteral(LUMO_TEST_SOURCE_DIR "tests/quiz/golden/");
}

// Stand-ins for the framework files, so that the page goldens show the frame
// and not the framework's current text.
const cAssembly &standInArchive()
{
    // Built once on first call and shared by all parameterised tests. The fixed short file
    // contents keep the page goldens independent of the real framework files.
    static cAssembly archive = [] {
        cAssembly a;
        a.IncludeFile(QStringLiteral("jquery-3.6.1.min.js"), QByteArrayLiteral("/*jquery*/"));
        a.IncludeFile(QStringLiteral("lumo-1.0.0.js"), QByteArrayLiteral("/*lumo*/"));
        a.IncludeFile(QStringLiteral("lumopluginde.js"), QByteArrayLiteral("/*de*/"));
        a.IncludeFile(QStringLiteral("lumopluginen.js"), QByteArrayLiteral("/*en*/"));
        a.IncludeFile(QStringLiteral("lumo-1.0.0.css"), QByteArrayLiteral("/*css: \xc3\xbc*/"));
        return a;
    }();
    return archive;
}

// Runs once per case name. SetUp writes golden/<name>.sql into a temporary document and opens it
// in the model, and each test compares one output with golden/<name> plus a suffix.
class QuizGolden : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        name = QString::fromLatin1(GetParam());
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(name + QStringLiteral(".lumoquiz"));
        QuizDocuments::writeFromSqlFile(path, goldenDir() + name + QStringLiteral(".sql"));
        // Opened only after writeFromSqlFile has saved the complete file.
        model.OpenFile(path);
    }

    QString golden(const QString &suffix) const { return goldenDir() + name + suffix; }

    QString name;
    QTemporaryDir dir;
    // Declared after dir, so it is destroyed first and lets go of its file before the temporary
    // folder is removed.
    cModel model{DocumentKind::Quiz};
};

TEST_P(QuizGolden, ExportScript)
{
    const QString script = QuestionScript::ToHtml(model);
    EXPECT_TRUE(TestFiles::matchesGolden(golden(QStringLiteral(".js")), script.toUtf8()));
    // Nothing of a text reaches the export script as a character that could
    // end or break its string literals.
    const QString body = script.section(QStringLiteral("\r\n"), 1, 1);
    for (const QChar c : body)
        EXPECT_TRUE(c.unicode() >= 0x20 && c.unicode() < 0x7F) << "character " << int(c.unicode());
    EXPECT_EQ(script.count(QStringLiteral("\r\n")), 2);
    // The clipboard form is the same script.
    EXPECT_EQ(QuizPage::CreateCode(model, cAssembly(), false, true), script);
}

TEST_P(QuizGolden, PreviewScript)
{
    const QString script = QuestionScript::ToHtml(model, true);
    EXPECT_TRUE(TestFiles::matchesGolden(golden(QStringLiteral(".preview.js")), script.toUtf8()));
    // The preview script also has exactly three lines. Any raw "\n" from a question text would
    // raise the count.
    EXPECT_EQ(script.count(QLatin1Char('\n')), 2) << "a line end of a text reached the script";
}

TEST_P(QuizGolden, Page)
{
    const QString page = QuizPage::CreateCode(model, standInArchive(), false, false);
    EXPECT_TRUE(TestFiles::matchesGolden(golden(QStringLiteral(".html")), page.toUtf8()));
    EXPECT_FALSE(page.contains(QLatin1String("//Aufgaben-Script")));
    // The page holds the export script after a tab and directly before the CRLF and the closing
    // script tag.
    EXPECT_TRUE(page.contains(QLatin1String("\t") + QuestionScript::ToHtml(model) + QLatin1String("\r\n</script>")));
}

// Each name needs golden/<name>.sql, .js, .preview.js and .html.
INSTANTIATE_TEST_SUITE_P(Cases, QuizGolden, ::testing::Values("several_questions", "one_question", "empty_document",
                                                                "picture_descriptions", "question_kinds"));

// Each test starts from an empty saved document. addQuestion changes the file, and open() reads
// the file into the model, so every addQuestion must come before open().
class QuizDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("quiz.lumoquiz"));
        QuizDocuments::writeFromSql(path, QString());
    }
    cModel &open()
    {
        model.OpenFile(path);
        return model;
    }
    // Only the given response slots are written. Response n, counting from 0, goes to
    // bodyResponse(n+1) and bodyGuelty(n+1). A missing flag is 0, from QList::value. The GUID is
    // "G<id>" and the question text is "Frage <id>".
    void addQuestion(int id, const QString &image, const QStringList &responses = {}, const QList<int> &flags = {})
    {
        QString columns = QStringLiteral("bodyGUID,bodyId,bodyQuestion,bodyImage");
        QString values = QStringLiteral("?,?,?,?");
        QVariantList parameters{QStringLiteral("G%1").arg(id), id, QStringLiteral("Frage %1").arg(id), image};
        for (int n = 0; n < responses.size(); ++n) {
            columns += QStringLiteral(",bodyResponse%1,bodyGuelty%1").arg(n + 1);
            values += QStringLiteral(",?,?");
            parameters << responses.at(n) << flags.value(n);
        }
        QuizDocuments::execute(path, QStringLiteral("INSERT INTO body (%1) VALUES (%2)").arg(columns, values), parameters);
    }

    QTemporaryDir dir;
    QString path;
    cModel model{DocumentKind::Quiz};
};

TEST_F(QuizDocument, ImageListOfAnEmptyDocument)
{
    const QStringList list = QuestionScript::ToImageList(open());
    // The list holds the image count as text, followed by 32 empty slots, even with no question.
    ASSERT_EQ(list.size(), 33);
    EXPECT_EQ(list.at(0), QStringLiteral("0"));
    for (int i = 1; i < list.size(); ++i)
        EXPECT_TRUE(list.at(i).isEmpty());
}

TEST_F(QuizDocument, ImageListKeepsStoredPathsInQuestionOrderAndGrows)
{
    // Ids in reverse insertion order; every third question without image.
    for (int id = 50; id >= 1; --id)
        addQuestion(id, id % 3 == 0 ? QString() : QStringLiteral("C:\\Bilder\\bild%1.png").arg(id));
    const QStringList list = QuestionScript::ToImageList(open());
    QStringList expected;
    for (int id = 1; id <= 50; ++id) {
        if (id % 3 != 0)
            expected << QStringLiteral("C:\\Bilder\\bild%1.png").arg(id);
    }
    ASSERT_EQ(expected.size(), 34);
    // 34 images overflow the first 32 slots. The list grows by another 32, to 1 + 64 = 65 entries.
    ASSERT_EQ(list.size(), 65); // 33, full at 32 images, then 32 more
    EXPECT_EQ(list.at(0), QStringLiteral("34"));
    // The images come ordered by question id, not by insertion order. Questions without an image
    // leave no gap.
    EXPECT_EQ(list.mid(1, 34), expected);
    for (int i = 35; i < list.size(); ++i)
        EXPECT_TRUE(list.at(i).isEmpty());
}

TEST_F(QuizDocument, ImageListFillsTheFirstBlockExactly)
{
    for (int id = 1; id <= 32; ++id)
        addQuestion(id, QStringLiteral("b%1.png").arg(id));
    const QStringList list = QuestionScript::ToImageList(open());
    // Exactly 32 images fill the first block without growing it.
    EXPECT_EQ(list.size(), 33);
    EXPECT_EQ(list.at(0), QStringLiteral("32"));
    EXPECT_EQ(list.at(32), QStringLiteral("b32.png"));
}

TEST_F(QuizDocument, WorkedTrialCode)
{
    addQuestion(1, QString(), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, {0, 1, 0});
    addQuestion(2, QString(), {QStringLiteral("a"), QStringLiteral("b")}, {1, 0});
    // Pins the trial code for this fixed pattern of ticked responses across two questions, so any
    // change in how ticks become the code shows here.
    EXPECT_TRUE(QuestionScript::ToHtml(open()).contains(QLatin1String("lumo.mcq.setTrial(\"282\");")));
}

TEST_F(QuizDocument, OneQuestionGivesItsPieceAlone)
{
    addQuestion(1, QString(), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")},
                {1, 0, 0, 1});
    // With a single question the code consists of that question's part only.
    EXPECT_TRUE(QuestionScript::ToHtml(open()).contains(QLatin1String("lumo.mcq.setTrial(\"11\");")));
}

TEST_F(QuizDocument, ErrorsCarryTheTagsOfTheQuestionEditor)
{
    // The store refuses a file without body table, so the table goes away
    // in memory only.
    cModel &m = open();
    // Only the open connection loses the table. The file on disk keeps it.
    m.Connection()->Execute(QStringLiteral("DROP TABLE body"));
    // Each call must throw a LumoError whose source holds the tag. For the whole page, the inner
    // ToHTML tag and CreateCode's own tag appear together, joined by CRLF.
    const struct { std::function<void()> call; const char *tag; } cases[] = {
        {[&] { QuestionScript::ToHtml(m); }, " ucQuestions.ToHTML."},
        {[&] { QuestionScript::ToImageList(m); }, " ucQuestions.ToImageList."},
        {[&] { QuizPage::CreateCode(m, standInArchive(), false, false); }, " ucQuestions.ToHTML.0\r\n Main.CreateCode.0"},
    };
    for (const auto &c : cases) {
        try {
            c.call();
            // A call that does not throw is recorded as a failure, and the loop goes on to the
            // next case.
            ADD_FAILURE() << "no error, expected " << c.tag;
        } catch (const LumoError &error) {
            EXPECT_TRUE(error.source().contains(QString::fromLatin1(c.tag))) << error.source().toStdString();
        }
    }
}

}

} // namespace lumo
