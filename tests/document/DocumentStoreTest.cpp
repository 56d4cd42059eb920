/*
 * Tests for cModel, which keeps Calc and Quiz documents in SQLite. They cover creating a new
 * document, saving and reopening it, adding columns that older files lack, and refusing files that
 * are not documents or use unknown question kinds. They also check that failed saves and
 * half-written files leave the old data alone. RawDb opens files through the sqlite3 C API, apart
 * from the store, to check what really reached the disk. The model-side rows helper reads through
 * the model's recordsets and joins cells with "|" in the same way, so results from both sides
 * compare directly. The CREATE statements are spelled out in full because sqlite_master keeps
 * their exact text, and the tests compare that text.
 */
#include "platform/LumoError.h"
#include "SmallDisk.h"
#include "document/cModel.h"
#include "platform/modRC5.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

namespace lumo {

namespace {

// The statements a new document is made of, written out in full.
const QString CalcHead = QStringLiteral(
    "CREATE TABLE head (headGUID TEXT(36) PRIMARY KEY NOT NULL, headTitle TEXT(255), headDescription TEXT(255), "
    "headPageTopic TEXT(255), headAudience TEXT(255), headPageType TEXT(255), headAuthor TEXT(255), "
    "headCopyright TEXT(255), headContentLanguage TEXT(255), headIncludes BOOLEAN NOT NULL DEFAULT TRUE, "
    "headVersion INTEGER NOT NULL DEFAULT 1, headDate DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP)");
// The schema text is compared character for character, so the spacing here, including
// "0,exerciseText", has to match what the store writes.
const QString CalcExercise = QStringLiteral(
    "CREATE TABLE exercise (exerciseGUID TEXT(36) PRIMARY KEY NOT NULL, exerciseId INTEGER NOT NULL DEFAULT "
    "0,exerciseText TEXT, exerciseCode TEXT, exerciseImage TEXT(255), exerciseLB INTEGER NOT NULL DEFAULT 0)");
// The column order differs from CalcHead (headIncludes comes before headContentLanguage), and
// headVersion and headDate have no defaults here.
const QString QuizHead = QStringLiteral(
    "CREATE TABLE head (headGUID TEXT(36) PRIMARY KEY NOT NULL, headTitle TEXT(255), headDescription TEXT(255), "
    "headPageTopic TEXT(255), headAudience TEXT(255), headPageType TEXT(255), headAuthor TEXT(255), "
    "headCopyright TEXT(255), headIncludes BOOLEAN NOT NULL DEFAULT TRUE, headContentLanguage TEXT(255), "
    "headVersion INTEGER, headDate DATE)");
// Ten response and flag pairs follow each other. The double spaces are part of the stored text.
const QString QuizBody = QStringLiteral(
    "CREATE TABLE body (bodyGUID TEXT(36) PRIMARY KEY NOT NULL, bodyId INTEGER NOT NULL DEFAULT 0, "
    "bodyQuestion TEXT(512), bodyImage TEXT(512), "
    "bodyResponse1 TEXT(512),  bodyGuelty1 BOOLEAN NOT NULL DEFAULT FALSE, "
    "bodyResponse2 TEXT(512),  bodyGuelty2 BOOLEAN NOT NULL DEFAULT FALSE, "
    "bodyResponse3 TEXT(512),  bodyGuelty3 BOOLEAN NOT NULL DEFAULT FALSE, "
    "bodyResponse4 TEXT(512),  bodyGuelty4 BOOLEAN NOT NULL DEFAULT FALSE, "
    "bodyResponse5 TEXT(512),  bodyGuelty5 BOOLEAN NOT NULL DEFAULT FALSE, "
    "bodyResponse6 TEXT(512),  bodyGuelty6 BOOLEAN NOT NULL DEFAULT FALSE, "
    "bodyResponse7 TEXT(512),  bodyGuelty7 BOOLEAN NOT NULL DEFAULT FALSE, "
    "bodyResponse8 TEXT(512),  bodyGuelty8 BOOLEAN NOT NULL DEFAULT FALSE, "
    "bodyResponse9 TEXT(512),  bodyGuelty9 BOOLEAN NOT NULL DEFAULT FALSE, "
    "bodyResponse10 TEXT(512), bodyGuelty10 BOOLEAN NOT NULL DEFAULT FALSE, "
    "bodyResponses INTEGER NOT NULL DEFAULT 4, bodyImageAlt TEXT(512), bodyKind INTEGER NOT NULL DEFAULT 0)");
// The body table as older versions of the program made it: without the
// picture's description and the kind, and with the description only.
const QString OldQuizBody = QString(QuizBody).replace(
    QStringLiteral(", bodyImageAlt TEXT(512), bodyKind INTEGER NOT NULL DEFAULT 0)"), QStringLiteral(")"));
// This has the image description but no bodyKind. QString::replace leaves the text unchanged when
// the tail does not match, so any edit to QuizBody's ending must keep this pattern in step.
const QString AltQuizBody = QString(QuizBody).replace(QStringLiteral(", bodyKind INTEGER NOT NULL DEFAULT 0)"),
                                                      QStringLiteral(")"));

// Direct SQLite access to files, independent of the store under test.
class RawDb
{
public:
    explicit RawDb(const QString &path)
    {
        // The CREATE flag makes a missing file into a new empty database, which is how the tests
        // build their input files. The return code is not checked; failures show up later in exec
        // or rows.
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr);
    }
    // Tests open RawDb in inner blocks, so the handle is closed before cModel opens the same file.
    ~RawDb() { sqlite3_close(m_db); }
    void exec(const char *sql)
    {
        char *message = nullptr;
        // A failing statement adds a non-fatal test failure with SQLite's message, and the test
        // goes on.
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (message ? message : "");
            sqlite3_free(message);
        }
    }
    // All rows of a query, each as its column texts joined by "|".
    QStringList rows(const char *sql)
    {
        QStringList result;
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(m_db);
            return result;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList columns;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, i));
                // A NULL cell prints as the word NULL, so a row ('G', NULL, 0) reads as
                // "G|NULL|0". A NULL cell and the text 'NULL' therefore look the same.
                columns << (text ? QString::fromUtf8(text) : QStringLiteral("NULL"));
            }
            result << columns.join(QLatin1Char('|'));
        }
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3 *m_db = nullptr;
};

// All rows of a query on the model's document, joined as RawDb does.
QStringList rows(cModel &model, const QString &sql)
{
    QStringList result;
    // The true argument asks for a read-only recordset, as the recordset test further down shows.
    auto rs = model.GetRecordset(sql, true);
    // With no records, the function returns before MoveFirst is called.
    if (rs->RecordCount() == 0)
        return result;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        QStringList columns;
        for (int i = 0; i < rs->FieldCount(); ++i) {
            const QVariant value = rs->ValueAt(i);
            // A null value prints as NULL, matching RawDb::rows, so results from the model and
            // from the file compare directly.
            columns << (value.isNull() ? QStringLiteral("NULL") : value.toString());
        }
        result << columns.join(QLatin1Char('|'));
    }
    return result;
}

QStringList schema(cModel &model)
{
    // rowid order is the order in which the tables were created: head first, then exercise or
    // body.
    return rows(model, QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' ORDER BY rowid"));
}

QString headGuid(cModel &model)
{
    return model.Connection()->Scalar(QStringLiteral("SELECT headGUID FROM head")).toString();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing file reads as an empty array. The tests use these bytes to check that a file
    // stayed unchanged.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Name and description of a thrown LumoError; fails the test when nothing was thrown.
template<typename F>
LumoError errorOf(F &&f)
{
    try {
        f();
    } catch (const LumoError &e) {
        return e;
    }
    ADD_FAILURE() << "no error was thrown";
    return LumoError(0, QString());
}

class DocumentStore : public ::testing::Test
{
protected:
    // Each test gets its own folder, which is removed when the fixture ends.
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
    // Hidden and system entries are listed too, so a journal or temporary file left behind by a
    // save would show up in the tests' comparisons.
    QStringList filesInDir() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
};

TEST_F(DocumentStore, NewCalcDocumentHasTheSchemaAndFirstRows)
{
    cModel model(DocumentKind::Calc);
    EXPECT_FALSE(model.IsOpen());
    model.CreateDB();
    EXPECT_TRUE(model.IsOpen());
    EXPECT_EQ(schema(model), (QStringList{CalcHead, CalcExercise}));
    EXPECT_EQ(cModel::CalcHeadTableSql(), CalcHead);
    EXPECT_EQ(cModel::CalcExerciseTableSql(), CalcExercise);

    const QString guid = headGuid(model);
    // An uppercase identifier in 8-4-4-4-12 form is 36 characters long, matching TEXT(36) and
    // MaxLengthGuid.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(guid)
                    .hasMatch())
        << guid.toStdString();
    // The eight text columns come back empty, headIncludes and headVersion come back as 1, and the
    // date is stored as text. That gives the guid followed by eleven "|" separators.
    EXPECT_EQ(rows(model, QStringLiteral("SELECT headGUID, headTitle, headDescription, headPageTopic, headAudience, "
                                         "headPageType, headAuthor, headCopyright, headContentLanguage, "
                                         "headIncludes, headVersion, typeof(headDate) FROM head")),
              QStringList{guid + QStringLiteral("|||||||||1|1|text")});
    const QString date = model.Connection()->Scalar(QStringLiteral("SELECT headDate FROM head")).toString();
    EXPECT_TRUE(QDateTime::fromString(date, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid()) << date.toStdString();
    // The first exercise row uses the head's GUID as its own, has exerciseId 0 and empty fields,
    // and exerciseLB 0.
    EXPECT_EQ(rows(model, QStringLiteral("SELECT * FROM exercise ORDER BY exerciseId")),
              QStringList{guid + QStringLiteral("|0||||0")});

    // Each CreateDB starts a new document with a new identifier.
    model.CreateDB();
    EXPECT_NE(headGuid(model), guid);
    // A second CreateDB replaces the document instead of adding to it, so there is still exactly
    // one exercise row.
    EXPECT_EQ(rows(model, QStringLiteral("SELECT count(*) FROM exercise")), QStringList{"1"});
}

TEST_F(DocumentStore, NewQuizDocumentHasTheSchemaAndNoRows)
{
    cModel model(DocumentKind::Quiz);
    model.CreateDB();
    EXPECT_EQ(schema(model), (QStringList{QuizHead, QuizBody}));
    EXPECT_EQ(cModel::QuizHeadTableSql(), QuizHead);
    EXPECT_EQ(cModel::QuizBodyTableSql(), QuizBody);
    // Unlike a new Calc document, a new Quiz document has no head row.
    EXPECT_EQ(rows(model, QStringLiteral("SELECT count(*) FROM head")), QStringList{"0"});
    EXPECT_EQ(rows(model, QStringLiteral("SELECT count(*) FROM body")), QStringList{"0"});
}

TEST_F(DocumentStore, LengthConstants)
{
    // These lengths match the TEXT sizes declared in the schema statements above.
    EXPECT_EQ(cModel::MaxLengthGuid, 36);
    EXPECT_EQ(cModel::MaxLengthMetadata, 255);
    EXPECT_EQ(cModel::MaxLengthQuestion, 512);
    EXPECT_EQ(cModel::MaxLengthResponse, 512);
}

TEST_F(DocumentStore, SaveAndOpenRoundTrip)
{
    for (DocumentKind program : {DocumentKind::Calc, DocumentKind::Quiz}) {
        cModel model(program);
        model.CreateDB();
        if (program == DocumentKind::Calc) {
            auto rs = model.GetRecordset(QStringLiteral("SELECT * FROM exercise ORDER BY exerciseId"));
            rs->MoveFirst();
            rs->SetValue(QStringLiteral("exerciseText"), QStringLiteral("Größe: [a] ∑\r\nZeile 2"));
            rs->SetValue(QStringLiteral("exerciseLB"), 1);
            // AddNew starts a second row after the edited first one, and UpdateBatch then writes
            // both changes.
            rs->AddNew();
            rs->SetValue(QStringLiteral("exerciseGUID"), QStringLiteral("11111111-2222-3333-4444-555555555555"));
            rs->SetValue(QStringLiteral("exerciseId"), 1);
            rs->UpdateBatch();
        } else {
            model.Connection()->Execute(QStringLiteral("INSERT INTO head (headGUID, headTitle) VALUES (?, ?)"),
                                        {QStringLiteral("AAAAAAAA-2222-3333-4444-555555555555"), QStringLiteral("Quiz ä")});
            model.Connection()->Execute(QStringLiteral("INSERT INTO body (bodyGUID, bodyQuestion, bodyGuelty2) "
                                                       "VALUES ('B', 'Frage?', 1)"));
        }
        const QString query = program == DocumentKind::Calc
            ? QStringLiteral("SELECT * FROM exercise ORDER BY exerciseId")
            : QStringLiteral("SELECT * FROM body ORDER BY bodyId");
        // The content is captured before saving, so any change made during the save would show up
        // in the comparison after reopening.
        const QStringList content = rows(model, QStringLiteral("SELECT * FROM head")) + rows(model, query);
        const QStringList tables = schema(model);

        const QString file = path(program == DocumentKind::Calc ? "doc.lumocalc" : "doc.lumoquiz");
        model.SaveFile(file);
        // After saving, only the document remains in the folder, with no temporary or journal
        // file.
        EXPECT_EQ(filesInDir(), QStringList{QFileInfo(file).fileName()});
        // The file is a plain SQLite database with the same rows.
        EXPECT_EQ(RawDb(file).rows("SELECT sql FROM sqlite_master WHERE type='table' ORDER BY rowid"), tables);

        cModel other(program);
        // other already holds a new document, so OpenFile has to replace an open document, not
        // just fill an empty model.
        other.CreateDB();
        other.OpenFile(file);
        EXPECT_EQ(schema(other), tables);
        EXPECT_EQ(rows(other, QStringLiteral("SELECT * FROM head")) + rows(other, query), content);
        // The file is not held open: it can be replaced while the document is open.
        EXPECT_TRUE(QFile::remove(file));
        // The body or exercise query still returns as many rows as were saved: the whole content
        // minus the head rows.
        EXPECT_EQ(rows(other, query).size(), content.size() - rows(other, QStringLiteral("SELECT * FROM head")).size());
    }
}

TEST_F(DocumentStore, SavingOverTheOpenedFileReplacesItAndSavingElsewhereLeavesIt)
{
    cModel model(DocumentKind::Calc);
    model.CreateDB();
    model.SaveFile(path("a.lumocalc"));
    model.OpenFile(path("a.lumocalc"));
    model.Connection()->Execute(QStringLiteral("UPDATE head SET headTitle='neu'"));

    const QByteArray before = readFile(path("a.lumocalc"));
    // Saving under a new name leaves the previously opened file byte for byte as it was.
    model.SaveFile(path("b.lumocalc"));
    EXPECT_EQ(readFile(path("a.lumocalc")), before);
    EXPECT_EQ(RawDb(path("b.lumocalc")).rows("SELECT headTitle FROM head"), QStringList{"neu"});

    // Saving over the opened file replaces it with the edited title, and both files remain in the
    // folder.
    model.SaveFile(path("a.lumocalc"));
    EXPECT_EQ(RawDb(path("a.lumocalc")).rows("SELECT headTitle FROM head"), QStringList{"neu"});
    EXPECT_EQ(filesInDir(), (QStringList{"a.lumocalc", "b.lumocalc"}));
}

TEST_F(DocumentStore, OpeningAnOldCalcDocumentAddsTheLineBreakColumn)
{
    const QString file = path("alt.lumocalc");
    {
        RawDb db(file);
        db.exec(CalcHead.toUtf8().constData());
        db.exec("INSERT INTO head (headGUID) VALUES ('G')");
        db.exec("CREATE TABLE exercise (exerciseGUID TEXT(36) PRIMARY KEY NOT NULL, exerciseId INTEGER NOT NULL "
                "DEFAULT 0,exerciseText TEXT, exerciseCode TEXT, exerciseImage TEXT(255))");
        db.exec("INSERT INTO exercise (exerciseGUID, exerciseId, exerciseText) VALUES ('G', 0, 'eins'), ('H', 1, 'zwei')");
    }
    cModel model(DocumentKind::Calc);
    model.OpenFile(file);
    // The rows of the old file come back with exerciseLB as 0.
    EXPECT_EQ(rows(model, QStringLiteral("SELECT exerciseGUID, exerciseText, exerciseLB FROM exercise ORDER BY exerciseId")),
              (QStringList{"G|eins|0", "H|zwei|0"}));
    // The added column reads as in a new document's table.
    EXPECT_EQ(schema(model), (QStringList{CalcHead, CalcExercise}));
    // The file itself changes only when the document is saved.
    EXPECT_EQ(RawDb(file).rows("SELECT count(*) FROM pragma_table_info('exercise') WHERE name='exerciseLB'"),
              QStringList{"0"});
    model.SaveFile(file);
    // After saving, the file has the column, with 0 in every existing row.
    EXPECT_EQ(RawDb(file).rows("SELECT exerciseLB FROM exercise ORDER BY exerciseId"), (QStringList{"0", "0"}));

    // A document that has the column is opened unchanged.
    model.Connection()->Execute(QStringLiteral("UPDATE exercise SET exerciseLB=1 WHERE exerciseGUID='H'"));
    model.SaveFile(file);
    const QStringList tables = RawDb(file).rows("SELECT sql FROM sqlite_master ORDER BY rowid");
    cModel again(DocumentKind::Calc);
    again.OpenFile(file);
    // When a file already has the column, reopening it leaves both the schema text and the stored
    // values unchanged.
    EXPECT_EQ(rows(again, QStringLiteral("SELECT sql FROM sqlite_master ORDER BY rowid")), tables);
    EXPECT_EQ(rows(again, QStringLiteral("SELECT exerciseLB FROM exercise ORDER BY exerciseId")),
              (QStringList{"0", "1"}));
}

TEST_F(DocumentStore, AnOldQuizDocumentReadsAsItIsAndGainsTheImageAltColumnWhenSaved)
{
    const QString file = path("alt.lumoquiz");
    {
        RawDb db(file);
        db.exec(QuizHead.toUtf8().constData());
        db.exec(OldQuizBody.toUtf8().constData());
        db.exec("INSERT INTO body (bodyGUID, bodyId, bodyQuestion, bodyImage, bodyResponse1, bodyGuelty1) VALUES "
                "('A', 1, 'eins', 'a.png', 'ja', 1), ('B', 2, 'zwei', '', 'nein', 0)");
    }
    cModel model(DocumentKind::Quiz);
    model.OpenFile(file);
    // Unlike an old Calc document, an old Quiz body is opened without any added columns.
    EXPECT_EQ(schema(model), (QStringList{QuizHead, OldQuizBody}));
    const QString rowsSql = QStringLiteral("SELECT bodyGUID, bodyId, bodyQuestion, bodyImage, bodyResponse1, "
                                           "bodyGuelty1 FROM body ORDER BY bodyId");
    const QStringList stored{"A|1|eins|a.png|ja|1", "B|2|zwei||nein|0"};
    EXPECT_EQ(rows(model, rowsSql), stored);

    model.SaveFile(file);
    // The added columns read as in a new document's table.
    EXPECT_EQ(RawDb(file).rows("SELECT sql FROM sqlite_master WHERE name='body'"),
              QStringList{QuizBody});
    EXPECT_EQ(RawDb(file).rows(rowsSql.toUtf8().constData()), stored);
    // The saved rows get NULL for bodyImageAlt and 0 for bodyKind.
    EXPECT_EQ(RawDb(file).rows("SELECT bodyImageAlt, bodyKind FROM body ORDER BY bodyId"),
              (QStringList{"NULL|0", "NULL|0"}));

    // Once there, the columns are left alone.
    model.AddMissingColumns();
    EXPECT_EQ(schema(model), (QStringList{QuizHead, QuizBody}));
}

TEST_F(DocumentStore, ADocumentWithTheDescriptionButNoKindGainsTheKindWhenSavedAndKeepsEveryCell)
{
    const QString file = path("kind.lumoquiz");
    {
        RawDb db(file);
        db.exec(QuizHead.toUtf8().constData());
        db.exec(AltQuizBody.toUtf8().constData());
        // Cells of every type an older writer may have left: a flag of -1,
        // a count beyond ten as text, a number as a response.
        db.exec("INSERT INTO body (bodyGUID, bodyId, bodyQuestion, bodyImage, bodyResponse1, bodyGuelty1, "
                "bodyResponse2, bodyGuelty2, bodyResponses, bodyImageAlt) VALUES "
                "('A', 1, 'eins', 'a.png', 'ja', -1, 2.5, 0, '12', 'Bild'), ('B', 2, 'zwei', NULL, 'nein', 0, NULL, "
                "1, 4, NULL)");
    }
    // quote() shows each cell as an SQL literal, so a change of storage class would alter the
    // text. For example, -1 would become '-1', or the text '12' would become 12.
    const char *cells = "SELECT quote(bodyGUID), quote(bodyId), quote(bodyQuestion), quote(bodyImage), "
                        "quote(bodyResponse1), quote(bodyGuelty1), quote(bodyResponse2), quote(bodyGuelty2), "
                        "quote(bodyResponses), quote(bodyImageAlt) FROM body ORDER BY bodyId";
    const QStringList before = RawDb(file).rows(cells);
    cModel model(DocumentKind::Quiz);
    model.OpenFile(file);
    // An empty reason means the document is editable.
    EXPECT_TRUE(model.ReadOnlyReason().isEmpty());
    model.SaveFile(file);
    EXPECT_EQ(RawDb(file).rows(cells), before);
    EXPECT_EQ(RawDb(file).rows("SELECT sql FROM sqlite_master WHERE name='body'"), QStringList{QuizBody});
    EXPECT_EQ(RawDb(file).rows("SELECT bodyKind FROM body ORDER BY bodyId"), (QStringList{"0", "0"}));
}

TEST_F(DocumentStore, AKindThisProgramDoesNotKnowOpensTheDocumentReadOnly)
{
    // Kinds from 0 to 4 and 258 open for editing. Any other number, a text or a real number opens
    // read-only.
    const struct { const char *kind; bool known; } cases[] = {
        {"0", true}, {"1", true}, {"2", true}, {"258", true}, {"3", true}, {"4", true},
        {"5", false}, {"-1", false}, {"259", false}, {"'zwei'", false}, {"2.5", false}, {"65536", false},
    };
    for (const auto &c : cases) {
        // The quotes are dropped from the file name, so 'zwei' gives kindzwei.lumoquiz.
        const QString file = path(QStringLiteral("kind%1.lumoquiz").arg(QString::fromLatin1(c.kind).remove('\'')));
        {
            RawDb db(file);
            db.exec(QuizHead.toUtf8().constData());
            db.exec(QuizBody.toUtf8().constData());
            db.exec((QStringLiteral("INSERT INTO body (bodyGUID, bodyId, bodyKind) VALUES ('A', 1, 0), ('B', 2, %1)")
                         .arg(QString::fromLatin1(c.kind))).toUtf8().constData());
        }
        const QByteArray bytes = readFile(file);
        cModel model(DocumentKind::Quiz);
        model.OpenFile(file);
        EXPECT_EQ(model.ReadOnlyReason().isEmpty(), c.known) << c.kind;
        if (c.known)
            continue;
        // The reason names the question with bodyId 2, the row that carries the tested kind.
        EXPECT_TRUE(model.ReadOnlyReason().startsWith(QStringLiteral("Frage 2 ist von einem Typ")))
            << model.ReadOnlyReason().toStdString();
        try {
            model.SaveFile(file);
            ADD_FAILURE() << "saved " << c.kind;
        } catch (const LumoError &error) {
            // A read-only document refuses to save with PermissionDenied, and its description is
            // the read-only reason.
            EXPECT_EQ(error.number(), LumoErrors::PermissionDenied);
            EXPECT_EQ(error.description(), model.ReadOnlyReason());
        }
        EXPECT_EQ(readFile(file), bytes) << "the file stays as it was";
        // A new document may be saved again.
        model.CreateDB();
        EXPECT_TRUE(model.ReadOnlyReason().isEmpty());
    }
}

TEST_F(DocumentStore, FilesThatAreNoDocumentLeaveTheOpenDocument)
{
    writeFile(path("text.lumocalc"), "Dies ist keine Datenbank.\r\n");
    writeFile(path("empty.lumocalc"), QByteArray());
    // Only the 16-byte SQLite header, with nothing after it.
    writeFile(path("short.lumocalc"), QByteArray("SQLite format 3\0", 16));
    {
        RawDb db(path("other.lumocalc"));
        db.exec("CREATE TABLE notes (x TEXT)");
    }
    {
        cModel quiz(DocumentKind::Quiz);
        quiz.CreateDB();
        // A valid Quiz document, which the Calc model must still refuse.
        quiz.SaveFile(path("quiz.lumoquiz"));
    }
    {
        cModel calc(DocumentKind::Calc);
        calc.CreateDB();
        calc.SaveFile(path("whole.lumocalc"));
    }

    cModel model(DocumentKind::Calc);
    model.CreateDB();
    model.Connection()->Execute(QStringLiteral("UPDATE head SET headTitle='bleibt'"));
    const QString guid = headGuid(model);

    for (const char *name : {"text.lumocalc", "empty.lumocalc", "short.lumocalc", "other.lumocalc",
                             "quiz.lumoquiz"}) {
        const QString file = path(QString::fromUtf8(name));
        const QByteArray before = readFile(file);
        // Each refused file raises BadFileFormat with the file's path in the text. The document
        // opened before it stays, with its GUID and title, and the file keeps its bytes.
        const LumoError e = errorOf([&] { model.OpenFile(file); });
        EXPECT_EQ(e.number(), LumoErrors::BadFileFormat) << name;
        EXPECT_EQ(e.description(), QStringLiteral("Die Datei „%1“ ist kein LumoCalc-Dokument.").arg(file)) << name;
        EXPECT_EQ(e.source(), QStringLiteral("\r\n cModel.OpenFile.0")) << name;
        EXPECT_EQ(headGuid(model), guid) << name;
        EXPECT_EQ(rows(model, QStringLiteral("SELECT headTitle FROM head")), QStringList{"bleibt"}) << name;
        EXPECT_EQ(readFile(file), before) << name;
    }

    const LumoError missing = errorOf([&] { model.OpenFile(path("fehlt.lumocalc")); });
    EXPECT_EQ(missing.number(), LumoErrors::FileNotFound);
    // A missing file gives FileNotFound with the standard description, and opening it must not
    // create the file.
    EXPECT_EQ(missing.description(), LumoError::standardDescription(53));
    EXPECT_FALSE(QFile::exists(path("fehlt.lumocalc")));
    EXPECT_EQ(headGuid(model), guid);

    // A LumoCalc document is no LumoQuiz document either.
    cModel quiz(DocumentKind::Quiz);
    const LumoError wrongProgram = errorOf([&] { quiz.OpenFile(path("whole.lumocalc")); });
    EXPECT_EQ(wrongProgram.description(),
              QStringLiteral("Die Datei „%1“ ist kein LumoQuiz-Dokument.").arg(path("whole.lumocalc")));
    // The Quiz model never had a document, and a refused file does not leave it open.
    EXPECT_FALSE(quiz.IsOpen());
}

TEST_F(DocumentStore, FailedSaveKeepsTheOldFile)
{
    cModel model(DocumentKind::Calc);
    model.CreateDB();
    const QString file = path("doc.lumocalc");
    model.SaveFile(file);
    const QByteArray before = readFile(file);

    // A target that is a folder, a folder that does not exist.
    QDir(dir.path()).mkdir(QStringLiteral("ordner.lumocalc"));
    // The target is either an existing folder or a path inside a folder that does not exist. Both
    // must fail with the SaveFile source.
    for (const QString &target : {path("ordner.lumocalc"), path("fehlt/doc.lumocalc")}) {
        const LumoError e = errorOf([&] { model.SaveFile(target); });
        EXPECT_NE(e.number(), 0) << target.toStdString();
        EXPECT_EQ(e.source(), QStringLiteral("\r\n cModel.SaveFile.0")) << target.toStdString();
    }
    EXPECT_EQ(errorOf([&] { model.SaveFile(path("ordner.lumocalc")); }).description(),
              QStringLiteral("Fehler beim Zugriff auf Pfad/Datei: „%1“ ist ein Ordner.").arg(path("ordner.lumocalc")));
    EXPECT_TRUE(QFileInfo(path("ordner.lumocalc")).isDir());
    // The folder stays empty, so a failed save leaves no partial file inside it.
    EXPECT_TRUE(QDir(path("ordner.lumocalc")).isEmpty());

    // A copy that fails midway: the document's database is gone.
    model.Connection()->Close();
    EXPECT_THROW(model.SaveFile(file), LumoError);
    EXPECT_EQ(readFile(file), before);
    // The old file keeps its bytes, and no temporary file is left beside it.
    EXPECT_EQ(filesInDir(), QStringList{"doc.lumocalc"});
}

TEST_F(DocumentStore, SaveIntoAFolderWithoutWriteAccessKeepsTheOldFile)
{
    // Root ignores folder permissions, so the failure could not happen.
    if (geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind the super-user";
    cModel model(DocumentKind::Calc);
    model.CreateDB();
    const QString folder = path("gesperrt");
    QDir().mkdir(folder);
    const QString file = folder + QStringLiteral("/doc.lumocalc");
    model.SaveFile(file);
    const QByteArray before = readFile(file);
    // The file itself stays writable; only creating entries in the folder is denied. The save
    // still has to throw and leave the old bytes.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    model.Connection()->Execute(QStringLiteral("UPDATE head SET headTitle='neu'"));
    EXPECT_THROW(model.SaveFile(file), LumoError);
    // Write access is given back before the checks, so that the temporary folder can be removed
    // afterwards.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"doc.lumocalc"});
}

// A writer that stopped in the middle of a transaction leaves the file with
// part of its changes and a journal that undoes them. Where the engine may
// write it rolls them back; on a read-only disk it cannot, and the document
// is refused rather than shown half-written.
TEST_F(DocumentStore, AHalfWrittenDocumentOpensRolledBackOrIsRefusedOnAReadOnlyDisk)
{
    SmallDisk disk(path("nur-lesen"), 4096);
    if (!disk.usable())
        GTEST_SKIP() << "a tmpfs can be mounted only as root";
    const QString writing = path("schreiben.lumocalc");
    {
        cModel model(DocumentKind::Calc);
        model.CreateDB();
        model.Connection()->Execute(QStringLiteral("UPDATE head SET headTitle='fertig'"));
        model.SaveFile(writing);
    }
    const QStringList pair{QStringLiteral(".lumocalc"), QStringLiteral(".lumocalc-journal")};
    {
        RawDb writer(writing);
        // A small cache spills the changed pages into the file before the
        // transaction ends.
        writer.exec("PRAGMA cache_size=1");
        writer.exec("BEGIN");
        // hex(zeroblob(100000)) gives 200000 zeros, and replace turns them into 100000 "xy" pairs.
        // This text is large enough to spill pages into the file before the transaction ends.
        writer.exec("UPDATE head SET headTitle='halb' || replace(hex(zeroblob(100000)),'00','xy')");
        for (const QString &suffix : pair) {
            // The file and its journal are copied while the transaction is still open, once to the
            // small disk and once to the writable folder. Both copies show the half-written state.
            ASSERT_TRUE(QFile::copy(path("schreiben") + suffix, disk.path(QStringLiteral("halb") + suffix)));
            ASSERT_TRUE(QFile::copy(path("schreiben") + suffix, path("halb") + suffix));
        }
        writer.exec("ROLLBACK");
    }
    // Unless the changed pages reached the file, the copies would not be half-written and the rest
    // of the test would prove nothing.
    ASSERT_TRUE(readFile(path("halb.lumocalc")).contains("xyxyxyxyxyxy")) << "the changes reached the file";

    // Beside a writable folder the engine undoes them.
    cModel model(DocumentKind::Calc);
    // A fresh model opens the file without a CreateDB. With write access next to the journal, the
    // engine rolls the changes back and the title reads as before.
    model.OpenFile(path("halb.lumocalc"));
    EXPECT_EQ(rows(model, QStringLiteral("SELECT headTitle FROM head")), QStringList{"fertig"});

    ASSERT_TRUE(disk.remountReadOnly());
    const QString guid = headGuid(model);
    // On the read-only disk the journal cannot be applied, so opening fails with PathFileAccess,
    // and the message names the journal's path.
    const LumoError error = errorOf([&] { model.OpenFile(disk.path(QStringLiteral("halb.lumocalc"))); });
    EXPECT_EQ(error.number(), LumoErrors::PathFileAccess);
    EXPECT_TRUE(error.description().contains(QStringLiteral("wurde nicht fertig geschrieben")))
        << qPrintable(error.description());
    EXPECT_TRUE(error.description().contains(disk.path(QStringLiteral("halb.lumocalc-journal"))))
        << qPrintable(error.description());
    EXPECT_EQ(headGuid(model), guid) << "the open document stays";
}

TEST_F(DocumentStore, RecordsetsAndTheirErrors)
{
    cModel model(DocumentKind::Calc);
    // Without an open document, GetRecordset throws with its own source.
    const LumoError none = errorOf([&] { model.GetRecordset(QStringLiteral("Select * from head")); });
    EXPECT_EQ(none.source(), QStringLiteral("\r\n cModel.GetRecordset.0"));

    model.CreateDB();
    const QString guid = headGuid(model);
    auto editable = model.GetRecordset(QStringLiteral("Select * from head"));
    EXPECT_FALSE(editable->ReadOnly());
    // The field is given as HeadTitle while the column is headTitle, so field names are matched
    // regardless of case.
    editable->SetValue(QStringLiteral("HeadTitle"), QStringLiteral("Titel"));
    editable->UpdateBatch();
    auto snapshot = model.GetRecordset(QStringLiteral("SELECT * FROM exercise WHERE exerciseGUID='") + guid
                                           + QStringLiteral("'"),
                                       true);
    EXPECT_TRUE(snapshot->ReadOnly());
    EXPECT_EQ(snapshot->RecordCount(), 1);
    // The third argument binds values to the "?" placeholders in order.
    auto bound = model.GetRecordset(QStringLiteral("SELECT headTitle FROM head WHERE headGUID=?"), true, {guid});
    ASSERT_EQ(bound->RecordCount(), 1);
    EXPECT_EQ(bound->Value(QStringLiteral("headTitle")).toString(), QStringLiteral("Titel"));

    const LumoError bad = errorOf([&] { model.GetRecordset(QStringLiteral("SELECT * FROM nirgends")); });
    // For a query the database rejects, the source only has to end with GetRecordset's source
    // line.
    EXPECT_TRUE(bad.source().endsWith(QStringLiteral("\r\n cModel.GetRecordset.0"))) << bad.source().toStdString();
}

} // namespace

} // namespace lumo
