// Variants and questions as the store hands them out and takes them back:
// read in order or by GUID, written field by field, every untouched cell
// left as stored.
#include "document/QuestionRows.h"
#include "document/RowStore.h"
#include "document/VariantRows.h"
#include "document/cModel.h"

#include <gtest/gtest.h>

namespace lumo {

namespace {

// Runs a one-value query straight on the model's connection, so the tests can see what a table
// really holds instead of what the typed rows report back.
QVariant cell(cModel &model, const QString &sql)
{
    return model.Connection()->Scalar(sql);
}

// Builds a Calc document whose exercise rows are inserted B, A, C, out of number order, so that
// reading by number can be told apart from reading in insertion order.
void makeCalcDocument(cModel &model)
{
    model.CreateDB();
    // Empties the table so that it holds exactly the three rows below; the tests count them and
    // expect exactly their GUIDs.
    model.Connection()->Execute(QStringLiteral("DELETE FROM exercise"));
    // Stored the way other programs may have left them: a flag of 5, a
    // number as text, an empty text as NULL, line ends of every kind.
    model.Connection()->Execute(QStringLiteral(
        "INSERT INTO exercise (exerciseGUID,exerciseId,exerciseText,exerciseCode,exerciseImage,exerciseLB) VALUES "
        "('B',2,'zwei' || char(10) || 'Zeilen','$b = 2','bild\\b.png',5), "
        "('A',1,NULL,'$a = 1','',0), ('C','40000','drei',NULL,NULL,0)"));
}

// Builds a Quiz document with three body rows inserted Q2 first; the response count column holds
// 12, the text 'viele' and 2.7, and the first correctness column holds -1, 'true' and 0, so that
// each kind of stored value can be traced through reading.
void makeQuizDocument(cModel &model)
{
    model.CreateDB();
    model.Connection()->Execute(QStringLiteral(
        "INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyImage,bodyResponse1,bodyGuelty1,bodyResponse2,bodyGuelty2,"
        "bodyResponses) VALUES ('Q2',2,'Zwei?','b.png','ja',-1,'nein',0,12), ('Q1',1,'Eins?',NULL,'a','true',NULL,0,"
        "'viele'), ('Q3',3,'Drei?','','x',0,NULL,0,2.7)"));
}

TEST(VariantRows, AreReadInOrderOfTheirNumberWithEveryFieldAsStored)
{
    cModel model(DocumentKind::Calc);
    makeCalcDocument(model);
    const QList<Variant> variants = VariantRows::ReadAll(model);
    ASSERT_EQ(variants.size(), 3);
    // A's NULL text reads as a null string, B's flag of 5 reads as true, and C's number stored as
    // the text '40000' still reads as the number 40000 with its text form kept alongside.
    const struct { QString guid; double number; QString numberText, text, code, image; bool lineBreak; } expected[] = {
        {QStringLiteral("A"), 1, QStringLiteral("1"), QString(), QStringLiteral("$a = 1"), QString(), false},
        {QStringLiteral("B"), 2, QStringLiteral("2"), QStringLiteral("zwei\nZeilen"), QStringLiteral("$b = 2"),
         QStringLiteral("bild\\b.png"), true},
        {QStringLiteral("C"), 40000, QStringLiteral("40000"), QStringLiteral("drei"), QString(), QString(), false},
    };
    for (int i = 0; i < 3; ++i) {
        const Variant &v = variants.at(i);
        EXPECT_EQ(v.guid, expected[i].guid);
        EXPECT_EQ(v.number, expected[i].number) << i;
        EXPECT_EQ(v.numberText, expected[i].numberText) << i;
        EXPECT_EQ(v.text, expected[i].text) << i;
        EXPECT_EQ(v.code, expected[i].code) << i;
        EXPECT_EQ(v.image, expected[i].image) << i;
        EXPECT_EQ(v.lineBreak, expected[i].lineBreak) << i;
    }
    // GUIDs come in the same number order as ReadAll, not in insertion order B, A, C.
    EXPECT_EQ(VariantRows::Guids(model), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(VariantRows::Read(model, QStringLiteral("B"))->text, QStringLiteral("zwei\nZeilen"));
    EXPECT_FALSE(VariantRows::Read(model, QStringLiteral("X")).has_value());
    // This GUID holds SQL text; it finds no row, so it is only ever compared as a value, and the
    // OR 1=1 in it never matches every row.
    EXPECT_FALSE(VariantRows::Read(model, QStringLiteral("' OR 1=1 --")).has_value()) << "a GUID is never SQL text";
    // Images follow number order: entry 0 belongs to A, whose image is empty, and comes back as
    // "1"; entry 1 is B's stored path unchanged, backslash included.
    const QStringList images = VariantRows::Images(model);
    EXPECT_EQ(images.at(0), QStringLiteral("1"));
    EXPECT_EQ(images.at(1), QStringLiteral("bild\\b.png"));
}

TEST(VariantRows, UpdateWritesOnlyTheEditedFieldsAndSaysWhetherTheRowChanged)
{
    cModel model(DocumentKind::Calc);
    makeCalcDocument(model);
    // Text, code and image all change on the copy below, but only the text is marked, so the other
    // two must stay as stored.
    Variant b = *VariantRows::Read(model, QStringLiteral("B"));
    const QString where = QStringLiteral(" FROM exercise WHERE exerciseGUID='B'");

    b.text = QStringLiteral("neu");
    b.code = QStringLiteral("anders");
    b.image.clear();
    VariantEdits textOnly;
    textOnly.text = true;
    EXPECT_TRUE(VariantRows::Update(model, b, textOnly));
    EXPECT_EQ(cell(model, QStringLiteral("SELECT exerciseText") + where).toString(), QStringLiteral("neu"));
    EXPECT_EQ(cell(model, QStringLiteral("SELECT exerciseCode") + where).toString(), QStringLiteral("$b = 2"));
    EXPECT_EQ(cell(model, QStringLiteral("SELECT exerciseImage") + where).toString(), QStringLiteral("bild\\b.png"));
    // Only marked fields are written, so the unmarked flag keeps its stored 5 rather than being
    // turned into 1.
    EXPECT_EQ(cell(model, QStringLiteral("SELECT exerciseLB") + where).toInt(), 5) << "a flag of 5 stays 5";

    // Update compares against what is stored, so writing the value the row already holds returns
    // false.
    EXPECT_FALSE(VariantRows::Update(model, b, textOnly)) << "the same text again is no change";
    EXPECT_FALSE(VariantRows::Update(model, b, {})) << "nothing edited, nothing written";

    b.lineBreak = false;
    VariantEdits lineBreak;
    lineBreak.lineBreak = true;
    // Marking the flag writes it as 0; the read value true came from the stored 5.
    EXPECT_TRUE(VariantRows::Update(model, b, lineBreak));
    EXPECT_EQ(cell(model, QStringLiteral("SELECT exerciseLB") + where).toInt(), 0);

    // A GUID with no row: even with every field marked, Update returns false and inserts nothing,
    // so the table still counts 3 rows.
    Variant unknown;
    unknown.guid = QStringLiteral("X");
    EXPECT_FALSE(VariantRows::Update(model, unknown, VariantEdits::all()));
    EXPECT_EQ(cell(model, QStringLiteral("SELECT count(*) FROM exercise")).toInt(), 3);
}

TEST(QuestionRows, AreReadInOrderWithTheCountClampedForTheEditorAndWholeForThePage)
{
    cModel model(DocumentKind::Quiz);
    makeQuizDocument(model);
    const QList<Question> questions = QuestionRows::ReadAll(model);
    ASSERT_EQ(questions.size(), 3);
    // Q1's 'viele' is no number, so the editor count falls back to DefaultResponses while 0 is
    // kept as stored; Q2's 12 is clamped to ResponseSlots for the editor but stays 12 whole; Q3's
    // 2.7 becomes 3 in both. The first flag reads -1 and 'true' as true and 0 as false.
    const struct { QString guid; int shown; qint64 stored; bool firstCorrect; } expected[] = {
        {QStringLiteral("Q1"), Question::DefaultResponses, 0, true},
        {QStringLiteral("Q2"), Question::ResponseSlots, 12, true},
        {QStringLiteral("Q3"), 3, 3, false},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(questions.at(i).guid, expected[i].guid);
        EXPECT_EQ(questions.at(i).responseCount, expected[i].shown) << i;
        EXPECT_EQ(questions.at(i).storedResponseCount, expected[i].stored) << i;
        EXPECT_EQ(questions.at(i).correct[0], expected[i].firstCorrect) << i;
    }
    EXPECT_EQ(QuestionRows::Read(model, QStringLiteral("Q2"))->responses[1], QStringLiteral("nein"));
    EXPECT_FALSE(QuestionRows::Read(model, QStringLiteral("Q9")).has_value());
    // Entries follow number order: Q1's NULL image comes back as "1", and Q2's stored name comes
    // back unchanged.
    EXPECT_EQ(QuestionRows::Images(model).mid(0, 2), (QStringList{QStringLiteral("1"), QStringLiteral("b.png")}));
}

TEST(QuestionRows, UpdateWritesTheMarkedFieldsOnly)
{
    cModel model(DocumentKind::Quiz);
    makeQuizDocument(model);
    Question q2 = *QuestionRows::Read(model, QStringLiteral("Q2"));
    const QString where = QStringLiteral(" FROM body WHERE bodyGUID='Q2'");
    q2.responses[1] = QStringLiteral("NEIN");
    // Changed on the copy but not marked, so the stored -1 must survive the update.
    q2.correct[0] = false;
    QuestionEdits marks;
    marks.responses[1] = true;
    EXPECT_TRUE(QuestionRows::Update(model, q2, marks));
    EXPECT_EQ(cell(model, QStringLiteral("SELECT bodyResponse2") + where).toString(), QStringLiteral("NEIN"));
    EXPECT_EQ(cell(model, QStringLiteral("SELECT bodyGuelty1") + where).toInt(), -1) << "not marked, not written";
    // The editor's count for Q2 is clamped, but the stored 12 is not rewritten, because the count
    // is not marked.
    EXPECT_EQ(cell(model, QStringLiteral("SELECT bodyResponses") + where).toInt(), 12);
    EXPECT_FALSE(QuestionRows::Update(model, q2, marks)) << "the same text again is no change";
}

TEST(RowStore, WalksKeysInOrderAndAddsRemovesAndRestoresRows)
{
    cModel model(DocumentKind::Quiz);
    makeQuizDocument(model);
    const RowStore store(model, RowStore::Table::Body);
    // Keys come in number order, whatever order the rows were inserted in.
    EXPECT_EQ(store.Keys(), (QStringList{QStringLiteral("Q1"), QStringLiteral("Q2"), QStringLiteral("Q3")}));
    EXPECT_EQ(store.Number(QStringLiteral("Q3")), 3);
    // A key with no row gives the number 0 instead of failing.
    EXPECT_EQ(store.Number(QStringLiteral("Q9")), 0);

    // The new row is added at number 4, after the last one, and every other column takes the
    // table's default.
    store.InsertNew(QStringLiteral("Q4"), 4);
    EXPECT_EQ(store.Keys().last(), QStringLiteral("Q4"));
    const Question added = *QuestionRows::Read(model, QStringLiteral("Q4"));
    EXPECT_EQ(added.responseCount, Question::DefaultResponses) << "the other columns take their defaults";
    EXPECT_FALSE(added.correct[0]);

    // The snapshot must be taken before Remove; Restore later puts the row back from it alone.
    const RowSnapshot taken = store.Take(QStringLiteral("Q2"));
    EXPECT_EQ(store.KeyOf(taken), QStringLiteral("Q2"));
    // Taking a key with no row gives an empty snapshot.
    EXPECT_TRUE(store.Take(QStringLiteral("Q9")).isEmpty());
    // quote() yields each cell as an SQL literal, so -1 and '-1' differ; the comparison after
    // Restore checks type as well as value.
    const QString before = cell(model, QStringLiteral("SELECT quote(bodyGuelty1) || quote(bodyResponses) || "
                                                      "quote(bodyImage) FROM body WHERE bodyGUID='Q2'"))
                               .toString();
    store.Remove(QStringLiteral("Q2"));
    EXPECT_EQ(store.Keys(), (QStringList{QStringLiteral("Q1"), QStringLiteral("Q3"), QStringLiteral("Q4")}));
    store.Restore(taken);
    // Restore puts Q2 back at its place in number order, not at the end.
    EXPECT_EQ(store.Keys(), (QStringList{QStringLiteral("Q1"), QStringLiteral("Q2"), QStringLiteral("Q3"),
                                         QStringLiteral("Q4")}));
    EXPECT_EQ(cell(model, QStringLiteral("SELECT quote(bodyGuelty1) || quote(bodyResponses) || quote(bodyImage) FROM "
                                         "body WHERE bodyGUID='Q2'"))
                  .toString(),
              before)
        << "every cell comes back as it was stored";

    // The same RowStore code walks the exercise table of a Calc document by its GUIDs.
    cModel calc(DocumentKind::Calc);
    makeCalcDocument(calc);
    EXPECT_EQ(RowStore(calc, RowStore::Table::Exercise).Keys(),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

} // namespace

} // namespace lumo
