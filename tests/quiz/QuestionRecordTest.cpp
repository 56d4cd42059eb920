// The helpers on question values and the trial code pieces.
#include "platform/LumoError.h"
#include "quiz/QuestionNotes.h"
#include "quiz/QuestionRecord.h"
#include "document/QuestionRows.h"
#include "document/RowStore.h"
#include "quiz/QuestionScript.h"
#include "document/cModel.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace lumo {

namespace {

// Empty text reads as 0 and leading zeros are ignored, so length is no limit: thirty-one ones,
// with or without three zeros in front, give 2147483647, the largest qint32.
TEST(QuestionRecord, BinaryToDecimal)
{
    const struct { const char16_t *binary; qint32 value; } cases[] = {
        {u"", 0}, {u"0", 0}, {u"1", 1}, {u"10", 2}, {u"010", 2}, {u"1011", 11}, {u"1001", 9},
        {u"1111111111", 1023}, {u"0000000001", 1}, {u"1000000000", 512},
        {u"1111111111111111111111111111111", 2147483647}, {u"0001111111111111111111111111111111", 2147483647},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QuestionRecord::BinaryToDecimal(c.binary), c.value) << QString::fromUtf16(c.binary).toStdString();
}

// Any character other than 0 or 1, a leading space or a non-ASCII digit is InvalidArgument; a one
// followed by thirty-one zeros, 2147483648, is one past the qint32 range and is Overflow.
TEST(QuestionRecord, BinaryToDecimalRejectsWhatIsNoNumber)
{
    const struct { const char16_t *binary; qint32 number; } cases[] = {
        {u"10x1", LumoErrors::InvalidArgument}, {u" 1", LumoErrors::InvalidArgument},
        {u"\u0661", LumoErrors::InvalidArgument}, {u"10000000000000000000000000000000", LumoErrors::Overflow},
    };
    for (const auto &c : cases) {
        try {
            QuestionRecord::BinaryToDecimal(c.binary);
            // Reached only when nothing is thrown; an exception other than LumoError escapes the
            // catch and fails the test.
            ADD_FAILURE() << "no error for " << QString::fromUtf16(c.binary).toStdString();
        } catch (const LumoError &error) {
            EXPECT_EQ(error.number(), c.number);
            // The error's source must name the method, with a space before it and a dot after it.
            EXPECT_TRUE(error.source().contains(QLatin1String(" QuestionRecord.BinaryToDecimal.")));
        }
    }
}

// Slash and backslash both separate, even mixed in one path: the title is what follows the last
// separator and the folder keeps that separator; a trailing separator gives an empty title, and a
// path whose only separator is its first character gives an empty folder.
TEST(QuestionRecord, FileTitleAndPath)
{
    const struct { QString path, title, folder; } cases[] = {
        {QStringLiteral("C:\\Bilder\\foto.png"), QStringLiteral("foto.png"), QStringLiteral("C:\\Bilder\\")},
        {QStringLiteral("/home/lehrer/bilder/foto.png"), QStringLiteral("foto.png"), QStringLiteral("/home/lehrer/bilder/")},
        {QStringLiteral("C:/Bilder\\Kreis/kreis.svg"), QStringLiteral("kreis.svg"), QStringLiteral("C:/Bilder\\Kreis/")},
        {QStringLiteral("foto.png"), QStringLiteral("foto.png"), QString()},
        {QStringLiteral("\\foto.png"), QStringLiteral("foto.png"), QString()},
        {QStringLiteral("a\\foto.png"), QStringLiteral("foto.png"), QStringLiteral("a\\")},
        {QStringLiteral("C:\\Bilder\\"), QString(), QStringLiteral("C:\\Bilder\\")},
        {QString(), QString(), QString()},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(QuestionRecord::GetFileTitle(c.path), c.title) << c.path.toStdString();
        EXPECT_EQ(QuestionRecord::GetFilePath(c.path), c.folder) << c.path.toStdString();
    }
}

// The flags are read as a binary number and written in octal: 1001 is 9, written 11; 1011 is 11,
// written 13; ten ones are 1023, written 1777; no flags give 0.
TEST(QuestionScript, TrialPieceIsTheOctalValueOfTheFlags)
{
    const struct { const char *flags, *piece; } cases[] = {
        {"", "0"}, {"0", "0"}, {"000", "0"}, {"010", "2"}, {"10", "2"}, {"1001", "11"}, {"1011", "13"},
        {"1111111111", "1777"}, {"11111111", "377"}, {"1000", "10"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QuestionScript::TrialPiece(QString::fromLatin1(c.flags)), QString::fromLatin1(c.piece)) << c.flags;
}

// Preview sources get the lumoquiz_prev prefix; a double quote is backslash-escaped and < becomes
// \x3C for a script literal, percent and hash are percent-encoded, while spaces and non-ASCII
// letters pass through.
TEST(QuestionScript, ImageSourceIsThePicturesNameSafeInALiteral)
{
    const struct { QString name; bool preview; QString source; } cases[] = {
        {QStringLiteral("photo.png"), false, QStringLiteral("photo.png")},
        {QStringLiteral("photo.png"), true, QStringLiteral("lumoquiz_prevphoto.png")},
        {QStringLiteral("photo-2.png"), true, QStringLiteral("lumoquiz_prevphoto-2.png")},
        {QStringLiteral("Größe 1.jpg"), false, QStringLiteral("Größe 1.jpg")},
        {QStringLiteral("a\"b<c.png"), false, QStringLiteral("a\\\"b\\x3Cc.png")},
        {QStringLiteral("50%#1.png"), false, QStringLiteral("50%25%231.png")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QuestionScript::ImageSource(c.name, c.preview), c.source) << c.name.toStdString();
}

// Reading takes -1 and 'true' as ticked and an absent flag as not ticked; writing touches only the
// columns whose edit marks are set.
TEST(QuestionRecord, ReadAndWriteARowByItsEditMarks)
{
    cModel model(DocumentKind::Quiz);
    model.CreateDB();
    model.Connection()->Execute(QStringLiteral("INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyResponse2,bodyGuelty2,"
                                               "bodyGuelty3,bodyResponses) VALUES ('G',1,'F','zwei',-1,'true',12)"));
    auto body = model.GetRecordset(QStringLiteral("SELECT * FROM body ORDER BY bodyId"));
    QuestionRecord::Question question = QuestionRows::FromRow(*body);
    EXPECT_EQ(question.guid, QStringLiteral("G"));
    EXPECT_EQ(question.question, QStringLiteral("F"));
    EXPECT_TRUE(question.image.isEmpty());
    EXPECT_EQ(question.responses[1], QStringLiteral("zwei"));
    EXPECT_FALSE(question.correct[0]);
    EXPECT_TRUE(question.correct[1]);
    EXPECT_TRUE(question.correct[2]);
    // The stored count of 12 reads as 10.
    EXPECT_EQ(question.responseCount, 10);

    question.responses[0] = QStringLiteral("eins");
    question.responses[1] = QStringLiteral("ZWEI");
    question.correct[0] = true;
    // Only response 1 and its flag are marked, so response 2's new text and every other field must
    // stay as stored.
    QuestionRecord::EditMarks marks;
    marks.responses[0] = true;
    marks.flags[0] = true;
    QuestionRows::ToRow(*body, question, marks);
    // UpdateBatch sends the row to the connection, and the value helper reads through the
    // connection, where unsent changes would not show.
    body->UpdateBatch();
    // The table has a single row, so a query without a WHERE clause reads this question's column.
    auto value = [&](const char *column) {
        return model.Connection()->Scalar(QStringLiteral("SELECT %1 FROM body").arg(QLatin1String(column)));
    };
    EXPECT_EQ(value("bodyResponse1").toString(), QStringLiteral("eins"));
    EXPECT_EQ(value("bodyGuelty1").toInt(), 1);
    EXPECT_EQ(value("bodyResponse2").toString(), QStringLiteral("zwei")) << "not marked, not written";
    // The unmarked -1 is left as is, not rewritten as 1.
    EXPECT_EQ(value("bodyGuelty2").toInt(), -1);
    EXPECT_EQ(value("bodyResponses").toInt(), 12) << "a count beyond the editor's stays while not marked";
    EXPECT_TRUE(value("bodyImage").isNull()) << "not marked, not written";
    EXPECT_EQ(value("bodyQuestion").toString(), QStringLiteral("F"));

    // With every mark set, the count is written as 10, the image column gets a non-null value, and
    // each flag is stored as 1 or 0.
    QuestionRows::ToRow(*body, question, QuestionRecord::EditMarks::all());
    body->UpdateBatch();
    EXPECT_EQ(value("bodyResponses").toInt(), 10);
    EXPECT_FALSE(value("bodyImage").isNull());
    EXPECT_EQ(value("bodyResponse2").toString(), QStringLiteral("ZWEI"));
    EXPECT_EQ(value("bodyGuelty2").toInt(), 1);
    EXPECT_EQ(value("bodyGuelty3").toInt(), 1);
    EXPECT_EQ(value("bodyGuelty4").toInt(), 0);
}

// Every kind with its answers in the response columns, as the editor and
// the import write them.
QList<Question> everyKind()
{
    // right.value(i, true) ticks every response the list does not cover, so an empty list ticks
    // all accepted answers as the editor does.
    auto make = [](QuestionKind kind, const QString &text, const QStringList &responses, const QList<bool> &right) {
        Question q;
        q.kind = kind;
        q.question = text;
        for (int i = 0; i < responses.size(); ++i) {
            q.responses[i] = responses[i];
            q.correct[i] = right.value(i, true);
        }
        q.responseCount = q.storedResponseCount = int(responses.size());
        return q;
    };
    // Matching's "-> quakt" has no left item and is unticked, so the round trip must keep a false
    // flag among true ones.
    QList<Question> all{
        make(QuestionKind::MultipleChoice, "Welche sind gerade?", {"2", "3", "4"}, {true, false, true}),
        make(QuestionKind::TrueFalse, "Die Erde ist rund.", {"Wahr", "Falsch"}, {true, false}),
        make(QuestionKind::ShortAnswer, "Hauptstadt von Frankreich?", {"Paris", "paris"}, {}),
        make(QuestionKind::ShortAnswer, "Chemisches Zeichen von Natrium?", {"Na"}, {}),
        make(QuestionKind::Number, "Pi auf zwei Stellen?", {"3,14 ± 0,01", "3,1416"}, {}),
        make(QuestionKind::Matching, "Wer macht was?", {"Hund -> bellt", "Katze -> miaut", "-> quakt"},
             {true, true, false}),
    };
    // Index 3 is the Na question; its case sensitivity shows in its stored kind, 258, where the
    // other short answer stores 2.
    all[3].caseSensitive = true;
    return all;
}

TEST(QuestionRecord, EveryKindRoundTripsThroughTheStoreAndAFile)
{
    // The folder is named after the process id so that separate runs do not share the file; it is
    // removed at the end.
    const QString folder = QDir::temp().filePath(QStringLiteral("lumo-kinds-%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(QStringLiteral("arten.lumoquiz"));
    cModel model(DocumentKind::Quiz);
    model.CreateDB();
    const QList<Question> written = everyKind();
    QuestionRows::Append(model, written);
    model.SaveFile(file);
    cModel again(DocumentKind::Quiz);
    again.OpenFile(file);
    // A freshly saved quiz must open writable.
    EXPECT_TRUE(again.ReadOnlyReason().isEmpty());
    const QList<Question> read = QuestionRows::ReadAll(again);
    ASSERT_EQ(read.size(), written.size());
    for (int i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].kind, written[i].kind) << i;
        EXPECT_EQ(read[i].caseSensitive, written[i].caseSensitive) << i;
        // The stored kind read back must equal KindValue of the written question, which also
        // carries case sensitivity.
        EXPECT_EQ(read[i].storedKind, written[i].KindValue()) << i;
        EXPECT_EQ(read[i].question, written[i].question) << i;
        EXPECT_EQ(read[i].responses, written[i].responses) << i;
        EXPECT_EQ(read[i].correct, written[i].correct) << i;
        EXPECT_EQ(read[i].responseCount, written[i].responseCount) << i;
    }
    // Kinds in bodyId order; the single 258 belongs to the case-sensitive short answer.
    EXPECT_EQ(again.Connection()->Scalar(QStringLiteral("SELECT group_concat(bodyKind) FROM body")).toString(),
              QStringLiteral("0,1,2,258,3,4"));

    // A changed kind is written only when it is marked, and only when it differs.
    auto body = again.GetRecordset(QStringLiteral("SELECT * FROM body WHERE bodyId=1"));
    // The first question, multiple choice, changed to Number in memory; nothing here calls
    // UpdateBatch or saves, so the file keeps its kinds.
    body->MoveFirst();
    Question changed = QuestionRows::FromRow(*body);
    changed.kind = QuestionKind::Number;
    // Without a mark, the differing kind is not written and the row stays unchanged.
    QuestionRows::ToRow(*body, changed, {});
    EXPECT_FALSE(body->HasPendingChanges());
    QuestionRecord::EditMarks kind;
    kind.kind = true;
    // Marked but equal kind: still no pending change.
    QuestionRows::ToRow(*body, QuestionRows::FromRow(*body), kind);
    EXPECT_FALSE(body->HasPendingChanges());
    QuestionRows::ToRow(*body, changed, kind);
    EXPECT_TRUE(body->HasPendingChanges());
    QDir(folder).removeRecursively();
}

TEST(QuestionRecord, DuplicateAndUndoOfADeleteKeepTheKind)
{
    cModel model(DocumentKind::Quiz);
    model.CreateDB();
    QuestionRows::Append(model, everyKind());
    RowStore store(model, RowStore::Table::Body);
    // Keys list the rows in the order Append wrote them here, so index 3 is the case-sensitive
    // short answer, and its copy must keep 258.
    const QString copy = store.Duplicate(store.Keys().at(3));
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(QuestionRows::Read(model, copy)->KindValue(), 258);
    // Take captures the row before Remove deletes it; Restore then brings back the same key with
    // its kind and responses.
    const RowSnapshot row = store.Take(copy);
    store.Remove(copy);
    EXPECT_FALSE(QuestionRows::Read(model, copy).has_value());
    store.Restore(row);
    const auto back = QuestionRows::Read(model, copy);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->KindValue(), 258);
    EXPECT_EQ(back->responses[0], QStringLiteral("Na"));
}

// A recordset without the kind column reads as multiple choice; writing a marked multiple choice
// succeeds, while a marked other kind has no column to go to and throws LumoError.
TEST(QuestionRecord, AKindNeedsItsColumnButMultipleChoiceDoesNot)
{
    cModel model(DocumentKind::Quiz);
    model.CreateDB();
    model.Connection()->Execute(QStringLiteral("INSERT INTO body (bodyGUID,bodyId) VALUES ('G',1)"));
    QStringList columns{QStringLiteral("bodyGUID"), QStringLiteral("bodyQuestion"), QStringLiteral("bodyImage"),
                        QStringLiteral("bodyResponses")};
    for (int slot = 0; slot < QuestionRecord::ResponseSlots; ++slot)
        columns << QuestionRecord::ResponseColumn(slot) << QuestionRecord::FlagColumn(slot);
    // Selects only the key, question, image, count and each slot's response and flag columns.
    auto older = model.GetRecordset(QStringLiteral("SELECT ") + columns.join(u',') + QStringLiteral(" FROM body"));
    older->MoveFirst();
    Question question = QuestionRows::FromRow(*older);
    EXPECT_EQ(question.kind, QuestionKind::MultipleChoice);
    QuestionRecord::EditMarks kind;
    kind.kind = true;
    QuestionRows::ToRow(*older, question, kind);
    question.kind = QuestionKind::TrueFalse;
    EXPECT_THROW(QuestionRows::ToRow(*older, question, kind), LumoError);
}

TEST(QuestionRecord, ImageAltIsReadAndWrittenWhereTheColumnIsAndOnlyWhenItDiffers)
{
    cModel model(DocumentKind::Quiz);
    model.CreateDB();
    model.Connection()->Execute(QStringLiteral("INSERT INTO body (bodyGUID,bodyId) VALUES ('G',1)"));
    auto body = model.GetRecordset(QStringLiteral("SELECT * FROM body"));
    QuestionRecord::Question question = QuestionRows::FromRow(*body);
    EXPECT_TRUE(question.imageAlt.isEmpty());
    QuestionRecord::EditMarks alt;
    alt.imageAlt = true;
    QuestionRows::ToRow(*body, question, alt);
    // An empty description equals the NULL column, so even when marked nothing is written.
    EXPECT_TRUE(body->Value(QStringLiteral("bodyImageAlt")).isNull()) << "an empty description is no change";
    question.imageAlt = QStringLiteral("Ein blauer Kreis");
    QuestionRows::ToRow(*body, question, {});
    EXPECT_TRUE(body->Value(QStringLiteral("bodyImageAlt")).isNull()) << "not marked, not written";
    QuestionRows::ToRow(*body, question, alt);
    // Marked and differing, the description reaches the row and, after UpdateBatch, the table.
    body->UpdateBatch();
    EXPECT_EQ(model.Connection()->Scalar(QStringLiteral("SELECT bodyImageAlt FROM body")).toString(),
              QStringLiteral("Ein blauer Kreis"));

    // A row read without the column has no description.
    QStringList columns{QStringLiteral("bodyGUID"), QStringLiteral("bodyQuestion"), QStringLiteral("bodyImage"),
                        QStringLiteral("bodyResponses")};
    for (int slot = 0; slot < QuestionRecord::ResponseSlots; ++slot)
        columns << QuestionRecord::ResponseColumn(slot) << QuestionRecord::FlagColumn(slot);
    auto older = model.GetRecordset(QStringLiteral("SELECT ") + columns.join(u',') + QStringLiteral(" FROM body"));
    // Without the column, the description reads empty; writing an empty marked one or a non-empty
    // unmarked one succeeds, and only a marked non-empty one throws.
    EXPECT_TRUE(QuestionRows::FromRow(*older).imageAlt.isEmpty());
    QuestionRows::ToRow(*older, QuestionRows::FromRow(*older), alt);
    question.imageAlt = QStringLiteral("ohne Spalte");
    QuestionRows::ToRow(*older, question, {});
    EXPECT_THROW(QuestionRows::ToRow(*older, question, alt), LumoError);
}

// ShownText turns CRLF and a lone CR into LF; StoredText turns LF and a lone CR into CRLF and
// leaves existing CRLF single, so text stored again is unchanged.
TEST(QuestionRecord, QuestionTextIsShownWithLineFeedsAndStoredWithCrLf)
{
    const struct { QString stored, shown, storedAgain; } cases[] = {
        {QStringLiteral("eins"), QStringLiteral("eins"), QStringLiteral("eins")},
        {QStringLiteral("a\r\nb\r\n"), QStringLiteral("a\nb\n"), QStringLiteral("a\r\nb\r\n")},
        {QStringLiteral("a\nb\rc"), QStringLiteral("a\nb\nc"), QStringLiteral("a\r\nb\r\nc")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(QuestionRecord::ShownText(c.stored), c.shown);
        EXPECT_EQ(QuestionRecord::StoredText(c.shown), c.storedAgain);
        EXPECT_EQ(QuestionRecord::StoredText(c.stored), c.storedAgain);
    }
}

// An empty document has no notes; rows are numbered by their place in bodyId order, not by id or
// insertion, so C with id 7 is "Frage 3". A is sound, B has no tick, and C's NULL second response
// before a filled third is a gap.
TEST(QuestionNotes, TheDocumentsListNamesEachQuestionConcerned)
{
    cModel model(DocumentKind::Quiz);
    model.CreateDB();
    EXPECT_TRUE(QuestionNotes::ForDocument(model).isEmpty());
    model.Connection()->Execute(QStringLiteral(
        "INSERT INTO body (bodyGUID,bodyId,bodyResponse1,bodyGuelty1,bodyResponse3) VALUES "
        "('C',7,'ja',1,'auch'), ('A',1,'ja',1,NULL), ('B',2,'nein',0,NULL)"));
    EXPECT_EQ(QuestionNotes::ForDocument(model),
              (QStringList{QStringLiteral("Frage 2: Keine Antwort ist als richtig markiert."),
                           QStringLiteral("Frage 3: Antwort 2 ist leer: die Antworten danach erscheinen nicht auf "
                                          "der Seite.")}));
}

// Columns are named 1-based from the 0-based slot, so slot 9 is bodyGuelty10.
TEST(QuestionRecord, ColumnsAndCaptions)
{
    EXPECT_EQ(QuestionRecord::ResponseColumn(0), QStringLiteral("bodyResponse1"));
    EXPECT_EQ(QuestionRecord::FlagColumn(9), QStringLiteral("bodyGuelty10"));
    EXPECT_EQ(QuestionRecord::PositionCaption(2, 5), QStringLiteral("Frage 2 von 5"));
    EXPECT_EQ(QuestionRecord::EmptyCaption(), QStringLiteral("Fügen Sie einen neue Frage ein (+)"));
}

// A relative path has its backslashes turned into slashes and is joined to the folder without
// doubling a trailing slash; surrounding spaces are trimmed, an absolute path is kept, an empty
// folder leaves the path unchanged, and a blank path gives an empty result.
TEST(QuestionRecord, PictureFileIsReadLikeAStoredPath)
{
    const struct { QString path, folder, file; } cases[] = {
        {QStringLiteral("/srv/bilder/a.png"), QStringLiteral("/home/l"), QStringLiteral("/srv/bilder/a.png")},
        {QStringLiteral("bilder\\a.png"), QStringLiteral("/home/l"), QStringLiteral("/home/l/bilder/a.png")},
        {QStringLiteral(" a.png  "), QStringLiteral("/home/l/"), QStringLiteral("/home/l/a.png")},
        {QStringLiteral("a.png"), QString(), QStringLiteral("a.png")},
        {QStringLiteral("  "), QStringLiteral("/home/l"), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QuestionRecord::PictureFile(c.path, c.folder), c.file) << c.path.toStdString();
}

}

} // namespace lumo
