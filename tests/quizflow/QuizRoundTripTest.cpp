// A document from elsewhere, opened and saved in LumoQuiz: whatever the
// author did not edit leaves the file as it came, value and type, however
// far it lies beyond what the editor lets anyone type. A document that
// cannot be opened from the command line says why and leaves the window
// empty.
#include "QuizFlowFixture.h"

#include "TestFiles.h"

#include "gui/ProgramContext.h"
#include "document/cModel.h"
#include "platform/modRC5.h"
#include "editors/quiz/ucQuestions.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

#include <sys/stat.h>

namespace lumo {

namespace {

// Builds its documents directly in SQLite through cModel. Cells can then hold lengths, line ends
// and types that nobody could type in the editor, and documentCells reads them back for
// comparison.
class QuizRoundTripTest : public QuizFlowFixture
{
protected:
    // n times the text, made by the database so that the test stays small.
    static QString repeated(const QString &text, int n)
    {
        // This returns SQL, not text. hex(zeroblob(n)) gives 2n zeros, and replacing each '00'
        // gives n copies. For n = 50 and "Titel " that is 300 characters, the size the title box
        // is expected to show. The text goes between quotes unescaped, so a quote in it ends the
        // literal, which the question's text uses to splice in char(13,10).
        return QStringLiteral("replace(hex(zeroblob(%1)),'00','%2')").arg(n).arg(text);
    }

    // A question of questionLines lines, 10 MB unless told otherwise.
    QString writeDocument(const QString &relative, int questionLines = 526316)
    {
        // Makes a fresh quiz model, fills head and body by hand, saves it to the path that path()
        // gives for relative, and returns that path.
        const QString document = path(relative);
        cModel model(DocumentKind::Quiz);
        model.CreateDB();
        auto db = model.Connection();
        // The head holds a title of 300 and a description of 40000 characters, a page topic stored
        // as the number 42 and an audience of NULL, none of which the editor may rewrite unless
        // they are edited.
        db->Execute(QStringLiteral(
                        "INSERT INTO head (headGUID,headTitle,headDescription,headPageTopic,headAudience,headPageType,"
                        "headAuthor,headCopyright,headIncludes,headContentLanguage,headVersion,headDate) VALUES "
                        "('{0F8FAD5B-D9CB-469F-A165-70867728950E}',%1,%2,42,NULL,'',' Typ ','(c)','TRUE','Deutsch',"
                        "1000,'2024-03-05 14:22:10')")
                        .arg(repeated(QStringLiteral("Titel "), 50), repeated(QStringLiteral("Lang "), 8000)));
        // A question of 10 MB in lines with both kinds of line end, a
        // response beyond a line edit's usual 32767 characters, flags of -1
        // and 'true', a count of 1000.
        db->Execute(QStringLiteral(
                        "INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyImage,bodyImageAlt,bodyResponse1,"
                        "bodyGuelty1,bodyResponse2,bodyGuelty2,bodyResponse3,bodyResponses) VALUES "
                        "('{7C9E6679-7425-40DE-944B-E07FC1F90AE7}',1,%1 || 'a' || char(10) || 'b' || char(13) || 'c',"
                        "%2,%3,%4,-1,'zwei','true',7,1000)")
                        .arg(repeated(QStringLiteral("Wie viel ist 1+1?' || char(13,10) || '"), questionLines),
                             repeated(QStringLiteral("bilder/"), 100), repeated(QStringLiteral("Ein Kreis. "), 60),
                             repeated(QStringLiteral("Antwort "), 5000)));
        // A second row with a real-typed id of 2.0 and a response count of 0, so the test has a
        // question to move to and back from.
        db->Execute(QStringLiteral("INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyResponses) VALUES "
                                   "('zweite',2.0,'Kurz',0)"));
        model.SaveFile(document);
        return document;
    }

    // Returns the column names of the entries that differ, compared by index. value() yields an
    // empty string past either end, so an entry added or lost shifts every later one and marks it
    // changed. An entry found only in before adds an empty name.
    static QStringList changed(const QStringList &before, const QStringList &after)
    {
        QStringList columns;
        for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i) {
            if (before.value(i) != after.value(i))
                columns << after.value(i).section(QLatin1Char(':'), 0, 0);
        }
        return columns;
    }
};

TEST_F(QuizRoundTripTest, SavingLeavesEveryCellTheAuthorDidNotEdit)
{
    const QString document = writeDocument(QStringLiteral("arbeit/fremd.lumoquiz"));
    const QStringList before = documentCells(document);
    // The document must have more than 60 cells and exactly one integer headVersion cell before
    // the program touches it, as the checks below assume.
    ASSERT_GT(before.size(), 60);
    ASSERT_EQ(before.filter(QStringLiteral("head row 1 headVersion: integer, 4 bytes,")).size(), 1) << "1000";

    start(document);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.value(0).text);
    // The lengths follow from repeated(): 6 × 50 = 300 for the title and 5 × 8000 = 40000 for the
    // description.
    EXPECT_EQ(text(QStringLiteral("txtTitle")).size(), 300);
    EXPECT_EQ(text(QStringLiteral("txtDescription")).size(), 40000);
    EXPECT_EQ(text(QStringLiteral("txtID")), QStringLiteral("{0F8FAD5B-D9CB-469F-A165-70867728950E}"));
    EXPECT_EQ(text(QStringLiteral("txtVersion")), QStringLiteral("1000"));
    click(QStringLiteral("btnBody"));
    // Each line is 17 characters plus CR LF in the cell and is expected to count 18 in the box,
    // where the pair makes one break. The tail a, LF, b, CR, c adds 5, and characterCount() counts
    // a last paragraph end, hence the - 1.
    EXPECT_EQ(control<QPlainTextEdit>(QStringLiteral("txtQuestion"))->document()->characterCount() - 1,
              526316 * 18 + 5);
    // txtResponse0 shows bodyResponse1, 8 × 5000 = 40000 characters. The image path is 7 × 100 =
    // 700.
    EXPECT_EQ(text(QStringLiteral("txtResponse0")).size(), 40000);
    EXPECT_EQ(text(QStringLiteral("txtImage")).size(), 700);
    // Moves to the second row and back with no edit, so the save below also covers moving between
    // questions.
    click(QStringLiteral("btnNext"));
    click(QStringLiteral("btnFirst"));

    // Save with nothing edited: the file as it was.
    click(QStringLiteral("btnSave"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.value(0).text);
    EXPECT_EQ(documentCells(document), before);

    // An edit writes its own column, and only that one.
    type(QStringLiteral("txtResponse1"), QStringLiteral("drei"));
    click(QStringLiteral("btnSave"));
    // txtResponse1 is the second response box, so the one changed cell is bodyResponse2.
    EXPECT_EQ(changed(before, documentCells(document)), QStringList{QStringLiteral("body row 1 bodyResponse2")});
    click(QStringLiteral("btnHead"));
    type(QStringLiteral("txtTitle"), QStringLiteral("Neu"));
    click(QStringLiteral("btnSave"));
    // This is compared with the first state, so the earlier edit still shows beside the new title.
    EXPECT_EQ(changed(before, documentCells(document)),
              (QStringList{QStringLiteral("head row 1 headTitle"), QStringLiteral("body row 1 bodyResponse2")}));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.value(0).text);
}

TEST_F(QuizRoundTripTest, ADocumentTheCommandLineNamesThatCannotBeOpenedIsReported)
{
    // Three question lines keep the good file small, and its bytes give the truncated case.
    const QString good = writeDocument(QStringLiteral("arbeit/gut.lumoquiz"), 3);
    const QByteArray bytes = TestFiles::read(good);
    // Each case is a file that is not a quiz document: one repeated byte, nothing, the first third
    // of a good file, a database with an unrelated table, and a database whose head and body are
    // views. The last two have empty content here because the loop builds them as databases.
    const struct
    {
        const char *name;
        QByteArray content;
    } cases[] = {
        {"zufall", QByteArray(4096, '\x5A')},
        {"leer", QByteArray()},
        {"abgeschnitten", bytes.left(bytes.size() / 3)},
        {"fremd", QByteArray()}, // a database of another program, made below
        {"sichten", QByteArray()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString document = path(QStringLiteral("arbeit/%1.lumoquiz").arg(QLatin1String(c.name)));
        if (qstrcmp(c.name, "fremd") == 0 || qstrcmp(c.name, "sichten") == 0) {
            // The two database cases are made through RC5() and closed before the program opens
            // them.
            auto db = RC5().Connection();
            db->CreateNewDB(document, QString());
            if (qstrcmp(c.name, "fremd") == 0) {
                db->Execute(QStringLiteral("CREATE TABLE kunden (name TEXT)"));
            } else {
                db->Execute(QStringLiteral("CREATE TABLE daten (x TEXT)"));
                // These views carry the names head and body and one GUID column each, yet the
                // program is expected to refuse them.
                db->Execute(QStringLiteral("CREATE VIEW head AS SELECT x AS headGUID FROM daten"));
                db->Execute(QStringLiteral("CREATE VIEW body AS SELECT x AS bodyGUID FROM daten"));
            }
            db->Close();
        } else {
            TestFiles::write(document, c.content);
        }
        // Keeps the bytes before opening: after the refusal the file must be unchanged, so opening
        // writes nothing.
        const QByteArray was = TestFiles::read(document);
        // Cleared so each case counts only its own message.
        dialogs.messages.clear();
        start(document);
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages.first().title, QStringLiteral("Fehler..."));
        EXPECT_TRUE(dialogs.messages.first().text.contains(QStringLiteral("ist kein LumoQuiz-Dokument.")))
            << qPrintable(dialogs.messages.first().text);
        // The window stays on an untitled document.
        EXPECT_EQ(window->ShownTitle(), QStringLiteral("Unbenannt - LumoQuiz"));
        EXPECT_EQ(TestFiles::read(document), was);
        // Stopped after each case so the next start opens its own file.
        stop();
    }
}

// A recent file that has become a folder or a pipe says what it is; it is
// not "missing", and a pipe is never read.
TEST_F(QuizRoundTripTest, ARecentFileThatIsAFolderOrAPipeSaysWhatItIs)
{
    // Opening and closing the program once puts the document first in the recent files.
    const QString document = writeDocument(QStringLiteral("arbeit/liste.lumoquiz"), 3);
    start(document);
    stop();
    // The cases run in order. The first swaps the file for a folder, and the second removes that
    // folder and makes a FIFO with mode 0600 in its place, so the second depends on the first.
    const struct
    {
        const char *kind;
        std::function<bool()> make;
    } cases[] = {
        {"ein Ordner", [&] { return QFile::remove(document) && QDir().mkdir(document); }},
        {"eine Pipe (FIFO)",
         [&] { return QDir().rmdir(document) && ::mkfifo(QFile::encodeName(document).constData(), 0600) == 0; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_TRUE(c.make());
        start();
        // Messages are cleared after start, so only the recent-file click is counted.
        dialogs.messages.clear();
        QAction *recent = window->Button(QStringLiteral("mnuMRU1"));
        // The first recent entry carries the document's path as its data.
        ASSERT_EQ(recent->data().toString(), document);
        // For the pipe, the trigger must return rather than wait on the FIFO, or the test would
        // hang here.
        recent->trigger();
        ASSERT_EQ(dialogs.messages.size(), 1);
        const QString message = dialogs.messages.first().text;
        // The message names the path in „…“ quotes, followed by the kind given by the case.
        EXPECT_TRUE(message.contains(QStringLiteral("„%1“ ist %2, kein LumoQuiz-Dokument.")
                                         .arg(document, QLatin1String(c.kind))))
            << qPrintable(message);
        // The message must not be the one a deleted file gives.
        EXPECT_FALSE(message.contains(QStringLiteral("existiert nicht!")));
        EXPECT_EQ(window->ShownTitle(), QStringLiteral("Unbenannt - LumoQuiz"));
        stop();
    }
}

} // namespace

} // namespace lumo
