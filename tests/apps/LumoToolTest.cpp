// The lumo tool as a whole: messages reach the terminal with LF line ends,
// and a support library that cannot be bound ends every verb alike.
#include "CalcDocuments.h"
#include "LumoRun.h"
#include "QuizDocuments.h"
#include "SmallDisk.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "platform/modRC5.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace lumo {

namespace {

TEST(LumoTool, MessagesUseLfWhileStoredTextsKeepCrLf)
{
    QTemporaryDir dir;
    // The script keeps its CR LF; messages of the tool end their lines with LF.
    const QString document = dir.filePath(QStringLiteral("fragen.lumoquiz"));
    QuizDocuments::writeFromSql(document, QString());
    // run.out is compared as raw bytes, so the CR before each LF is checked exactly.
    LumoRun run = LumoRun::of({QStringLiteral("script"), document});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith("function showExercise() {\r\n"));
    // A missing document gives exit code 2, like the folder, the pipe and the empty -o argument
    // further down, and unlike the failures during the work, which give 1.
    run = LumoRun::of({QStringLiteral("script"), dir.filePath(QStringLiteral("fehlt.lumoquiz"))});
    EXPECT_EQ(run.exitCode, 2);
    // The raw bytes are searched, so a CR anywhere in the message fails the test, not only one at
    // a line end.
    EXPECT_FALSE(run.err.contains('\r'));
    EXPECT_TRUE(run.err.endsWith('\n'));
}

// Every failure is one German line: the verb and the description, what it
// concerns where that helps; never the error box's number and source. The
// exit codes stay as they were.
TEST(LumoTool, EveryFailureIsOneGermanLineNamingTheVerb)
{
    QTemporaryDir dir;
    // The archive error's description holds a line break.
    const QString damaged = dir.filePath(QStringLiteral("kaputt.dll"));
    // The 64 'x' bytes are not a readable archive. The expected line ends right after the path, so
    // the line break in the description must not reach the output.
    TestFiles::write(damaged, QByteArray(64, 'x'));
    // A quiz whose table lacks its columns fails in the middle of the work.
    const QString broken = dir.filePath(QStringLiteral("ohne Spalten.lumoquiz"));
    // Dropping and recreating body leaves one row that has only bodyId. Every other column the
    // verbs read is therefore missing.
    QuizDocuments::writeFromSql(broken, QStringLiteral("DROP TABLE body;\nCREATE TABLE body (bodyId INTEGER);\n"
                                                       "INSERT INTO body (bodyId) VALUES (1);\n"));
    const QString overflow = dir.filePath(QStringLiteral("gross.lumocalc"));
    // Variant V1 gets the number 40000, outside the range that the overflow text names.
    CalcDocuments::write(overflow, {{QStringLiteral("V1"), 40000, QStringLiteral("eins"), {}, {}}});
    struct Case
    {
        QStringList arguments;
        int exitCode;
        QString line; // the whole line, or its start where the engine words the rest
        // Chooses the check below: either exact equality with the line plus one LF, or only a
        // prefix match.
        bool whole;
    };
    const QString overflowText =
        QStringLiteral("Überlauf: Die Nummer 40000 der Variante V1 liegt nicht zwischen -32768 und 32767.");
    // Every failure here exits with 1. In the SCORM export the prefix also names the document
    // before the engine's own text.
    const Case cases[] = {
        {{QStringLiteral("list"), damaged}, 1, QStringLiteral("lumo list: Fehler in der Datei: ") + damaged, true},
        {{QStringLiteral("script"), broken}, 1, QStringLiteral("lumo script: "), false},
        {{QStringLiteral("export"), broken, QStringLiteral("-o"), dir.filePath(QStringLiteral("q.html"))}, 1,
         QStringLiteral("lumo export: "), false},
        {{QStringLiteral("export"), broken, QStringLiteral("--scorm"), QStringLiteral("-o"),
          dir.filePath(QStringLiteral("q.zip"))},
         1, QStringLiteral("lumo export: ") + broken + QStringLiteral(": "), false},
        {{QStringLiteral("export"), overflow}, 1, QStringLiteral("lumo export: ") + overflowText, true},
        {{QStringLiteral("script"), overflow}, 1, QStringLiteral("lumo script: ") + overflowText, true},
        {{QStringLiteral("worksheet"), overflow}, 1, QStringLiteral("lumo worksheet: ") + overflowText, true},
        {{QStringLiteral("worksheet"), broken}, 1, QStringLiteral("lumo worksheet: "), false},
    };
    for (const Case &c : cases) {
        const LumoRun run = LumoRun::of(c.arguments);
        // Labels each failure with its arguments, since one loop checks every case.
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        EXPECT_EQ(run.exitCode, c.exitCode);
        const QString err = run.errText();
        if (c.whole)
            EXPECT_EQ(err.toStdString(), (c.line + u'\n').toStdString());
        else
            EXPECT_TRUE(err.startsWith(c.line)) << qPrintable(err);
        // Exactly one LF, and that LF at the end, mean a single line. This holds even in the
        // prefix-only cases, whose tail is unknown.
        EXPECT_EQ(err.count(u'\n'), 1) << qPrintable(err);
        EXPECT_TRUE(err.endsWith(u'\n')) << qPrintable(err);
        // These are the labels of the error box layout, which the start tests' bindingError shows
        // as "Error:", "Description:" and "Source:" joined by CR LF.
        for (const char *block : {"Error:", "Description:", "Source:", "\r"})
            EXPECT_FALSE(err.contains(QLatin1String(block))) << qPrintable(err);
    }
}

// Only the lumo binary is copied, without the RC5 folder that the start tests place beside each
// program, so binding its support library fails.
TEST(LumoTool, FailedBindingEndsEveryVerbWithOne)
{
    QTemporaryDir dir;
    const QString lumo = dir.filePath(QStringLiteral("lumo"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LUMO_TEST_BIN_DIR "lumo"), lumo));
    const QString document = dir.filePath(QStringLiteral("a.lumocalc"));
    const QString quiz = dir.filePath(QStringLiteral("a.lumoquiz"));
    // Empty files suffice. Each call is expected to end with the bare "lumo: " prefix, not the
    // verb-named prefix that the other tests see.
    TestFiles::write(document, QByteArray());
    TestFiles::write(quiz, QByteArray());
    const QString questions = dir.filePath(QStringLiteral("fragen.gift"));
    TestFiles::write(questions, "Frage {=a ~b}\n");
    // One call for each verb, including list on the test archive and pack, so that every verb is
    // held to the same ending.
    const QStringList calls[] = {
        {QStringLiteral("export"), document},
        {QStringLiteral("script"), quiz},
        {QStringLiteral("import"), quiz, questions},
        {QStringLiteral("export"), quiz, QStringLiteral("-o"), dir.filePath(QStringLiteral("x.gift"))},
        {QStringLiteral("check"), document},
        {QStringLiteral("list"), QStringLiteral(LUMO_TEST_ARCHIVE)},
        {QStringLiteral("pack"), dir.path(), dir.filePath(QStringLiteral("x.dll"))},
    };
    for (const QStringList &arguments : calls) {
        QProcess process;
        process.start(lumo, arguments);
        // A call that hangs past 60 seconds stops the whole test.
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 1) << arguments.join(u' ').toStdString();
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_TRUE(err.startsWith(QStringLiteral("lumo: "))) << err.toStdString();
        EXPECT_FALSE(err.contains(QLatin1Char('\r')));
    }
}

// Standard output goes to /dev/full, where every write fails for lack of space. Each verb, help
// included, must report that failure and exit with 2.
TEST(LumoTool, OutputThatCannotBeWrittenEndsWithTwo)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("text.txt"));
    TestFiles::write(text, "Grüße");
    const QString document = dir.filePath(QStringLiteral("a.lumocalc"));
    // One valid variant, so that script and check succeed up to the point of writing their output.
    CalcDocuments::write(document, {{QStringLiteral("V1"), 1, QStringLiteral("{$a}"), QStringLiteral("$a = 1"), {}}});
    const QString questions = dir.filePath(QStringLiteral("fragen.gift"));
    TestFiles::write(questions, "Frage {=a ~b}\n");
    const QStringList calls[] = {
        {QStringLiteral("import"), dir.filePath(QStringLiteral("neu.lumoquiz")), questions},
        {QStringLiteral("encode"), text},
        {QStringLiteral("decode"), text},
        {QStringLiteral("script"), document},
        {QStringLiteral("check"), document},
        {QStringLiteral("list"), QStringLiteral(LUMO_TEST_ARCHIVE)},
        {QStringLiteral("help")},
    };
    for (const QStringList &arguments : calls) {
        QProcess process;
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QStringLiteral(LUMO_TEST_BIN_DIR "lumo"), arguments);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 2) << arguments.join(u' ').toStdString();
        const QString err = QString::fromUtf8(process.readAllStandardError());
        // Only the end of standard error is fixed; anything written before the write failure is
        // allowed.
        EXPECT_TRUE(err.endsWith(QStringLiteral("Die Ausgabe kann nicht geschrieben werden: "
                                                "Auf dem Datenträger ist nicht genug Platz.\n")))
            << err.toStdString();
    }
}

// A folder and a FIFO named like calc documents must be refused by their kind, and so must an
// empty -o value, all with 2. Check on an overflowing variant reports it with 1.
TEST(LumoTool, DocumentsThatAreNoFilesAndOddArguments)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("ordner.lumocalc"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString fifo = dir.filePath(QStringLiteral("rohr.lumocalc"));
    // The named pipe is never opened for writing, so a verb that tried to read it would block
    // instead of refusing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString document = dir.filePath(QStringLiteral("a.lumocalc"));
    // V2's number 40000 is out of range, so check reports "Variante 2" and export fails.
    CalcDocuments::write(document, {{QStringLiteral("V1"), 1, QStringLiteral("eins"), {}, {}},
                                    {QStringLiteral("V2"), 40000, QStringLiteral("zwei"), {}, {}}});
    struct Case
    {
        QStringList arguments;
        int exitCode;
        QString message;
    };
    const Case cases[] = {
        {{QStringLiteral("check"), folder}, 2,
         QStringLiteral("lumo check: „%1“ ist ein Ordner, kein LumoCalc-Dokument.\n").arg(folder)},
        {{QStringLiteral("export"), fifo}, 2,
         QStringLiteral("lumo export: „%1“ ist eine Pipe (FIFO), kein LumoCalc-Dokument.\n").arg(fifo)},
        {{QStringLiteral("export"), document, QStringLiteral("-o"), QString()}, 2,
         QStringLiteral("lumo export: Nach -o fehlt der Name der Seite.\n")},
        {{QStringLiteral("check"), document}, 1,
         QStringLiteral("Variante 2: Überlauf: Die Nummer 40000 der Variante V2 liegt nicht zwischen "
                        "-32768 und 32767.\n")},
    };
    for (const Case &c : cases) {
        const LumoRun run = LumoRun::of(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(u' ').toStdString();
        // The two streams are joined so that each message is found whichever stream the verb
        // writes it to; only the start is compared.
        EXPECT_TRUE((run.errText() + run.outText()).startsWith(c.message))
            << run.err.toStdString() << run.out.toStdString();
    }
    // The case with the empty -o left no a.html beside the document.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("a.html"))));
    // Without -o the export goes on until it reaches V2, fails with 1 and names that variant's
    // number.
    const LumoRun exported = LumoRun::of({QStringLiteral("export"), document});
    EXPECT_EQ(exported.exitCode, 1);
    EXPECT_TRUE(exported.errText().contains(QStringLiteral("Die Nummer 40000 der Variante V2"))) << exported.err.toStdString();
}

TEST(LumoTool, AWalDocumentOnAReadOnlyDiskOpens)
{
    QTemporaryDir dir;
    SmallDisk disk(dir.filePath(QStringLiteral("nur-lesen")), 1024);
    if (!disk.usable())
        GTEST_SKIP() << "a tmpfs can be mounted only as root";
    const QString document = disk.path(QStringLiteral("wal.lumocalc"));
    CalcDocuments::write(document, {{QStringLiteral("V1"), 1, QStringLiteral("{$a}"), QStringLiteral("$a = 1"), {}}});
    {
        // The scope closes the connection before the header is read and the disk is remounted.
        auto file = RC5().Connection();
        file->OpenDB(document);
        file->Execute(QStringLiteral("PRAGMA journal_mode=WAL"));
        file->Close();
    }
    ASSERT_EQ(TestFiles::read(document).at(18), 2); // WAL mode in the header
    // The last close removed the -wal file, so only the main file is on the disk when it turns
    // read-only.
    ASSERT_FALSE(QFileInfo::exists(document + QStringLiteral("-wal")));
    ASSERT_TRUE(disk.remountReadOnly());
    const LumoRun run = LumoRun::of({QStringLiteral("check"), document});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The success line of check, compared as LF-ended text.
    EXPECT_EQ(run.outText(), QStringLiteral("Die Variante ist fehlerfrei.\n"));
}

} // namespace

} // namespace lumo
