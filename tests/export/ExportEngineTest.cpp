// PageExport through its interface: pages as lumo writes them, pictures
// copied, kept or missing, the questions asked as the wizards ask them, the
// framework files beside a linked LumoQuiz page, and failures that keep what
// was there.
#include "CalcDocuments.h"
#include "platform/LumoError.h"
#include "LumoRun.h"
#include "document/PictureFile.h"
#include "QuizDocuments.h"
#include "SmallDisk.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "framework/cAssembly.h"
#include "document/cModel.h"
#include "export/KindTraits.h"
#include "export/PageBuilder.h"
#include "export/PageExport.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace lumo {

namespace {

using Answer = PageExport::Answer;
using CalcDocuments::Variant;

// Fixture giving each test a fresh temporary tree: the document and its pictures live in doc,
// pages exported through PageExport go to seite, and pages written by the lumo command go to lumo.
// Because of this split, both routes can be compared byte for byte without either one seeing the
// other's files.
class ExportEngine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An ASSERT inside SetUp ends the test before any file is written, so nothing is created
        // when the temporary directory could not be made.
        ASSERT_TRUE(dir.isValid());
        root = QDir(dir.path());
        // mkpath also creates the missing parents, so "doc/bilder" gives both doc and its
        // subfolder. Pictures can then be named beside the document and one folder below it.
        ASSERT_TRUE(root.mkpath(QStringLiteral("doc/bilder")) && root.mkpath(QStringLiteral("seite"))
                    && root.mkpath(QStringLiteral("lumo")));
        // archive holds the framework files. Tests treat GetKey(i) as the file name written beside
        // a linked page and GetData(i) as its bytes, and several tests need at least two entries.
        archive.ReadFramework(QStringLiteral(LUMO_TEST_ARCHIVE));
        // Each source picture gets its own content, so a later read of a target shows which
        // source, or which older file, ended up there.
        TestFiles::write(path(QStringLiteral("doc/bilder/a.png")), TestFiles::png("A"));
        TestFiles::write(path(QStringLiteral("doc/b.png")), TestFiles::png("B"));
        TestFiles::write(path(QStringLiteral("doc/c.png")), TestFiles::png("C"));
    }

    // Expected result paths are built with this same function, so lists from PageExport::Result
    // compare as exact strings.
    QString path(const QString &relative) const { return root.filePath(relative); }

    // Three pictures (one by absolute path with "\", two beside the
    // document) and one that does not exist.
    QString calcDocument(const QList<Variant> &extra = {})
    {
        // The document sits in doc, so the stored names "b.png" and "c.png" resolve to the
        // pictures written in SetUp.
        const QString document = path(QStringLiteral("doc/rechnen.lumocalc"));
        // The fifth field of each Variant is the picture path the export resolves; V2 is picked by
        // its GUID in a later preview. V1 turns the absolute path's "/" into "\", so the export
        // must accept that separator too.
        QList<Variant> variants = {
            {QStringLiteral("V1"), 1, QStringLiteral("{$a}"), QStringLiteral("$a = 1"),
             path(QStringLiteral("doc/bilder/a.png")).replace(QLatin1Char('/'), QLatin1Char('\\'))},
            {QStringLiteral("V2"), 2, QStringLiteral("{$b}"), QStringLiteral("$b = 2"), QStringLiteral("b.png")},
            {QStringLiteral("V3"), 3, QStringLiteral("drei"), {}, QStringLiteral("C:\\fehlt\\d.png")},
            {QStringLiteral("V4"), 4, QStringLiteral("vier"), {}, QStringLiteral("c.png")},
        };
        // Extra variants come after the four fixed ones, so their pictures are handled after a, b,
        // c and d.
        variants.append(extra);
        CalcDocuments::write(document, variants);
        return document;
    }

    // Builds a quiz with one head row and one body row. headIncludes comes from includeScript, and
    // both callers pass false, which makes a page that links the framework files instead of
    // carrying them.
    QString quizDocument(bool includeScript)
    {
        const QString document = path(QStringLiteral("doc/fragen.lumoquiz"));
        QuizDocuments::writeFromSql(document, QString());
        QuizDocuments::execute(document,
                               QStringLiteral("INSERT INTO head (headGUID,headTitle,headIncludes,headContentLanguage,"
                                              "headVersion,headDate) VALUES (?,?,?,?,?,?)"),
                               {QStringLiteral("ID"), QStringLiteral("Formen"), includeScript ? 1 : 0,
                                QStringLiteral("de"), 1, QStringLiteral("2024-01-02")});
        // The question's picture is stored as "bilder\a.png", relative to the document and with
        // "\", and the tests expect it to land flat as seite/a.png.
        QuizDocuments::execute(document,
                               QStringLiteral("INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyImage,bodyResponse1,"
                                              "bodyGuelty1) VALUES (?,?,?,?,?,?)"),
                               {QStringLiteral("Q"), 1, QStringLiteral("Rund?"), QStringLiteral("bilder\\a.png"),
                                QStringLiteral("ja"), 1});
        return document;
    }

    // QTemporaryDir removes its directory with everything in it when the fixture is destroyed, so
    // no test sees files from another.
    QTemporaryDir dir;
    QDir root;
    // Filled once in SetUp and passed to every PageExport in the test, so the framework files they
    // write come from the same set.
    cAssembly archive;
};

// Traces the four fixed pictures: a is copied from an absolute path, b from beside the document, c
// already exists at its target and is kept on No, and d does not exist.
TEST_F(ExportEngine, CalcPageIsWhatLumoWritesAndPicturesAreReported)
{
    const QString document = calcDocument();
    cModel model(DocumentKind::Calc);
    model.OpenFile(document);
    const PageExport exporter(DocumentKind::Calc, model, archive, document);

    // The target c.png gets other bytes first, so the check after the export proves that No left
    // it untouched.
    TestFiles::write(path(QStringLiteral("seite/c.png")), TestFiles::png("C-alt"));
    int asked = 0;
    PageExport::Decisions decisions;
    // The picture question gets the target path. Only c.png exists beforehand, so it is asked
    // exactly once.
    decisions.replacePictures = [&](const QString &target) {
        ++asked;
        EXPECT_EQ(target, path(QStringLiteral("seite/c.png")));
        return Answer::No;
    };
    // Default Options, so this is the real page and not a preview.
    const PageExport::Result result = exporter.ExportToFile(path(QStringLiteral("seite/aufgabe.html")), {}, decisions);
    EXPECT_FALSE(result.failure());
    EXPECT_TRUE(result.pageWritten);
    EXPECT_EQ(asked, 1);
    // written follows variant order, V1 before V2. c is not in written because the answer kept it.
    EXPECT_EQ(result.pictures.written,
              (QStringList{path(QStringLiteral("seite/a.png")), path(QStringLiteral("seite/b.png"))}));
    EXPECT_EQ(result.pictures.kept, QStringList{path(QStringLiteral("seite/c.png"))});
    // A missing picture is reported by its stored string, backslashes and drive letter included,
    // not as a resolved path.
    EXPECT_EQ(result.pictures.missing, QStringList{QStringLiteral("C:\\fehlt\\d.png")});
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("seite/c.png"))), TestFiles::png("C-alt"));
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("seite/a.png"))), TestFiles::png("A"));
    // With the head that calcDocument writes, this Calc page neither writes nor keeps any
    // framework file.
    EXPECT_TRUE(result.framework.written.isEmpty() && result.framework.kept.isEmpty());

    // Runs the lumo command into the still empty lumo folder. Its page must equal the one
    // PageExport wrote, so the GUI export and the command line produce the same bytes.
    const LumoRun run = LumoRun::of({QStringLiteral("export"), document, QStringLiteral("-o"),
                                     path(QStringLiteral("lumo/aufgabe.html"))});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("seite/aufgabe.html"))),
              TestFiles::read(path(QStringLiteral("lumo/aufgabe.html"))));
    // The written file is exactly CreateCode's text in UTF-8. The folder listing that follows also
    // counts hidden files, so a leftover temporary file would fail it.
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("seite/aufgabe.html"))),
              exporter.CreateCode({}, false).toUtf8());
    // Nothing is left beside the page but what the export wrote.
    EXPECT_EQ(QDir(path(QStringLiteral("seite"))).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("a.png"), QStringLiteral("aufgabe.html"), QStringLiteral("b.png"),
                           QStringLiteral("c.png")}));
}

// A picture path that names a pipe or a device is there but no picture:
// it is named so and never read (a pipe would wait for a writer). The page
// goes to the path given, also when that is a device, whose failure is
// reported as any other.
TEST_F(ExportEngine, OddFilesSayWhatTheyAre)
{
    const QString pipe = path(QStringLiteral("doc/bilder/rohr.png"));
    // The test stops here where a FIFO cannot be made, since everything after depends on it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString document = path(QStringLiteral("doc/seltsam.lumocalc"));
    // One FIFO, one device and one missing file, in this order. The expected message lists the
    // missing file under its own heading first, then the others with their kinds, in variant
    // order.
    CalcDocuments::write(document, {{QStringLiteral("V1"), 1, QStringLiteral("{$a}"), QStringLiteral("$a = 1"),
                                     QStringLiteral("bilder/rohr.png")},
                                    {QStringLiteral("V2"), 2, QStringLiteral("{$a}"), QStringLiteral("$a = 2"),
                                     QStringLiteral("/dev/zero")},
                                    {QStringLiteral("V3"), 3, QStringLiteral("{$a}"), QStringLiteral("$a = 3"),
                                     QStringLiteral("bilder/fehlt.png")}});
    // Passed without an extension, which the command keeps exactly as given.
    const QString page = path(QStringLiteral("seite/seltsam"));
    LumoRun run = LumoRun::of({QStringLiteral("export"), document, QStringLiteral("-o"), page});
    // Pictures that were not exported are reported on stderr but do not make the export fail: the
    // exit code stays 0.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(QFileInfo(page).isFile()) << "the name as given, without .html added";
    EXPECT_FALSE(QFileInfo::exists(page + QStringLiteral(".html")));
    EXPECT_EQ(run.errText(),
              QStringLiteral("Es konnten nicht alle Bilddateien exportiert werden. Folgende Dateien wurden im "
                             "angegebenen Pfad nicht gefunden:\nbilder/fehlt.png\nFolgende Dateien wurden nicht "
                             "exportiert:\nbilder/rohr.png (keine Bilddatei, sondern eine Pipe (FIFO))\n/dev/zero "
                             "(keine Bilddatei, sondern eine Gerätedatei)\n"));

    // Writes to /dev/full fail with "no space left on device". The page goes to the device itself,
    // so the result is exit code 2 with the path and the no-space text.
    run = LumoRun::of({QStringLiteral("export"), document, QStringLiteral("-o"), QStringLiteral("/dev/full")});
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_TRUE(run.errText().contains(QStringLiteral("/dev/full"))) << run.err.toStdString();
    EXPECT_TRUE(run.errText().contains(QStringLiteral("Auf dem Datenträger ist nicht genug Platz.")))
        << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/dev/full.html")));
    // The device still exists and is still no regular file, so the failed write did not replace it
    // with a file.
    EXPECT_TRUE(QFileInfo(QStringLiteral("/dev/full")).exists() && !QFileInfo(QStringLiteral("/dev/full")).isFile());
}

// Checks that one answer to the picture question covers every existing target in the same export.
TEST_F(ExportEngine, PictureAnswersHoldForTheWholeExport)
{
    const QString document = calcDocument();
    cModel model(DocumentKind::Calc);
    model.OpenFile(document);
    const PageExport exporter(DocumentKind::Calc, model, archive, document);
    const QString page = path(QStringLiteral("seite/aufgabe.html"));

    // Yes replaces every existing picture, asked once.
    TestFiles::write(path(QStringLiteral("seite/a.png")), TestFiles::png("A-alt"));
    TestFiles::write(path(QStringLiteral("seite/c.png")), TestFiles::png("C-alt"));
    int asked = 0;
    PageExport::Decisions yes;
    // Asked once and answered Yes, all three found pictures are written (a, b, c), both old ones
    // included.
    yes.replacePictures = [&](const QString &) { ++asked; return Answer::Yes; };
    PageExport::Result result = exporter.ExportToFile(page, {}, yes);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(result.pictures.written.size(), 3);
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("seite/a.png"))), TestFiles::png("A"));
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("seite/c.png"))), TestFiles::png("C"));

    // Cancel at the first existing picture: the page stays written, no
    // further picture is copied.
    QFile::remove(path(QStringLiteral("seite/b.png")));
    TestFiles::write(path(QStringLiteral("seite/a.png")), TestFiles::png("A-alt"));
    QFile::remove(page);
    // Always gives the same answer to every question, here Cancel.
    result = exporter.ExportToFile(page, {}, PageExport::Decisions::Always(Answer::Cancel));
    EXPECT_TRUE(result.pictures.cancelled);
    EXPECT_TRUE(QFileInfo::exists(page));
    // a is the first picture and already exists, so the cancel comes before anything is copied. b
    // is not copied even though its target is free.
    EXPECT_TRUE(result.pictures.written.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("seite/b.png"))));
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("seite/a.png"))), TestFiles::png("A-alt"));

    // A picture that lies beside its page already is its own target: kept,
    // and no question about it.
    const PageExport besideDocument(DocumentKind::Calc, model, archive, document);
    // The page goes to doc/rechnen.html, where b.png and c.png already are their own targets. They
    // count as kept without any question, and their bytes stay the source's.
    asked = 0;
    result = besideDocument.ExportToFile(PageExport::PageBesideDocument(document), {}, yes);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(result.pictures.kept,
              (QStringList{path(QStringLiteral("doc/b.png")), path(QStringLiteral("doc/c.png"))}));
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("doc/b.png"))), TestFiles::png("B"));
}

TEST_F(ExportEngine, LinkedQuizPageGetsTheFrameworkFilesBesideIt)
{
    const QString document = quizDocument(false);
    cModel model(DocumentKind::Quiz);
    model.OpenFile(document);
    const PageExport exporter(DocumentKind::Quiz, model, archive, document);
    // The test uses keys 0 and 1, so at least two framework files are required.
    ASSERT_GE(archive.Count(), 2);

    // Two framework files exist: No keeps the first and the question comes
    // again; Yes then holds for the rest.
    const QString first = path(QStringLiteral("seite/") + archive.GetKey(0));
    const QString second = path(QStringLiteral("seite/") + archive.GetKey(1));
    TestFiles::write(first, "eigene Fassung");
    TestFiles::write(second, "eigene Fassung");
    QStringList asked;
    PageExport::Decisions decisions;
    // Framework files have their own question, separate from replacePictures. The lambda records
    // every target, so both the order of the questions and their number are checked.
    decisions.replaceFrameworkFile = [&](const QString &target) {
        asked.append(target);
        return asked.size() == 1 ? Answer::No : Answer::Yes;
    };
    // replacePictures is not set. That is fine here because seite/a.png does not exist in this
    // fresh tree, so no picture question comes up.
    const PageExport::Result result = exporter.ExportToFile(path(QStringLiteral("seite/quiz.html")), {}, decisions);
    EXPECT_FALSE(result.failure());
    EXPECT_EQ(asked, (QStringList{first, second}));
    EXPECT_EQ(result.framework.kept, QStringList{first});
    // Every framework file except the first one, which the No kept.
    EXPECT_EQ(result.framework.written.size(), archive.Count() - 1);
    EXPECT_EQ(TestFiles::read(first), QByteArray("eigene Fassung"));
    for (int i = 1; i < archive.Count(); ++i)
        EXPECT_EQ(TestFiles::read(path(QStringLiteral("seite/") + archive.GetKey(i))), archive.GetData(i));
    EXPECT_EQ(result.pictures.written, QStringList{path(QStringLiteral("seite/a.png"))});

    // The command writes into lumo, where no framework file exists yet, so it asks nothing and the
    // two pages can be compared.
    const LumoRun run = LumoRun::of({QStringLiteral("export"), document, QStringLiteral("-o"),
                                     path(QStringLiteral("lumo/quiz.html"))});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("seite/quiz.html"))),
              TestFiles::read(path(QStringLiteral("lumo/quiz.html"))));

    // Cancel at a framework file ends the export before any picture.
    QFile::remove(path(QStringLiteral("seite/a.png")));
    // The framework files from the first export still exist, so the first framework question comes
    // at once. Cancel there stops the export before the picture a.png, which was just removed, is
    // copied again.
    const PageExport::Result cancelled = exporter.ExportToFile(path(QStringLiteral("seite/quiz.html")), {},
                                                                PageExport::Decisions::Always(Answer::Cancel));
    EXPECT_TRUE(cancelled.framework.cancelled);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("seite/a.png"))));
}

// A LumoCalc page that links the framework cannot run without its files;
// it gets them as a linked LumoQuiz page does, and lumo writes the same.
TEST_F(ExportEngine, LinkedCalcPageGetsTheFrameworkFilesBesideIt)
{
    const QString document = path(QStringLiteral("doc/verlinkt.lumocalc"));
    // includes set to false makes this Calc page link the framework files, as the quiz does.
    CalcDocuments::Head head;
    head.includes = false;
    // The only variant has no picture, so the result is about the framework files alone.
    CalcDocuments::write(document, {{QStringLiteral("V1"), 1, QStringLiteral("{$a}"), QStringLiteral("$a = 1"), {}}},
                         head);
    cModel model(DocumentKind::Calc);
    model.OpenFile(document);
    const PageExport exporter(DocumentKind::Calc, model, archive, document);

    // Empty Decisions are enough here because no framework file exists in seite yet, so nothing
    // needs to be asked.
    const PageExport::Result result = exporter.ExportToFile(path(QStringLiteral("seite/aufgabe.html")), {}, {});
    EXPECT_FALSE(result.failure());
    EXPECT_EQ(result.framework.written.size(), archive.Count());
    for (int i = 0; i < archive.Count(); ++i)
        EXPECT_EQ(TestFiles::read(path(QStringLiteral("seite/") + archive.GetKey(i))), archive.GetData(i));

    // An existing framework file stays without --force and is replaced with it.
    const QString first = path(QStringLiteral("lumo/") + archive.GetKey(0));
    // Only the first framework file exists in lumo. Without --force it is kept and the rest are
    // written; with --force it is replaced by the archive's bytes.
    TestFiles::write(first, "eigene Fassung");
    const QString page = path(QStringLiteral("lumo/aufgabe.html"));
    LumoRun run = LumoRun::of({QStringLiteral("export"), document, QStringLiteral("-o"), page});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(TestFiles::read(first), QByteArray("eigene Fassung"));
    for (int i = 1; i < archive.Count(); ++i)
        EXPECT_EQ(TestFiles::read(path(QStringLiteral("lumo/") + archive.GetKey(i))), archive.GetData(i));
    run = LumoRun::of({QStringLiteral("export"), document, QStringLiteral("-o"), page, QStringLiteral("--force")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(TestFiles::read(first), archive.GetData(0));
    // The page written by the command equals the one PageExport wrote, whatever was done with the
    // framework files.
    EXPECT_EQ(TestFiles::read(page), TestFiles::read(path(QStringLiteral("seite/aufgabe.html"))));

    // The preview embeds the framework and needs none of its files.
    PageExport::Options preview;
    // The preview goes into doc. Because it embeds the framework, it adds no framework file there
    // and keeps none.
    preview.preview = true;
    const PageExport::Result previewed =
        exporter.ExportToFile(path(QStringLiteral("doc/vorschau.html")), preview, {});
    EXPECT_TRUE(previewed.framework.written.isEmpty() && previewed.framework.kept.isEmpty());
}

// A quiz preview writes no framework file and renames its pictures with the preview prefix.
TEST_F(ExportEngine, QuizPreviewEmbedsTheFrameworkAndPrefixesPictures)
{
    const QString document = quizDocument(false);
    cModel model(DocumentKind::Quiz);
    model.OpenFile(document);
    const PageExport exporter(DocumentKind::Quiz, model, archive, document);
    PageExport::Options preview;
    preview.preview = true;
    const PageExport::Result result =
        exporter.ExportToFile(path(QStringLiteral("seite/vorschau.html")), preview, {});
    EXPECT_TRUE(result.framework.written.isEmpty());
    // The prefix "lumoquiz_prev" is put directly before the name, with no separator: a.png becomes
    // lumoquiz_preva.png.
    EXPECT_EQ(result.pictures.written, QStringList{path(QStringLiteral("seite/lumoquiz_preva.png"))});
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("seite/vorschau.html"))), exporter.CreateCode(preview, false).toUtf8());
}

// Twins: a/x.png and b/x.png with different content, a case twin in a
// third folder, a name with ":" beside the name it becomes.
class TwinPictures : public ExportEngine
{
protected:
    // The base SetUp runs first, so root, archive and the fixed pictures exist before the twin
    // folders are added.
    void SetUp() override
    {
        ExportEngine::SetUp();
        ASSERT_TRUE(root.mkpath(QStringLiteral("doc/a")) && root.mkpath(QStringLiteral("doc/b"))
                    && root.mkpath(QStringLiteral("doc/c")));
        TestFiles::write(path(QStringLiteral("doc/a/x.png")), TestFiles::png("Ax"));
        TestFiles::write(path(QStringLiteral("doc/b/x.png")), TestFiles::png("Bx"));
        TestFiles::write(path(QStringLiteral("doc/c/X.png")), TestFiles::png("CX"));
        // ":" is allowed in a Linux file name, so this picture really exists beside d_e.png.
        TestFiles::write(path(QStringLiteral("doc/d:e.png")), TestFiles::png("D:E"));
        TestFiles::write(path(QStringLiteral("doc/d_e.png")), TestFiles::png("D_E"));
    }

    // The stored paths of the questions, one question each.
    QString twinQuiz(const QStringList &images)
    {
        // No head row is inserted, only body rows. The ids and the GUIDs Q1, Q2 and so on follow
        // the order of images.
        const QString document = path(QStringLiteral("doc/zwillinge.lumoquiz"));
        QuizDocuments::writeFromSql(document, QString());
        int id = 0;
        for (const QString &image : images) {
            ++id;
            QuizDocuments::execute(document,
                                   QStringLiteral("INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyImage,"
                                                  "bodyResponse1,bodyGuelty1) VALUES (?,?,?,?,?,?)"),
                                   {QStringLiteral("Q%1").arg(id), id, QStringLiteral("Frage %1").arg(id), image,
                                    QStringLiteral("ja"), 1});
        }
        return document;
    }

    // The picture names of the questions, in order, as the script gives them.
    static QStringList scriptImages(const QString &page)
    {
        // Built once per process. The capture group leaves out the quotes, and globalMatch goes
        // from left to right, so the names come back in page order.
        static const QRegularExpression image(QStringLiteral("q\\.image=\"([^\"]*)\";"));
        QStringList names;
        for (auto it = image.globalMatch(page); it.hasNext();)
            names.append(it.next().captured(1));
        return names;
    }
};

TEST_F(TwinPictures, EachPictureHasItsOwnFileAndEachQuestionNamesItsOwn)
{
    // Traced: "a\x.png" becomes x.png. "b/x.png" has other bytes and becomes x-2.png. "a/x.png" is
    // the first file again and reuses x.png. "c/X.png" collides with x.png regardless of case,
    // finds x-2 taken and becomes X-3.png, keeping its case. "d:e.png" yields d_e.png to the later
    // picture of that name and becomes d_e-2.png.
    const QString document =
        twinQuiz({QStringLiteral("a\\x.png"), QStringLiteral("b/x.png"), QStringLiteral("a/x.png"),
                  QStringLiteral("c/X.png"), QStringLiteral("d:e.png"), QStringLiteral("d_e.png")});
    cModel model(DocumentKind::Quiz);
    model.OpenFile(document);
    const PageExport exporter(DocumentKind::Quiz, model, archive, document);
    // The page and the preview are checked in one run. The preview's names carry the prefix, so
    // the files of the first round do not clash with the second.
    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "preview" : "page");
        const QString prefix = preview ? QStringLiteral("lumoquiz_prev") : QString();
        PageExport::Options options;
        options.preview = preview;
        const PageExport::Result result =
            exporter.ExportToFile(path(QStringLiteral("seite/zwillinge.html")), options, {});
        ASSERT_FALSE(result.failure());
        const QString page = QString::fromUtf8(TestFiles::read(path(QStringLiteral("seite/zwillinge.html"))));
        QStringList expected = {QStringLiteral("x.png"), QStringLiteral("x-2.png"), QStringLiteral("x.png"),
                                QStringLiteral("X-3.png"), QStringLiteral("d_e-2.png"), QStringLiteral("d_e.png")};
        for (QString &name : expected)
            name.prepend(prefix);
        EXPECT_EQ(scriptImages(page), expected);
        // One file each, the same picture once, nothing asked; the bytes
        // are the picture's own.
        const QStringList written = {QStringLiteral("x.png"), QStringLiteral("x-2.png"), QStringLiteral("X-3.png"),
                                     QStringLiteral("d_e-2.png"), QStringLiteral("d_e.png")};
        const QList<QByteArray> content = {TestFiles::png("Ax"), TestFiles::png("Bx"), TestFiles::png("CX"),
                                           TestFiles::png("D:E"), TestFiles::png("D_E")};
        QStringList targets;
        for (const QString &name : written)
            targets.append(path(QStringLiteral("seite/") + prefix + name));
        EXPECT_EQ(result.pictures.written, targets);
        EXPECT_TRUE(result.pictures.kept.isEmpty() && result.pictures.missing.isEmpty()
                    && result.pictures.refused.isEmpty());
        for (qsizetype i = 0; i < targets.size(); ++i)
            EXPECT_EQ(TestFiles::read(targets.at(i)), content.at(i)) << targets.at(i).toStdString();
        // The same names again: the files of the first export are asked about.
        int asked = 0;
        PageExport::Decisions decisions;
        decisions.replacePictures = [&](const QString &) {
            ++asked;
            return Answer::No;
        };
        const PageExport::Result again =
            exporter.ExportToFile(path(QStringLiteral("seite/zwillinge.html")), options, decisions);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(again.pictures.kept, targets);
    }
}

TEST_F(TwinPictures, ACalcTextShowsItsVariantsOwnPicture)
{
    // A variant's text names its picture by its bare file name. The export must rewrite that name
    // to the variant's target and leave other names alone.
    const QString document = path(QStringLiteral("doc/zwillinge.lumocalc"));
    CalcDocuments::write(
        document,
        {{QStringLiteral("V1"), 1, QStringLiteral("<img src=\"x.png\" alt=\"eins\"> {$a}"), QStringLiteral("$a = 1"),
          QStringLiteral("a/x.png")},
         {QStringLiteral("V2"), 2, QStringLiteral("<IMG SRC='x.png' alt=zwei><a href=x.png>groß</a>"), {},
          QStringLiteral("b\\x.png")},
         {QStringLiteral("V3"), 3, QStringLiteral("<img src=\"d:e.png\" alt=\"drei\">"), {}, QStringLiteral("d:e.png")},
         {QStringLiteral("V4"), 4, QStringLiteral("<img src=\"x.png\" alt=\"vier\"><img src=\"y.png\">"), {}, {}}});
    cModel model(DocumentKind::Calc);
    model.OpenFile(document);
    const PageExport exporter(DocumentKind::Calc, model, archive, document);
    const PageExport::Result result = exporter.ExportToFile(path(QStringLiteral("seite/zwillinge.html")), {}, {});
    ASSERT_FALSE(result.failure());
    const QString page = QString::fromUtf8(TestFiles::read(path(QStringLiteral("seite/zwillinge.html"))));
    // The quotes show up escaped, so the text sits inside a quoted script string. V2 has its
    // upper-case, single-quoted and unquoted references all rewritten to x-2.png. V4 has no
    // picture, so its x.png and y.png stay as they are.
    for (const char *shown : {R"(<img src=\"x.png\" alt=\"eins\">)", R"(<IMG SRC='x-2.png' alt=zwei><a href=x-2.png>)",
                              R"(<img src=\"d_e.png\" alt=\"drei\">)", R"(<img src=\"x.png\" alt=\"vier\"><img src=\"y.png\">)"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(shown))) << shown;
    // Only three copies: V3's d:e.png gets d_e.png here because no other picture claims that name.
    EXPECT_EQ(result.pictures.written,
              (QStringList{path(QStringLiteral("seite/x.png")), path(QStringLiteral("seite/x-2.png")),
                           path(QStringLiteral("seite/d_e.png"))}));
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("seite/x-2.png"))), TestFiles::png("Bx"));
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("seite/d_e.png"))), TestFiles::png("D:E"));

    // The shown variant alone names its picture as the whole page does.
    PageExport::Options preview;
    preview.preview = true;
    // Only V2 is shown, yet it still gets x-2.png, so the numbering follows the whole document. A
    // Calc preview has no prefix.
    preview.variantGuid = QStringLiteral("V2");
    EXPECT_TRUE(exporter.CreateCode(preview, true).contains(QStringLiteral("<IMG SRC='x-2.png' alt=zwei>")));
}

TEST_F(ExportEngine, FailuresKeepWhatWasThere)
{
    // A variant that does not compile: the error comes before any file is
    // written, so the old page and the pictures stay as they were.
    const QString document = calcDocument({{QStringLiteral("V9"), 9, QStringLiteral("{?x,y}"), {}, {}}});
    cModel model(DocumentKind::Calc);
    model.OpenFile(document);
    const PageExport exporter(DocumentKind::Calc, model, archive, document);
    const QString page = path(QStringLiteral("seite/aufgabe.html"));
    TestFiles::write(page, "alte Seite");
    try {
        exporter.ExportToFile(page, {}, PageExport::Decisions::Always(Answer::Yes));
        // Reached only if ExportToFile returned normally.
        ADD_FAILURE() << "no error";
    } catch (const LumoError &error) {
        EXPECT_EQ(error.number(), LumoErrors::Compiler);
        EXPECT_TRUE(error.source().endsWith(QStringLiteral(" Main.CreateCode.0")));
    }
    EXPECT_EQ(TestFiles::read(page), QByteArray("alte Seite"));
    // Only the old page is left, so no picture and no temporary file was written before the error.
    EXPECT_EQ(QDir(path(QStringLiteral("seite"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("aufgabe.html")});

    // A page that cannot be written ends the export: no picture is copied.
    const QString good = calcDocument();
    // A folder occupies the page's path, so writing the page fails. The pictures come after the
    // page, so none is copied.
    cModel goodModel(DocumentKind::Calc);
    goodModel.OpenFile(good);
    const PageExport goodExporter(DocumentKind::Calc, goodModel, archive, good);
    ASSERT_TRUE(root.mkpath(QStringLiteral("seite/ordner.html")));
    PageExport::Result result = goodExporter.ExportToFile(path(QStringLiteral("seite/ordner.html")), {}, {});
    ASSERT_TRUE(result.pageFailure);
    EXPECT_FALSE(result.pageWritten);
    // failure() gives the first failure in the Result, here the page step. ToError turns it into a
    // LumoError with the file-access number.
    EXPECT_EQ(result.failure()->step, PageExport::Failure::Step::Page);
    EXPECT_TRUE(result.failure()->Text().startsWith(
        QStringLiteral("Die Seite „%1“ kann nicht geschrieben werden: ").arg(path(QStringLiteral("seite/ordner.html")))));
    EXPECT_EQ(result.failure()->ToError().number(), LumoErrors::PathFileAccess);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("seite/a.png"))));

    // A picture whose target is a folder stops the copying there, naming
    // both paths and the reason.
    ASSERT_TRUE(root.mkpath(QStringLiteral("seite/b.png")));
    // The old page from the first part is replaced because the answer is Yes. Then a.png is
    // written, the folder at seite/b.png stops the copying, and c is never tried.
    result = goodExporter.ExportToFile(page, {}, PageExport::Decisions::Always(Answer::Yes));
    ASSERT_TRUE(result.pictures.failure);
    EXPECT_EQ(result.pictures.failure->step, PageExport::Failure::Step::Picture);
    // path is the source and target is the place that could not be written.
    EXPECT_EQ(result.pictures.failure->path, path(QStringLiteral("doc/b.png")));
    EXPECT_EQ(result.pictures.failure->target, path(QStringLiteral("seite/b.png")));
    EXPECT_FALSE(result.pictures.failure->reason.isEmpty());
    EXPECT_EQ(result.pictures.written, QStringList{path(QStringLiteral("seite/a.png"))});
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("seite/c.png"))));
}

TEST_F(ExportEngine, OnlyPicturesAreCopiedAndNeverOverThePageOrTheFramework)
{
    // What a hostile or careless document may name as its pictures.
    const QString secret = path(QStringLiteral("geheim"));
    // Candidates that must not be copied: a file outside doc, a .png without picture content, and
    // files with picture content whose names are the page's or a framework file's. The SVG with
    // BOM, CRLF and a comment before the element counts as a picture.
    TestFiles::write(secret, "passwort");
    TestFiles::write(path(QStringLiteral("doc/notiz.png")), "kein Bild");
    TestFiles::write(path(QStringLiteral("doc/zeichnung.svg")),
                     "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<!-- Kreis -->\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    TestFiles::write(path(QStringLiteral("doc/aufgabe.html")), TestFiles::png("wie die Seite"));
    const QString frameworkName = archive.GetKey(archive.Count() - 1);
    TestFiles::write(path(QStringLiteral("doc/") + frameworkName), TestFiles::png("wie das Framework"));
    const QString document = path(QStringLiteral("doc/bilder.lumocalc"));
    // A relative name with "\" that leads out of doc to the file above.
    const QString upwards = QStringLiteral("..\\geheim");
    CalcDocuments::write(document, {{QStringLiteral("V1"), 1, QStringLiteral("eins"), {}, secret},
                                    {QStringLiteral("V2"), 2, QStringLiteral("zwei"), {}, upwards},
                                    {QStringLiteral("V3"), 3, QStringLiteral("drei"), {}, QStringLiteral("notiz.png")},
                                    {QStringLiteral("V4"), 4, QStringLiteral("vier"), {}, QStringLiteral("zeichnung.svg")},
                                    {QStringLiteral("V5"), 5, QStringLiteral("fünf"), {}, QStringLiteral("aufgabe.html")},
                                    {QStringLiteral("V6"), 6, QStringLiteral("sechs"), {}, frameworkName},
                                    {QStringLiteral("V7"), 7, QStringLiteral("sieben"), {}, QStringLiteral("b.png")}});
    cModel model(DocumentKind::Calc);
    model.OpenFile(document);
    const PageExport exporter(DocumentKind::Calc, model, archive, document);
    const QString page = path(QStringLiteral("seite/aufgabe.html"));

    // Yes to every question, as lumo export --force answers.
    const PageExport::Result result = exporter.ExportToFile(page, {}, PageExport::Decisions::Always(Answer::Yes));
    // Even with Yes to every question, only the SVG and b.png are written. The five refusals keep
    // variant order, and each carries a reason.
    EXPECT_FALSE(result.failure());
    EXPECT_EQ(result.pictures.written,
              (QStringList{path(QStringLiteral("seite/zeichnung.svg")), path(QStringLiteral("seite/b.png"))}));
    QStringList refused;
    for (const PageExport::Refusal &refusal : result.pictures.refused) {
        refused.append(refusal.path);
        EXPECT_FALSE(refusal.reason.isEmpty());
    }
    EXPECT_EQ(refused, (QStringList{secret, upwards, QStringLiteral("notiz.png"), QStringLiteral("aufgabe.html"),
                                    frameworkName}));
    // Index 3 is aufgabe.html, refused because the page has that name.
    EXPECT_EQ(result.pictures.refused.at(3).reason, QStringLiteral("trägt den Namen der Seite"));
    // The page holds its own code, not the bytes of doc/aufgabe.html.
    EXPECT_EQ(TestFiles::read(page), exporter.CreateCode({}, false).toUtf8());
    EXPECT_EQ(QDir(path(QStringLiteral("seite"))).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("aufgabe.html"), QStringLiteral("b.png"), QStringLiteral("zeichnung.svg")}));

    // lumo names each picture that was not exported, and why.
    const LumoRun run = LumoRun::of({QStringLiteral("export"), document, QStringLiteral("-o"), page,
                                     QStringLiteral("--force")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // No picture is missing here, so the message starts directly with the not-exported heading.
    // Each refusal follows as "path (reason)" on its own line.
    EXPECT_TRUE(run.errText().startsWith(QStringLiteral(
        "Es konnten nicht alle Bilddateien exportiert werden. Folgende Dateien wurden nicht exportiert:\n")))
        << run.err.toStdString();
    for (const PageExport::Refusal &refusal : result.pictures.refused)
        EXPECT_TRUE(run.errText().contains(refusal.path + QStringLiteral(" (") + refusal.reason + QStringLiteral(")\n")))
            << refusal.path.toStdString();
    EXPECT_EQ(TestFiles::read(page), exporter.CreateCode({}, false).toUtf8());
    // The file from outside doc never appears beside the page.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("seite/geheim"))));
}

TEST(PictureContent, KnownByTheirFirstBytes)
{
    // Only the head bytes decide; no file name is involved. SVG is accepted after a BOM, spaces,
    // an XML declaration, finished comments and a DOCTYPE. It is refused when the tag name goes
    // on, when the comment never ends, or when svg sits inside html.
    const struct { QByteArray head; bool picture; } cases[] = {
        {QByteArray("\xFF\xD8\xFF\xE0", 4), true},
        {"GIF89a...", true},
        {"GIF87a", true},
        {TestFiles::png(""), true},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\">", true},
        {"\xEF\xBB\xBF  <?xml version=\"1.0\"?><!-- a --><!-- b -->\n<!DOCTYPE svg PUBLIC \"x\" \"y\">\r\n<svg>", true},
        {"<svgx>", false},
        {"<!-- nie zu Ende <svg>", false},
        {"<html><svg>", false},
        {"root:x:0:0:root:/root:/bin/bash", false},
        {"\x89PN", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PictureFile::HasPictureContent(c.head), c.picture) << c.head.toStdString();
}

TEST_F(ExportEngine, AFullDiskKeepsThePageAndTheFrameworkFiles)
{
    // Skipped where the small disk cannot be mounted, so the test only runs with that right.
    SmallDisk disk(path(QStringLiteral("voll")), 512);
    if (!disk.usable())
        GTEST_SKIP() << "a tmpfs can be mounted only as root";
    const QString document = quizDocument(false);
    cModel model(DocumentKind::Quiz);
    model.OpenFile(document);
    const PageExport exporter(DocumentKind::Quiz, model, archive, document);
    const QString page = disk.path(QStringLiteral("quiz.html"));

    // The page fits, the framework's first file does not.
    const qsizetype pageSize = exporter.CreateCode({}, false).toUtf8().size();
    for (int i = 0; i < archive.Count(); ++i)
        TestFiles::write(disk.path(archive.GetKey(i)), "alt");
    const QString saved = disk.path(QStringLiteral("kopie.lumoquiz"));
    TestFiles::write(saved, "alt");
    // The first framework file must be more than 32 KiB larger than the page. Otherwise the room
    // left below might hold it too.
    ASSERT_GT(archive.GetData(0).size(), pageSize + 32 * 1024);
    // The placeholder is written before filling and removed after, so about pageSize plus 16 KiB
    // stays free: enough for the page, not for framework file 0.
    TestFiles::write(disk.path(QStringLiteral("platz")), QByteArray(pageSize + 16 * 1024, 'p'));
    disk.fill();
    QFile::remove(disk.path(QStringLiteral("platz")));
    LumoRun run = LumoRun::of({QStringLiteral("export"), document, QStringLiteral("-o"), page,
                               QStringLiteral("--force")});
    // Exit code 2, with the message naming framework file 0 as the file that could not be written.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errText(), QStringLiteral("lumo export: Die Script-Datei „%1“ kann nicht geschrieben werden: "
                                            "Auf dem Datenträger ist nicht genug Platz.\n")
                                 .arg(disk.path(archive.GetKey(0))));
    // Every framework file still holds "alt", so the failed write left the old file whole and no
    // later file was replaced.
    for (int i = 0; i < archive.Count(); ++i)
        EXPECT_EQ(TestFiles::read(disk.path(archive.GetKey(i))), QByteArray("alt"));

    // Now not even the page fits: the old one stays.
    QFile::remove(disk.path(QStringLiteral("voll.bin")));
    // Room is made for the old page, and then the disk is filled again, so the new page cannot be
    // written.
    TestFiles::write(page, "alte Seite");
    disk.fill();
    run = LumoRun::of({QStringLiteral("export"), document, QStringLiteral("-o"), page, QStringLiteral("--force")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errText(), QStringLiteral("lumo export: Die Seite „%1“ kann nicht geschrieben werden: "
                                            "Auf dem Datenträger ist nicht genug Platz.\n")
                                 .arg(page));
    EXPECT_EQ(TestFiles::read(page), QByteArray("alte Seite"));

    // Nor a document.
    try {
        // Saving the model to the full disk must throw, with both the path and the no-space reason
        // in the description.
        model.SaveFile(saved);
        ADD_FAILURE() << "no error";
    } catch (const LumoError &error) {
        EXPECT_TRUE(error.description().contains(QStringLiteral("„%1“ kann nicht gespeichert werden.").arg(saved)))
            << error.description().toStdString();
        EXPECT_TRUE(error.description().contains(QStringLiteral("Auf dem Datenträger ist nicht genug Platz.")));
    }
    EXPECT_EQ(TestFiles::read(saved), QByteArray("alt"));
    // No hidden name is left on the disk, so none of the failed writes left a temporary file
    // behind.
    for (const QString &name : QDir(disk.path(QString())).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(name.startsWith(QLatin1Char('.'))) << name.toStdString();
}

TEST(ExportEnginePaths, KindAndPageNames)
{
    // The extension is matched regardless of case. For a known kind, ForPath returns the same
    // object that For returns; for an unknown extension it returns null.
    EXPECT_EQ(KindTraits::ForPath(QStringLiteral("/a/b.LumoCalc")), &KindTraits::For(DocumentKind::Calc));
    EXPECT_EQ(KindTraits::ForPath(QStringLiteral("b.lumoquiz")), &KindTraits::For(DocumentKind::Quiz));
    EXPECT_FALSE(KindTraits::ForPath(QStringLiteral("b.txt")));
    // An existing .HTM is kept as it is, and a name without an extension gets ".html".
    // PageBesideDocument swaps the document's extension for ".html" in the same folder.
    EXPECT_EQ(PageExport::PagePath(QStringLiteral("seite.HTM")), QStringLiteral("seite.HTM"));
    EXPECT_EQ(PageExport::PagePath(QStringLiteral("seite")), QStringLiteral("seite.html"));
    EXPECT_EQ(PageExport::PageBesideDocument(QStringLiteral("/daten/bruch.lumocalc")),
              QStringLiteral("/daten/bruch.html"));
}

TEST(PageBuilder, IsChosenOnceFromTheKindAndNamesPreviewPicturesOfQuizPagesOnly)
{
    // Only a quiz preview gets a picture prefix. A Calc page has none, whether it is a preview or
    // not.
    const struct { DocumentKind kind; QString exportPrefix, previewPrefix; } cases[] = {
        {DocumentKind::Calc, QString(), QString()},
        {DocumentKind::Quiz, QString(), QStringLiteral("lumoquiz_prev")},
    };
    for (const auto &c : cases) {
        const KindTraits &traits = KindTraits::For(c.kind);
        EXPECT_EQ(traits.Kind(), c.kind);
        EXPECT_EQ(traits.Builder().PictureNamePrefix(false), c.exportPrefix);
        EXPECT_EQ(traits.Builder().PictureNamePrefix(true), c.previewPrefix);
    }
    // A document without head row: each kind reads its own defaults.
    cModel quiz(DocumentKind::Quiz);
    // CreateDB gives a document without a head row. The quiz builder then reads "de" as the
    // content language, while the Calc builder reads an empty one, even from the same quiz model.
    quiz.CreateDB();
    EXPECT_EQ(KindTraits::For(DocumentKind::Quiz).Builder().ReadHead(quiz).contentLanguage, QStringLiteral("de"));
    EXPECT_TRUE(KindTraits::For(DocumentKind::Calc).Builder().ReadHead(quiz).contentLanguage.isEmpty());
}

} // namespace

} // namespace lumo
