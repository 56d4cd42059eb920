// lumo worksheet as a teacher calls it: one document, a whole list into a
// folder, and every way a call can be wrong.

#include "CalcDocuments.h"
#include "LumoRun.h"
#include "PdfText.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "WorksheetFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace lumo {

namespace {

// Empty subclass that runs the lumo program over the fixture's documents.
class WorksheetToolTest : public WorksheetFixture
{
};

} // namespace

// Ten documents in one call, all written into one folder that does not exist yet.
TEST_F(WorksheetToolTest, ABatchOfTenDocumentsGoesIntoTheFolderInOneCall)
{
    QStringList documents;
    // Nine calculation documents rechnen1 to rechnen9; the even ones embed the framework and the
    // odd ones link it. The quiz is the tenth document.
    for (int i = 1; i <= 9; ++i)
        documents << calcDocument(QStringLiteral("rechnen%1").arg(i), i % 2 == 0);
    documents << quizWithPictures();
    // The folder does not exist yet: the call makes it.
    const QString folder = path(QStringLiteral("blaetter"));

    // The trailing slash marks -o as a folder. The call uses seed 12 and two copies for each
    // document.
    const LumoRun run =
        LumoRun::of(QStringList{QStringLiteral("worksheet")} + documents
                    + QStringList{QStringLiteral("-o"), folder + u'/', QStringLiteral("--seed"), QStringLiteral("12"),
                                  QStringLiteral("--copies"), QStringLiteral("2")});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.errText());
    // No terminal: no progress line.
    EXPECT_EQ(run.errText(), QString());
    for (const QString &document : documents) {
        // Each PDF is named after the document's complete base name and is announced on stdout as
        // "<path> geschrieben.".
        const QString pdf = folder + u'/' + QFileInfo(document).completeBaseName() + QStringLiteral(".pdf");
        EXPECT_TRUE(run.outText().contains(pdf + QStringLiteral(" geschrieben."))) << qPrintable(run.outText());
        // Two copies and the key; the quiz is one sheet and its key.
        EXPECT_EQ(PdfText::pageCount(pdf), document.endsWith(QStringLiteral(".lumoquiz")) ? 2 : 3) << qPrintable(pdf);
    }
    // One seed for the call: documents with the same variants get the same sheets.
    EXPECT_EQ(PdfText::pages(folder + QStringLiteral("/rechnen1.pdf")).mid(0, 2),
              PdfText::pages(folder + QStringLiteral("/rechnen3.pdf")).mid(0, 2));
}

// Without -o the PDF lands beside the document; with -o it goes where -o points.
TEST_F(WorksheetToolTest, OneDocumentGoesBesideItOrWhereOSays)
{
    const QString document = calcDocument();
    // With three variants the default is three copies, and --no-key leaves exactly three pages.
    LumoRun run = LumoRun::of({QStringLiteral("worksheet"), document, QStringLiteral("--no-key")});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.errText());
    // Without --seed a seed is drawn and shown, so the sheet can be made again.
    const QString shown = run.outText().section(u'\n', 0, 0);
    ASSERT_TRUE(shown.startsWith(QStringLiteral("Startwert: "))) << qPrintable(run.outText());
    const QString beside = path(QStringLiteral("doc/rechnen.pdf"));
    EXPECT_EQ(PdfText::pageCount(beside), 3);

    const QString again = path(QStringLiteral("seite/nochmal.pdf"));
    run = LumoRun::of({QStringLiteral("worksheet"), document, QStringLiteral("-o"), again, QStringLiteral("--no-key"),
                       QStringLiteral("--seed"), shown.mid(11)});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.errText());
    // The shown seed reproduces the same page texts.
    EXPECT_EQ(PdfText::pages(again), PdfText::pages(beside));
    // An existing folder as -o takes the sheet under the document's name.
    run = LumoRun::of({QStringLiteral("worksheet"), document, QStringLiteral("-o"), path(QStringLiteral("seite"))});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.errText());
    EXPECT_EQ(PdfText::pageCount(path(QStringLiteral("seite/rechnen.pdf"))), 4);
}

// Every wrong call ends with exit code 2 and a German message on stderr, and writes no file.
TEST_F(WorksheetToolTest, WrongCallsAreToldInGermanAndWriteNothing)
{
    const QString document = calcDocument();
    const QString other = calcDocument(QStringLiteral("anders"));
    // Its sheet differs from the first one's only in letter case.
    const QString upper = calcDocument(QStringLiteral("Rechnen"));
    const QString shared = QStringLiteral("Zwei Dokumente ergäben dieselbe Datei „%1“; es wurde nichts geschrieben.");
    struct Case
    {
        QStringList arguments;
        QString message;
    };
    // Covered: the copy range, a non-numeric seed, a missing seed value, -o under a path whose
    // parent is a document file, -o in a missing folder, an unknown option and no document at all.
    // The last three are output-name collisions: the same document twice, and a letter-case twin
    // with -o a folder or with no -o.
    const QList<Case> cases = {
        {{document, QStringLiteral("--copies"), QStringLiteral("0")},
         QStringLiteral("Die Anzahl der Blätter muss zwischen 1 und 40 liegen.")},
        {{document, QStringLiteral("--copies"), QStringLiteral("41")},
         QStringLiteral("Die Anzahl der Blätter muss zwischen 1 und 40 liegen.")},
        {{document, QStringLiteral("--seed"), QStringLiteral("zwölf")},
         QStringLiteral("Der Startwert „zwölf“ ist ungültig: Erlaubt ist eine ganze Zahl von 0 bis 4294967295.")},
        {{document, QStringLiteral("--seed")}, QStringLiteral("Nach --seed fehlt der Wert.")},
        {{document, other, QStringLiteral("-o"), path(QStringLiteral("doc/rechnen.lumocalc/blaetter"))},
         QStringLiteral("Der Ordner „%1“ kann nicht angelegt werden.")
             .arg(path(QStringLiteral("doc/rechnen.lumocalc/blaetter")))},
        {{document, QStringLiteral("-o"), path(QStringLiteral("fehlt/blatt.pdf"))},
         QStringLiteral("Der Ordner „%1“ existiert nicht.").arg(path(QStringLiteral("fehlt")))},
        {{document, QStringLiteral("--schnell")}, QStringLiteral("Unbekannte Option „--schnell“.")},
        {{QStringLiteral("--no-key")}, QStringLiteral("Das Dokument fehlt.")},
        {{document, document, QStringLiteral("-o"), path(QStringLiteral("seite"))},
         shared.arg(path(QStringLiteral("seite/rechnen.pdf")))},
        {{document, upper, QStringLiteral("-o"), path(QStringLiteral("seite/"))},
         shared.arg(path(QStringLiteral("seite/Rechnen.pdf")))},
        {{document, upper}, shared.arg(path(QStringLiteral("doc/Rechnen.pdf")))},
    };
    // All cases run one after another; the checks after the loop show that none of them wrote a
    // PDF.
    for (const Case &c : cases) {
        const LumoRun run = LumoRun::of(QStringList{QStringLiteral("worksheet")} + c.arguments);
        EXPECT_EQ(run.exitCode, 2) << qPrintable(c.arguments.join(u' '));
        EXPECT_TRUE(run.errText().contains(c.message)) << qPrintable(run.errText());
    }
    // After the loop neither name exists beside the documents, and no file exists in the seite
    // folder.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("doc/rechnen.pdf"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("doc/Rechnen.pdf"))));
    EXPECT_EQ(QDir(path(QStringLiteral("seite"))).entryList(QDir::Files), QStringList());

    // A bad document in a list: the others are written, the call fails.
    TestFiles::write(path(QStringLiteral("doc/kaputt.lumocalc")), "kein Dokument");
    // A list with an unreadable .lumocalc file and a .txt file among two good documents.
    const LumoRun run =
        LumoRun::of({QStringLiteral("worksheet"), document, path(QStringLiteral("doc/kaputt.lumocalc")),
                     path(QStringLiteral("doc/text.txt")), other, QStringLiteral("-o"), path(QStringLiteral("seite"))});
    // The call still fails with code 2, names the text file and sums up "2 von 4".
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.errText().contains(
        QStringLiteral("„%1“ ist kein Lumo-Dokument").arg(path(QStringLiteral("doc/text.txt")))))
        << qPrintable(run.errText());
    EXPECT_TRUE(run.errText().contains(QStringLiteral("2 von 4 Dokumenten ohne Arbeitsblatt.")))
        << qPrintable(run.errText());
    // The two good documents are written all the same: 3 copies plus the key give 4 pages.
    EXPECT_EQ(PdfText::pageCount(path(QStringLiteral("seite/rechnen.pdf"))), 4);
    EXPECT_EQ(PdfText::pageCount(path(QStringLiteral("seite/anders.pdf"))), 4);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("seite/kaputt.pdf"))));
}

// An existing sheet blocks the write until --force is given.
TEST_F(WorksheetToolTest, AnExistingSheetIsReplacedOnlyWithForce)
{
    const QString document = calcDocument();
    const QString pdf = path(QStringLiteral("doc/rechnen.pdf"));
    // "ausgeteilt" stands for the sheet already handed out; without --force its bytes must stay.
    TestFiles::write(pdf, "ausgeteilt");
    LumoRun run = LumoRun::of({QStringLiteral("worksheet"), document, QStringLiteral("--seed"), QStringLiteral("5")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errText(), QStringLiteral("lumo worksheet: Das Arbeitsblatt „%1“ existiert bereits und wird nur "
                                            "mit --force ersetzt.\n")
                                 .arg(pdf));
    EXPECT_EQ(TestFiles::read(pdf), QByteArray("ausgeteilt"));

    run = LumoRun::of({QStringLiteral("worksheet"), document, QStringLiteral("--seed"), QStringLiteral("5"),
                       QStringLiteral("--force")});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.errText());
    EXPECT_EQ(PdfText::pageCount(pdf), 4);
}

// An exercise script that never ends, or grows without end, in the script
// engine's heap or beside it: the sheet is stopped with a sentence that says
// which limit, and the sheet handed out last time stays. The time limit is shortened for the test.
TEST_F(WorksheetToolTest, ASheetPastItsTimeOrMemoryIsStoppedAndTheOldOneStays)
{
    // The default messages name 60 seconds and 512 MB; TimeLimitError(8) names the shortened limit
    // used below.
    EXPECT_EQ(Worksheet::TimeLimitError(),
              QStringLiteral("Das Arbeitsblatt wurde abgebrochen: Die Aufgabe rechnet länger als 60 Sekunden."));
    EXPECT_EQ(Worksheet::MemoryLimitError(),
              QStringLiteral("Das Arbeitsblatt wurde abgebrochen: Die Aufgabe braucht mehr als 512 MB Speicher."));
    // The endless loop runs into the time limit. The plain arrays grow the script heap, and the
    // typed arrays grow the memory beside it.
    const struct
    {
        const char *name;
        QString code;
        QString message;
        bool shortTime; // the memory cases keep the whole minute: a busy machine collects garbage slowly
    } cases[] = {
        {"endless", QStringLiteral("while (true) {}"), Worksheet::TimeLimitError(8), true},
        {"heap", QStringLiteral("var h = []; while (true) { h.push(new Array(1000000).fill(1.5)) }"),
         Worksheet::MemoryLimitError(), false},
        {"beside the heap", QStringLiteral("var h = []; while (true) { h.push(new Uint8Array(10000000).fill(1)) }"),
         Worksheet::MemoryLimitError(), false},
    };
    const QString pdf = path(QStringLiteral("seite/alt.pdf"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString document = path(QStringLiteral("doc/gross.lumocalc"));
        // The script sets $a, runs the case's code and would then set $c; the three parts are
        // joined with CR LF line ends.
        CalcDocuments::write(document, {{QStringLiteral("V1"), 1, QStringLiteral("{$a} = {?c}"),
                                         QStringLiteral("$a = 1\r\n") + c.code + QStringLiteral("\r\n$c = 1"),
                                         {}}});
        TestFiles::write(pdf, "alt");
        // The environment variable shortens the limit to 8 seconds only for the endless loop. The
        // memory cases unset it and keep the full minute.
        if (c.shortTime)
            qputenv("LUMO_SHEET_TIME_LIMIT", "8");
        else
            qunsetenv("LUMO_SHEET_TIME_LIMIT");
        const LumoRun run = LumoRun::of({QStringLiteral("worksheet"), document, QStringLiteral("-o"), pdf,
                                         QStringLiteral("--seed"), QStringLiteral("1"), QStringLiteral("--force")});
        // A stopped sheet exits with 1, unlike the 2 of wrong calls.
        EXPECT_EQ(run.exitCode, 1);
        // stderr holds exactly the prefixed message and a newline.
        EXPECT_EQ(run.errText(), QStringLiteral("lumo worksheet: ") + c.message + u'\n');
        EXPECT_EQ(TestFiles::read(pdf), QByteArray("alt"));
    }
    // Unset after the loop so that later tests run with the default limit.
    qunsetenv("LUMO_SHEET_TIME_LIMIT");
}

// Progress lines appear only when stdout is a terminal, so the call runs under script(1).
TEST_F(WorksheetToolTest, OnATerminalAProgressLineNamesEachDocument)
{
    const QString first = calcDocument(QStringLiteral("eins"));
    const QString second = calcDocument(QStringLiteral("zwei"));
    // script(1) gives the call a terminal and records what it wrote there.
    QProcess script;
    // Each path is in single quotes, so the shell that script starts keeps paths with blanks
    // whole.
    const QString command =
        QStringLiteral("'%1' worksheet '%2' '%3' -o '%4' --seed 1 --no-key")
            .arg(QStringLiteral(LUMO_TEST_BIN_DIR "lumo"), first, second, path(QStringLiteral("seite")));
    // -q suppresses script's own messages, -e passes on the command's exit code and -c runs the
    // command. /dev/null discards the typescript file, so the output is read from stdout.
    script.start(QStringLiteral("script"), {QStringLiteral("-qec"), command, QStringLiteral("/dev/null")});
    // Waits up to 120 seconds for both documents.
    ASSERT_TRUE(script.waitForFinished(120000));
    const QString shown = QString::fromUtf8(script.readAllStandardOutput());
    EXPECT_EQ(script.exitCode(), 0) << qPrintable(shown);
    // Each line starts with a carriage return and ESC[K, which clears the line, followed by "i/n
    // name" for the document in turn.
    EXPECT_TRUE(shown.contains(QStringLiteral("\r\x1b[K1/2 eins.lumocalc"))) << qPrintable(shown);
    EXPECT_TRUE(shown.contains(QStringLiteral("\r\x1b[K2/2 zwei.lumocalc"))) << qPrintable(shown);
}

} // namespace lumo
