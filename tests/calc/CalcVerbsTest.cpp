// The lumo verbs for LumoCalc documents, run as the real program.
#include "CalcDocuments.h"
#include "LumoRun.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "framework/cAssembly.h"
#include "calc/CalcPage.h"
#include "calc/ExerciseScript.h"
#include "document/cModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {

namespace {

using CalcDocuments::Variant;

// Each test gets its own temporary directory; document() writes a document there and returns its
// path.
class CalcVerbs : public ::testing::Test
{
protected:
    QString document(const QString &name, const QList<Variant> &variants)
    {
        const QString path = dir.filePath(name);
        CalcDocuments::write(path, variants);
        return path;
    }

    // Removed with the fixture after each test, together with every page and image written into
    // it.
    QTemporaryDir dir;
};

// Fixed GUIDs let a preview be asked for by GUID. The ids are 1 and 4, but --variant counts
// positions, so "--variant 2" means GUID-ZWEI.
const QList<Variant> TwoVariants = {
    {QStringLiteral("GUID-EINS"), 1, QStringLiteral("Berechne {$a} + {$b} = {?c}"),
     QStringLiteral("$a = Zufall(1,10)\r\n$b = Zufall(1,10)\r\n$c = $a + $b"), {}},
    {QStringLiteral("GUID-ZWEI"), 4, QStringLiteral("Wurzel aus {$q}: {?w,2}"),
     QStringLiteral("$w = Zufall(1,9)\r\n$q = $w * $w"), {}},
};

// The model opened in-process is the reference the program's output must match.
TEST_F(CalcVerbs, ScriptIsTheClipboardFormByteForByte)
{
    const QString path = document(QStringLiteral("zwei.lumocalc"), TwoVariants);
    cModel model(DocumentKind::Calc);
    model.OpenFile(path);

    // Without --preview, the script verb writes exactly the export script as UTF-8, with nothing
    // added and nothing on stderr.
    const LumoRun all = LumoRun::of({QStringLiteral("script"), path});
    EXPECT_EQ(all.exitCode, 0) << all.err.toStdString();
    EXPECT_EQ(all.out, ExerciseScript::ToHtml(model, false).toUtf8());
    EXPECT_TRUE(all.err.isEmpty());

    // --preview without --variant takes the first variant.
    const LumoRun first = LumoRun::of({QStringLiteral("script"), path, QStringLiteral("--preview")});
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.out, ExerciseScript::ToHtml(model, true, QStringLiteral("GUID-EINS")).toUtf8());

    const LumoRun second = LumoRun::of({QStringLiteral("script"), path, QStringLiteral("--preview"),
                                        QStringLiteral("--variant"), QStringLiteral("2")});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.out, ExerciseScript::ToHtml(model, true, QStringLiteral("GUID-ZWEI")).toUtf8());

    // Position 3 is out of range for two variants: this counts as a usage error (exit 2), and
    // nothing reaches stdout.
    const LumoRun third = LumoRun::of({QStringLiteral("script"), path, QStringLiteral("--preview"),
                                       QStringLiteral("--variant"), QStringLiteral("3")});
    EXPECT_EQ(third.exitCode, 2);
    EXPECT_TRUE(third.out.isEmpty());
}

TEST_F(CalcVerbs, ExportWritesPageAndCopiesImages)
{
    // "bilder" holds a source image; "seite" is the folder the page is exported into.
    QDir(dir.path()).mkpath(QStringLiteral("bilder"));
    QDir(dir.path()).mkpath(QStringLiteral("seite"));
    TestFiles::write(dir.filePath(QStringLiteral("bilder/a.png")), TestFiles::png("A-neu"));
    TestFiles::write(dir.filePath(QStringLiteral("b.png")), TestFiles::png("B"));
    // A path that does not exist on the test machine, so this image must be reported as missing.
    const QString missing = QStringLiteral("C:\\fehlt\\c.png");
    QList<Variant> variants = TwoVariants;
    // An absolute path written with backslashes must still find the file.
    variants[0].image = dir.filePath(QStringLiteral("bilder/a.png")).replace(QLatin1Char('/'), QLatin1Char('\\'));
    variants[1].image = QStringLiteral("b.png"); // beside the document
    // A third variant with id 7, no code and only the missing image.
    variants.append({{}, 7, QStringLiteral("drei"), {}, missing});
    const QString path = document(QStringLiteral("bilder.lumocalc"), variants);

    cModel model(DocumentKind::Calc);
    model.OpenFile(path);
    cAssembly archive;
    archive.ReadFramework(QStringLiteral(LUMO_TEST_ARCHIVE));
    // The expected page is built in-process from the framework archive. Both flags false give the
    // export form, the same form the export verb writes.
    const QByteArray expected = CalcPage::CreateCode(model, archive, false, false).toUtf8();

    // A different a.png already in the target folder is used to test whether export overwrites it.
    TestFiles::write(dir.filePath(QStringLiteral("seite/a.png")), TestFiles::png("A-alt"));
    const QString page = dir.filePath(QStringLiteral("seite/aufgabe"));
    LumoRun run = LumoRun::of({QStringLiteral("export"), path, QStringLiteral("-o"), page + QStringLiteral(".html")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(TestFiles::read(page + QStringLiteral(".html")), expected);
    // Without --force the existing a.png is kept, while b.png is copied since none lay there. The
    // missing image is only a warning, so the exit code stays 0.
    EXPECT_EQ(TestFiles::read(dir.filePath(QStringLiteral("seite/a.png"))), TestFiles::png("A-alt"));
    EXPECT_EQ(TestFiles::read(dir.filePath(QStringLiteral("seite/b.png"))), TestFiles::png("B"));
    // stderr holds one sentence, then each missing image on its own line.
    EXPECT_EQ(QString::fromUtf8(run.err),
              QStringLiteral("Es konnten nicht alle Bilddateien exportiert werden. Folgende Dateien wurden im "
                             "angegebenen Pfad nicht gefunden:\n")
                  + missing + QStringLiteral("\n"));

    // An upper-case .HTM target is accepted as is.
    run = LumoRun::of({QStringLiteral("export"), path, QStringLiteral("-o"), page + QStringLiteral(".HTM"),
                       QStringLiteral("--force")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(TestFiles::read(page + QStringLiteral(".HTM")), expected);
    // With --force the older a.png is replaced by the source image.
    EXPECT_EQ(TestFiles::read(dir.filePath(QStringLiteral("seite/a.png"))), TestFiles::png("A-neu"));

    // Without -o the page goes beside the document, named after it; the
    // image that lies there already stays whole even with --force.
    run = LumoRun::of({QStringLiteral("export"), path, QStringLiteral("--force")});
    // Here the target b.png and its source are the same file, and it must come out unchanged.
    EXPECT_EQ(run.exitCode, 0);
    // The page is named after bilder.lumocalc, with .html in the document's folder.
    EXPECT_EQ(TestFiles::read(dir.filePath(QStringLiteral("bilder.html"))), expected);
    EXPECT_EQ(TestFiles::read(dir.filePath(QStringLiteral("b.png"))), TestFiles::png("B"));
}

// Without -o the preview page also goes beside the document as vorschau.html. "--variant 2"
// selects GUID-ZWEI by position.
TEST_F(CalcVerbs, ExportPreviewEmbedsOneVariant)
{
    const QString path = document(QStringLiteral("vorschau.lumocalc"), TwoVariants);
    cModel model(DocumentKind::Calc);
    model.OpenFile(path);
    cAssembly archive;
    archive.ReadFramework(QStringLiteral(LUMO_TEST_ARCHIVE));
    const QString page = dir.filePath(QStringLiteral("vorschau.html"));
    const LumoRun run = LumoRun::of({QStringLiteral("export"), path, QStringLiteral("--preview"),
                                     QStringLiteral("--variant"), QStringLiteral("2")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(TestFiles::read(page), CalcPage::CreateCode(model, archive, true, false, QStringLiteral("GUID-ZWEI")).toUtf8());
}

// "y" is no number parameter, so compiling the second variant fails. Both verbs report it on
// stderr behind "lumo <verb>: " with exit 1 and empty stdout.
TEST_F(CalcVerbs, CompilerErrorIsReportedByItsDescription)
{
    const QString path = document(QStringLiteral("fehler.lumocalc"),
                                  {TwoVariants[0], {{}, 9, QStringLiteral("{?x,y}"), {}, {}}});
    for (const QString &verb : {QStringLiteral("export"), QStringLiteral("script")}) {
        const LumoRun run = LumoRun::of({verb, path});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(run.errText(), QStringLiteral("lumo ") + verb + QStringLiteral(": Aufgabe: Falscher Dezimalparameter: {?x,y}\n"));
    }
    // The failed export writes no page beside the document.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("fehler.html"))));
}

// The check goes on after a failing variant and reports each one in position order; the sound
// variant at position 3 is not mentioned. The parameter 99999 lies above 32767, the largest value
// ToInt16 accepts.
TEST_F(CalcVerbs, CheckReportsEveryFailingVariant)
{
    const QString bad = document(QStringLiteral("pruefen.lumocalc"),
                                 {TwoVariants[0],
                                  {{}, 4, QStringLiteral("||||"), {}, {}},
                                  {{}, 5, QStringLiteral("gut"), QStringLiteral("$a = 1"), {}},
                                  {{}, 8, QStringLiteral("{$a,99999}"), QStringLiteral("$a = $b"), {}}});
    LumoRun run = LumoRun::of({QStringLiteral("check"), bad});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(run.out),
              QStringLiteral("Variante 2: Aufgabentext, Zeile 1: Aufgabe: Falsche Tabellendefinition. ||||</p>...\n"
                             "Variante 4: Aufgabentext, Zeile 1: Überlauf\n"));

    // A sound document prints a count of its variants and exits 0.
    run = LumoRun::of({QStringLiteral("check"), document(QStringLiteral("gut.lumocalc"), TwoVariants)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(run.out), QStringLiteral("Alle 2 Varianten sind fehlerfrei.\n"));

    // A single variant gets its own wording instead of the count.
    run = LumoRun::of({QStringLiteral("check"), document(QStringLiteral("eine.lumocalc"), {TwoVariants[1]})});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(run.out), QStringLiteral("Die Variante ist fehlerfrei.\n"));
}

// Every case here is a usage or file error: exit 2, a message on stderr, nothing on stdout.
TEST_F(CalcVerbs, UsageAndFileErrors)
{
    // The quiz file is empty and kaputt.lumocalc holds text that is no SQLite file. text.txt and
    // fehlt.lumocalc are never created.
    TestFiles::write(dir.filePath(QStringLiteral("quiz.lumoquiz")), QByteArray());
    TestFiles::write(dir.filePath(QStringLiteral("kaputt.lumocalc")), QByteArray("kein SQLite"));
    struct Case
    {
        QStringList arguments;
        // The substring the stderr text must contain.
        const char *inError;
    };
    // a.lumocalc does not exist, yet the option errors are the ones reported, so arguments are
    // checked before any file is opened. text.txt is refused for its extension before anyone asks
    // whether it exists.
    const Case cases[] = {
        {{QStringLiteral("export")}, "Aufruf: lumo export"},
        {{QStringLiteral("script"), QStringLiteral("a.lumocalc"), QStringLiteral("--bunt")}, "Unbekannte Option"},
        {{QStringLiteral("script"), QStringLiteral("a.lumocalc"), QStringLiteral("--variant"), QStringLiteral("2")}, "--preview"},
        {{QStringLiteral("check"), dir.filePath(QStringLiteral("quiz.lumoquiz"))}, "kein LumoQuiz-Dokument"},
        {{QStringLiteral("check"), dir.filePath(QStringLiteral("text.txt"))}, "kein LumoCalc-Dokument"},
        {{QStringLiteral("check"), dir.filePath(QStringLiteral("fehlt.lumocalc"))}, "nicht gefunden"},
        {{QStringLiteral("script"), dir.filePath(QStringLiteral("kaputt.lumocalc"))}, "lumo script: "},
    };
    for (const Case &c : cases) {
        const LumoRun run = LumoRun::of(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(QString::fromUtf8(c.inError)))
            << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

}

} // namespace lumo
