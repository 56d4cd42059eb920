// The head row read alike for both programs: dates, the include flag, an
// empty head; and how stored values and paths are understood.
#include "document/HeadRecord.h"
#include "QuizDocuments.h"
#include "document/StoredValue.h"
#include "document/cModel.h"

#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

namespace lumo {

namespace {

// Each read creates a new document, numbered by documents, so no case sees the head row of an
// earlier one.
class HeadRecordTest : public ::testing::Test
{
protected:
    // A LumoQuiz document whose head row holds the given date and flag.
    PageHead read(const QVariant &date, const QVariant &includes, const PageHead &withoutRow = {})
    {
        const QString path = dir.filePath(QStringLiteral("kopf%1.lumoquiz").arg(++documents));
        // An empty SQL string leaves the document with no head row, as the empty-head test relies
        // on.
        QuizDocuments::writeFromSql(path, QString());
        // Only the date and the include flag vary between cases. The version is stored as the
        // integer 3 and read back as the string "3".
        QuizDocuments::execute(path,
                               QStringLiteral("INSERT INTO head (headGUID,headTitle,headIncludes,headContentLanguage,"
                                              "headVersion,headDate) VALUES (?,?,?,?,?,?)"),
                               {QStringLiteral("ID"), QStringLiteral("Titel"), includes, QStringLiteral("en"), 3, date});
        cModel model(DocumentKind::Quiz);
        model.OpenFile(path);
        return HeadRecord::Read(model, withoutRow);
    }

    QTemporaryDir dir;
    int documents = 0;
};

TEST_F(HeadRecordTest, DatesInTheShortForm)
{
    // ISO dates, with or without a time and with a space or T before it, are shown as dd.MM.yyyy;
    // other text is trimmed and kept, and a null value gives an empty date.
    const struct { QVariant stored; const char *shown; } cases[] = {
        {QStringLiteral("2024-03-01 10:20:30"), "01.03.2024"},
        {QStringLiteral("2024-03-01T10:20:30"), "01.03.2024"},
        {QStringLiteral("2024-03-01"), "01.03.2024"},
        {QStringLiteral("2024-03-01 10:20"), "01.03.2024"},
        {QStringLiteral(" 05.06.2013 "), "05.06.2013"},
        {QStringLiteral("irgendwann "), "irgendwann"},
        {QVariant(), ""},
    };
    for (const auto &c : cases) {
        const PageHead head = read(c.stored, 1);
        EXPECT_EQ(head.date, QString::fromUtf8(c.shown)) << c.stored.toString().toStdString();
        EXPECT_EQ(head.title, QStringLiteral("Titel"));
        EXPECT_EQ(head.id, QStringLiteral("ID"));
        EXPECT_EQ(head.version, QStringLiteral("3"));
        EXPECT_EQ(head.contentLanguage, QStringLiteral("en"));
    }
}

TEST_F(HeadRecordTest, AnyNonZeroIncludeFlagIsTrue)
{
    // Numbers count as true when non-zero, so -1 and 0.5 are true. The strings "0" and "false" are
    // false, "true" is true in any case, and other words such as "ja" are false.
    const struct { QVariant stored; bool ticked; } cases[] = {
        {1, true}, {-1, true}, {2, true}, {0.5, true}, {0, false}, {QStringLiteral("0"), false},
        {QStringLiteral("true"), true}, {QStringLiteral("TRUE"), true}, {QStringLiteral("false"), false},
        {QStringLiteral("ja"), false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(read(QString(), c.stored).includeScript, c.ticked) << c.stored.toString().toStdString();
        // IsTrue is checked on the same values that were stored, so the head's flag and the direct
        // call must agree.
        EXPECT_EQ(StoredValue::IsTrue(c.stored), c.ticked) << c.stored.toString().toStdString();
    }
    EXPECT_FALSE(StoredValue::IsTrue(QVariant()));
    EXPECT_TRUE(StoredValue::IsTrue(QVariant(true)));
}

TEST_F(HeadRecordTest, EmptyHeadGivesTheCallersDefaults)
{
    const QString path = dir.filePath(QStringLiteral("neu.lumoquiz"));
    QuizDocuments::writeFromSql(path, QString());
    cModel model(DocumentKind::Quiz);
    model.OpenFile(path);

    // With no head row, the plain read leaves the language empty but still ticks includeScript.
    const PageHead plain = HeadRecord::Read(model);
    EXPECT_TRUE(plain.contentLanguage.isEmpty());
    EXPECT_TRUE(plain.includeScript);
    // NewQuizDefaults adds the language de; the title, id, date and version stay empty.
    const PageHead quiz = HeadRecord::Read(model, HeadRecord::NewQuizDefaults());
    EXPECT_EQ(quiz.contentLanguage, QStringLiteral("de"));
    EXPECT_TRUE(quiz.includeScript);
    EXPECT_TRUE(quiz.title.isEmpty() && quiz.id.isEmpty() && quiz.date.isEmpty() && quiz.version.isEmpty());
}

TEST(StoredValueTest, PathsFromDocuments)
{
    const QString document = QStringLiteral("/home/lehrer/quiz/test.lumoquiz");
    // Stored paths may use backslashes. Relative ones resolve against the document's folder, a
    // leading double backslash becomes //, and FileName keeps only the last part.
    const struct { const char *stored; const char *local; const char *name; } cases[] = {
        {"bilder\\kreis.png", "/home/lehrer/quiz/bilder/kreis.png", "kreis.png"},
        {"kreis.png", "/home/lehrer/quiz/kreis.png", "kreis.png"},
        {"/srv/bilder/kreis.png", "/srv/bilder/kreis.png", "kreis.png"},
        {"\\\\server\\bilder\\kreis.png", "//server/bilder/kreis.png", "kreis.png"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(StoredValue::LocalPath(QString::fromUtf8(c.stored), document), QString::fromUtf8(c.local)) << c.stored;
        EXPECT_EQ(StoredValue::FileName(QString::fromUtf8(c.stored)), QString::fromUtf8(c.name)) << c.stored;
    }
    // An untitled document has no folder: a relative path stays relative.
    EXPECT_EQ(StoredValue::LocalPath(QStringLiteral("bilder\\kreis.png"), QString()), QStringLiteral("bilder/kreis.png"));
}

} // namespace

} // namespace lumo
