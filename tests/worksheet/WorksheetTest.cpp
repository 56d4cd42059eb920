// Worksheets of real documents printed by the build's worksheet program and
// read back with poppler's tools.

#include "CalcDocuments.h"
#include "PdfText.h"
#include "QuizDocuments.h"
#include "TestPaths.h"
#include "TestFiles.h"
#include "WorksheetFixture.h"

#include "platform/LumoError.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

namespace lumo {

namespace {

// Empty subclass that gives these tests the fixture's folders and documents under their own suite
// name.
class WorksheetTest : public WorksheetFixture
{
};

// The lines of a key page's table row that names the sheet ("Blatt 2"), or
// of its only row ("Aufgabe").
QString keyRow(const QString &keyPage, const QString &name)
{
    // Goes through the page text line by line and returns the first line whose trimmed start is
    // the name followed by a blank, so "Blatt 1" does not match the row of "Blatt 10". If no line
    // matches, it returns an empty string, and every later contains() check on the row fails.
    for (const QString &line : keyPage.split(u'\n')) {
        if (line.trimmed().startsWith(name + u' '))
            return line;
    }
    return {};
}

// One print run: a name for the trace, quiz or calculation document, framework embedded or linked
// (this matters only for calculations), number of copies, whether a key page follows, and the
// expected page count. The count is the copies plus one for the key, e.g. 3 copies with key give 4
// pages.
struct SheetCase
{
    const char *name;
    bool quiz;
    bool embedded;
    int copies;
    bool key;
    int pages;
};

} // namespace

// Every case prints with seed 4711 and then checks the page count, A4 size and the header of each
// sheet page. After that it runs either the quiz checks or the per-copy checks of the calculation.
TEST_F(WorksheetTest, EverySheetHoldsItsDrawnValuesAndTheKeyTheirAnswers)
{
    // Five copies over the three variants make copies 4 and 5 repeat variants 1 and 2.
    const QList<SheetCase> cases = {
        {"calc, one copy per variant, key", false, true, 3, true, 4},
        {"calc linked, five copies, no key", false, false, 5, false, 5},
        {"calc, one copy, key", false, true, 1, true, 2},
        {"quiz with pictures, key", true, false, 1, true, 2},
        {"quiz with pictures, no key", true, false, 1, false, 1},
    };
    for (const SheetCase &sheet : cases) {
        SCOPED_TRACE(sheet.name);
        const QString document =
            sheet.quiz ? quizWithPictures() : calcDocument(QStringLiteral("rechnen"), sheet.embedded);
        // A fresh export engine for each case, since each case builds its own document.
        const PageExport pages = exporter(document);
        // All cases print to the same path, and each Make overwrites the previous case's file.
        const QString pdf = path(QStringLiteral("seite/blatt.pdf"));
        const Worksheet::Result result =
            Worksheet::Make(pages, {.copies = sheet.copies, .key = sheet.key, .seed = 4711}, pdf);

        EXPECT_EQ(result.pdf, pdf);
        EXPECT_EQ(PdfText::pageCount(pdf), sheet.pages);
        EXPECT_TRUE(PdfText::pageSize(pdf).endsWith(QStringLiteral("(A4)"))) << qPrintable(PdfText::pageSize(pdf));
        const QStringList text = PdfText::pages(pdf);
        ASSERT_EQ(text.size(), sheet.pages);
        // Only the sheet pages carry Name, Datum and the class line; with a key the last page is
        // the key, so 4 pages give sheets 0 to 2.
        for (int page = 0; page < (sheet.key ? sheet.pages - 1 : sheet.pages); ++page) {
            EXPECT_TRUE(text.at(page).contains(QStringLiteral("Name:"))
                        && text.at(page).contains(QStringLiteral("Datum:")));
            EXPECT_TRUE(text.at(page).contains(sheet.quiz ? QStringLiteral("Klasse 6 · Geometrie")
                                                          : QStringLiteral("Klasse 5 · Grundrechenarten")));
        }

        if (sheet.quiz) {
            ASSERT_EQ(result.questions.size(), 3);
            // The second question is the one with two right answers: four responses, of which the
            // second and the fourth are right.
            EXPECT_EQ(result.questions.at(1).right, (QList<bool>{false, true, false, true}));
            // The photo on the sheet, and again on the key (the SVG drawing
            // stays a drawing, which pdfimages does not count).
            const QList<int> pictures = PdfText::picturesPerPage(pdf, sheet.pages);
            // value() gives 0 for a missing entry, so a short list fails the check instead of
            // reading out of range.
            EXPECT_EQ(pictures.value(0), 1);
            if (sheet.key) {
                EXPECT_EQ(pictures.value(1), 1);
                // The key ticks exactly the right responses.
                const QString key = text.last();
                EXPECT_TRUE(key.contains(QStringLiteral("Lösungsblatt: Formen und Zahlen")));
                // Counts lines that begin with an X followed by a blank or tab. That gives four
                // ticks: one each for the two questions with one right answer and two for the
                // question with two.
                EXPECT_EQ(key.count(QRegularExpression(QStringLiteral("(^|\\n)[ \\t]*X[ \\t]"))), 4) << qPrintable(key);
                for (const QString &right : {QStringLiteral("die rechte Hälfte"), QStringLiteral("Kreis")})
                    EXPECT_TRUE(key.contains(QRegularExpression(QStringLiteral("\\n[ \\t]*X[ \\t]+") + right)))
                        << qPrintable(right);
            }
            // The sheet page itself must carry no tick, whether or not a key follows.
            EXPECT_FALSE(text.first().contains(QRegularExpression(QStringLiteral("\\n[ \\t]*X[ \\t]"))));
            // The quiz has no per-copy values, so the calculation checks below are skipped.
            continue;
        }

        ASSERT_EQ(result.copies.size(), sheet.copies);
        for (int k = 0; k < sheet.copies; ++k) {
            const Worksheet::Copy &copy = result.copies.at(k);
            SCOPED_TRACE(k + 1);
            // One copy per variant in document order, then again from the first.
            EXPECT_EQ(copy.variant, k % 3 + 1);
            // Variant 3, the table, asks for two answers; the sum and the quotient ask for one
            // each.
            EXPECT_EQ(copy.answers.size(), copy.variant == 3 ? 2 : 1);
            // Every number in the copy's drawn exercise text must appear among the numbers
            // extracted from that copy's page.
            const QStringList shown = PdfText::numbers(text.at(k));
            for (const QString &value : PdfText::numbers(copy.text))
                EXPECT_TRUE(shown.contains(value)) << qPrintable(value + u'\n' + text.at(k));
            // The "Blatt k von n" line is checked only when more than one copy is printed.
            if (sheet.copies > 1)
                EXPECT_TRUE(text.at(k).contains(QStringLiteral("Blatt %1 von %2").arg(k + 1).arg(sheet.copies)));
            // An answer that also occurs in the exercise text may show on the sheet. Any other
            // answer must not appear there.
            for (const QString &answer : copy.answers) {
                EXPECT_FALSE(answer.isEmpty());
                // The answers are on the key only.
                if (!copy.text.contains(answer))
                    EXPECT_FALSE(shown.contains(answer)) << qPrintable(answer);
            }
            if (!sheet.key)
                continue;
            // With several copies the key has one row per sheet, "Blatt k"; a single copy gets one
            // row named "Aufgabe".
            const QString row = keyRow(
                text.last(), sheet.copies > 1 ? QStringLiteral("Blatt %1").arg(k + 1) : QStringLiteral("Aufgabe"));
            for (int j = 0; j < copy.answers.size(); ++j) {
                // Several answers of one copy are numbered "(1) …", "(2) …" in the row; a single
                // answer stands alone.
                const QString expected = copy.answers.size() > 1
                    ? QStringLiteral("(%1) %2").arg(j + 1).arg(copy.answers.at(j))
                    : copy.answers.at(j);
                EXPECT_TRUE(row.contains(expected)) << qPrintable(expected + u'\n' + text.last());
            }
        }
        // The page shows the quotient with its two places and a decimal comma.
        if (sheet.copies > 1)
            EXPECT_TRUE(result.copies.at(1).answers.at(0).contains(QRegularExpression(QStringLiteral("^\\d+,\\d\\d$"))))
                << qPrintable(result.copies.at(1).answers.at(0));
        // The key page carries the document's title as its heading.
        if (sheet.key) {
            EXPECT_TRUE(text.last().contains(QStringLiteral("Lösungsblatt: Rechnen üben")));
            // The seed, to make the same sheets again from the printout.
            EXPECT_TRUE(text.last().contains(QStringLiteral("Startwert 4711")));
        }
    }
}

// Two pictures with the same file name in different folders must each end up on the sheet.
TEST_F(WorksheetTest, TwinPicturesShowEachItsOwn)
{
    // Two pictures named x.png in two folders, told apart by their sizes.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("doc/a"))) && QDir().mkpath(path(QStringLiteral("doc/b"))));
    // The sizes are swapped between the folders (48x24 and 24x48), so the image sizes in the PDF
    // show which file was embedded for which question.
    for (const auto &[folder, size] : {std::pair{"a", QSize(48, 24)}, std::pair{"b", QSize(24, 48)}}) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(QColor(0x25, 0x74, 0xd4));
        QPainter(&picture).fillRect(0, 0, 12, 12, Qt::white);
        ASSERT_TRUE(picture.save(path(QStringLiteral("doc/%1/x.png").arg(QLatin1String(folder)))));
    }
    const QString document = path(QStringLiteral("doc/zwillinge.lumoquiz"));
    // An empty SQL text gives a quiz document without questions; the questions are inserted below.
    QuizDocuments::writeFromSql(document, QString());
    int id = 0;
    // The second path uses a backslash as separator, and it must still find doc/b/x.png.
    for (const QString &image : {QStringLiteral("a/x.png"), QStringLiteral("b\\x.png")}) {
        ++id;
        // Each question has "ja" marked right (bodyGuelty1 = 1) and "nein" as the second response.
        QuizDocuments::execute(document,
                               QStringLiteral("INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyImage,bodyResponse1,"
                                              "bodyGuelty1,bodyResponse2) VALUES (?,?,?,?,?,?,?)"),
                               {QStringLiteral("Q%1").arg(id), id, QStringLiteral("Frage %1").arg(id), image,
                                QStringLiteral("ja"), 1, QStringLiteral("nein")});
    }
    const PageExport pages = exporter(document);
    const QString pdf = path(QStringLiteral("seite/zwillinge.pdf"));
    const Worksheet::Result result = Worksheet::Make(pages, {.copies = 1, .key = false, .seed = 1}, pdf);
    // Both pictures must be found and written, and none reported missing.
    EXPECT_TRUE(result.pictures.written.size() == 2 && result.pictures.missing.isEmpty());
    QStringList sizes = PdfText::pictureSizes(pdf);
    // Sorted, so the comparison does not depend on the order of the pictures in the PDF.
    sizes.sort();
    EXPECT_EQ(sizes, (QStringList{QStringLiteral("24x48"), QStringLiteral("48x24")}));
}

// The values drawn depend only on the seed: the same seed repeats both the values and the printed
// text.
TEST_F(WorksheetTest, TheSameSeedMakesTheSameSheetAnotherSeedOtherValues)
{
    const QString document = calcDocument();
    const PageExport pages = exporter(document);
    // Six copies with key; over three variants each variant is drawn twice.
    auto make = [&](quint32 seed, const QString &name) {
        return Worksheet::Make(pages, {.copies = 6, .key = true, .seed = seed}, path(QStringLiteral("seite/") + name));
    };
    const Worksheet::Result first = make(99, QStringLiteral("a.pdf"));
    const Worksheet::Result again = make(99, QStringLiteral("b.pdf"));
    const Worksheet::Result other = make(100, QStringLiteral("c.pdf"));
    QStringList firstValues, againValues, otherValues;
    for (int k = 0; k < 6; ++k) {
        firstValues << first.copies.at(k).text << first.copies.at(k).answers;
        againValues << again.copies.at(k).text << again.copies.at(k).answers;
        otherValues << other.copies.at(k).text << other.copies.at(k).answers;
    }
    EXPECT_EQ(firstValues, againValues);
    // The printed pages must match too, not only the values in the result.
    EXPECT_EQ(PdfText::pages(path(QStringLiteral("seite/a.pdf"))), PdfText::pages(path(QStringLiteral("seite/b.pdf"))));
    // Seed 100 must change at least one drawn value or answer.
    EXPECT_NE(firstValues, otherValues);
    // Copies of one variant draw their own values.
    EXPECT_NE(first.copies.at(0).text, first.copies.at(3).text);
}

// Each failure must throw a German LumoError and leave the earlier PDF at the target path
// untouched.
TEST_F(WorksheetTest, AFailedSheetSaysWhyInGermanAndLeavesTheOldFile)
{
    const QString document = calcDocument();
    const PageExport pages = exporter(document);
    const QString pdf = path(QStringLiteral("seite/alt.pdf"));
    // "alt" stands for the sheet handed out before; its bytes are compared after each failure.
    TestFiles::write(pdf, "alt");
    // Returns the error's description, or a marker text when Make does not throw, so that
    // EXPECT_EQ shows what happened.
    auto failure = [&](const Worksheet::Options &options) -> QString {
        try {
            Worksheet::Make(pages, options, pdf);
        } catch (const LumoError &error) {
            return error.description();
        }
        return QStringLiteral("(kein Fehler)");
    };
    // The copy count must lie between 1 and 40; 0 and 41 are the values just outside.
    EXPECT_EQ(failure({.copies = 0}), QStringLiteral("Die Anzahl der Blätter muss zwischen 1 und 40 liegen."));
    EXPECT_EQ(failure({.copies = 41}), QStringLiteral("Die Anzahl der Blätter muss zwischen 1 und 40 liegen."));
    // Points the print program variable at a file that does not exist, so starting the program
    // fails.
    qputenv("LUMO_SHEET_PROGRAM", path(QStringLiteral("fehlt/lumosheet")).toUtf8());
    EXPECT_EQ(failure({}),
              QStringLiteral("Das Arbeitsblatt konnte nicht erstellt werden: Das Druckprogramm (lumosheet) "
                             "lässt sich nicht starten."));
    EXPECT_EQ(TestFiles::read(pdf), QByteArray("alt"));

    // Points the variable back at the build's program so that the remaining cases get past the
    // start.
    qputenv("LUMO_SHEET_PROGRAM", LUMO_TEST_BIN_DIR "lumosheet");

    // A folder that does not exist: the file error of the write.
    const QString nowhere = path(QStringLiteral("fehlt/blatt.pdf"));
    // The output folder is missing, so the error is the file-access error and its message begins
    // with the quoted path.
    try {
        Worksheet::Make(pages, {}, nowhere);
        ADD_FAILURE() << "no error";
    } catch (const LumoError &error) {
        EXPECT_EQ(error.number(), LumoErrors::PathFileAccess);
        EXPECT_TRUE(error.description().startsWith(QStringLiteral("Die Datei „") + nowhere
                                                   + QStringLiteral("“ kann nicht geschrieben werden: ")))
            << qPrintable(error.description());
    }
    // A failed write leaves no partial file behind.
    EXPECT_FALSE(QFileInfo::exists(nowhere));

    // A variant that does not compile stops before anything is printed.
    const QString broken = path(QStringLiteral("doc/kaputt.lumocalc"));
    // A single variant whose script reads $fehlt, which nothing sets, fails with the compiler
    // error.
    CalcDocuments::write(broken,
                         {{QStringLiteral("V1"), 1, QStringLiteral("{?c}"), QStringLiteral("$c = $fehlt + 1"), {}}});
    // (A fresh store: the engine above goes with the old one.)
    const PageExport brokenPages = exporter(broken);
    try {
        Worksheet::Make(brokenPages, {}, pdf);
        ADD_FAILURE() << "no error";
    } catch (const LumoError &error) {
        EXPECT_EQ(error.number(), LumoErrors::Compiler);
    }
    EXPECT_EQ(TestFiles::read(pdf), QByteArray("alt"));

    // A quiz without questions gives a page without exercise.
    const QString empty = path(QStringLiteral("doc/leer.lumoquiz"));
    // An empty quiz gives the worksheet's own error number and the "keine Aufgabe" message.
    QuizDocuments::writeFromSql(empty, QString());
    const PageExport emptyPages = exporter(empty);
    try {
        Worksheet::Make(emptyPages, {}, pdf);
        ADD_FAILURE() << "no error";
    } catch (const LumoError &error) {
        EXPECT_EQ(error.number(), Worksheet::ErrorNumber);
        EXPECT_EQ(error.description(),
                  QStringLiteral("Das Arbeitsblatt konnte nicht erstellt werden: Die Seite enthält keine Aufgabe."));
    }
    EXPECT_EQ(TestFiles::read(pdf), QByteArray("alt"));
}

// Plain functions with no fixture, checked against what a user might type.
TEST(WorksheetValues, SeedsCopiesAndNamesAreCheckedAsAUserTypesThem)
{
    struct SeedCase
    {
        const char *text;
        std::optional<quint32> seed;
    };
    // ParseSeed accepts whole decimal numbers from 0 to 4294967295 and trims surrounding blanks ("
    // 0 "). It rejects one past the quint32 maximum, a minus sign, trailing letters, an empty
    // text, a decimal comma and a digit outside ASCII.
    for (const SeedCase &c :
         {SeedCase{"4711", 4711u}, SeedCase{" 0 ", 0u}, SeedCase{"4294967295", 4294967295u},
          SeedCase{"4294967296", std::nullopt}, SeedCase{"-1", std::nullopt}, SeedCase{"12a", std::nullopt},
          SeedCase{"", std::nullopt}, SeedCase{"1,5", std::nullopt}, SeedCase{"٣", std::nullopt}}) {
        EXPECT_EQ(Worksheet::ParseSeed(QString::fromUtf8(c.text)), c.seed) << c.text;
    }
    // Fifty draws, each of which must lie between 1 and MaxDrawnSeed; a drawn seed is never 0.
    for (int i = 0; i < 50; ++i) {
        const quint32 seed = Worksheet::NewSeed();
        EXPECT_TRUE(seed >= 1 && seed <= Worksheet::MaxDrawnSeed);
    }
    // DefaultCopies clamps to 1..40: 0 gives 1, 3 stays 3, 55 gives 40.
    EXPECT_EQ(Worksheet::DefaultCopies(0), 1);
    EXPECT_EQ(Worksheet::DefaultCopies(3), 3);
    EXPECT_EQ(Worksheet::DefaultCopies(55), 40);
    // PdfPath appends ".pdf" when it is missing and keeps ".PDF" whatever its letter case.
    EXPECT_EQ(Worksheet::PdfPath(QStringLiteral("/a/blatt")), QStringLiteral("/a/blatt.pdf"));
    EXPECT_EQ(Worksheet::PdfPath(QStringLiteral("/a/blatt.PDF")), QStringLiteral("/a/blatt.PDF"));
    // Only the file's suffix is replaced; the dot in the folder name "b.c" stays.
    EXPECT_EQ(Worksheet::PdfBesideDocument(QStringLiteral("/a/b.c/rechnen.lumocalc")),
              QStringLiteral("/a/b.c/rechnen.pdf"));
}

} // namespace lumo
