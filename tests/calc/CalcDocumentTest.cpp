// Page generation from stored LumoCalc documents: the script of all variants
// or of one, the image list, and the whole page with the framework linked or
// embedded (page goldens: golden/page_*.json beside golden/page_*.html).
#include "CalcDocuments.h"
#include "platform/LumoError.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "framework/cAssembly.h"
#include "calc/CalcPage.h"
#include "calc/ExerciseScript.h"
#include "document/PictureNames.h"
#include "document/cModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {

namespace {

using CalcDocuments::Variant;

// Tests that turn stored calculation documents into script, image lists and whole pages; the
// golden directory returned here sits in the source tree. Each test writes variants and a head to
// a temporary file through CalcDocuments::write, opens it in a cModel and hands the model to
// ExerciseScript or CalcPage. The fixture keeps one model and numbers each file, so a later open
// replaces what an earlier one loaded, while results already taken stay in local strings. Error
// tests check the number, the text and the chain of callers in the error source. The golden suite
// reads each case from a JSON file and compares the page with the HTML file of the same name.
QString goldenDir()
{
    return QStringLiteral(LUMO_TEST_SOURCE_DIR "tests/calc/golden/");
}

class CalcDocument : public ::testing::Test
{
protected:
    // Writes the document to a file and opens it in a fresh store.
    cModel &open(const QList<Variant> &variants, const CalcDocuments::Head &head = {})
    {
        // The counter gives each call its own file name, so a call writes a new file rather than
        // overwriting the one written before.
        const QString path = dir.filePath(QStringLiteral("doc%1.lumocalc").arg(++documents));
        CalcDocuments::write(path, variants, head);
        // Loads into the shared member model and returns that same object on every call, so a
        // second open replaces the first document's contents.
        model.OpenFile(path);
        return model;
    }

    QTemporaryDir dir;
    cModel model{DocumentKind::Calc};
    // Counts the files written so far; it is only used to build their names.
    int documents = 0;
};

TEST_F(CalcDocument, ImageListWithoutImages)
{
    // One variant with id 0 and no image. Entry 0 holds the text 0 and 32 empty slots follow, so
    // the list has 1 + 32 entries even with nothing to show.
    const QStringList images = ExerciseScript::ToImageList(open({{{}, 0, QStringLiteral("a"), {}, {}}}));
    ASSERT_EQ(images.size(), 33);
    EXPECT_EQ(images[0], QStringLiteral("0"));
    for (int i = 1; i < images.size(); ++i)
        EXPECT_TRUE(images[i].isEmpty());
}

TEST_F(CalcDocument, ImageListGrowsBy32)
{
    QList<Variant> variants;
    // Stored out of order, one variant without image in between.
    for (int i = 40; i >= 1; --i)
        variants.append({{}, i, QStringLiteral("t"), {}, QStringLiteral("C:\\Bilder\\bild%1.png").arg(i)});
    variants.append({{}, 0, QStringLiteral("ohne Bild"), {}, {}});
    // Ids run from 40 down to 1 plus id 0, yet entry i holds the image of variant i whatever the
    // storage order. 40 images need two blocks of 32, so the size is 1 + 64 = 65.
    const QStringList images = ExerciseScript::ToImageList(open(variants));
    ASSERT_EQ(images.size(), 65);
    // Here entry 0 shows 40, which equals both the highest id and the number of images.
    EXPECT_EQ(images[0], QStringLiteral("40"));
    for (int i = 1; i <= 40; ++i)
        EXPECT_EQ(images[i], QStringLiteral("C:\\Bilder\\bild%1.png").arg(i));
    for (int i = 41; i < 65; ++i)
        EXPECT_TRUE(images[i].isEmpty());
}

TEST_F(CalcDocument, ImageListAt32And33)
{
    // At the block boundary, 32 images fit one block (1 + 32 = 33 entries), while a 33rd image
    // starts a second block (1 + 64 = 65).
    for (int count : {32, 33}) {
        QList<Variant> variants;
        for (int i = 1; i <= count; ++i)
            variants.append({{}, i, QStringLiteral("t"), {}, QStringLiteral("b%1.png").arg(i)});
        const QStringList images = ExerciseScript::ToImageList(open(variants));
        EXPECT_EQ(images.size(), count == 32 ? 33 : 65);
        EXPECT_EQ(images[0], QString::number(count));
        EXPECT_EQ(images[count], QStringLiteral("b%1.png").arg(count));
    }
}

TEST_F(CalcDocument, PreviewGuidIsNotPartOfTheStatement)
{
    // A GUID containing quotes selects only the variant stored with exactly that text, so the
    // quotes cannot widen the selection.
    const QString odd = QStringLiteral("X' OR '1'='1");
    cModel &m = open({{QStringLiteral("A"), 1, QStringLiteral("eins"), {}, {}}, {odd, 2, QStringLiteral("zwei"), {}, {}}});
    // Preview of a single variant by GUID: only the second variant's text may appear.
    const QString one = ExerciseScript::ToHtml(m, true, odd);
    EXPECT_TRUE(one.contains(QStringLiteral("var out=\"<p>zwei</p>\"")));
    EXPECT_FALSE(one.contains(QStringLiteral("eins")));
    // An unknown GUID selects nothing: the compiler's empty first variant.
    const QString none = ExerciseScript::ToHtml(m, true, QStringLiteral("' OR 1=1 --"));
    EXPECT_TRUE(none.contains(QStringLiteral("var out=\"<p></p>\"")));
    // Only the placeholder exes[0] is generated, with no entry for any stored variant.
    EXPECT_FALSE(none.contains(QStringLiteral("exes[1]")));
}

TEST_F(CalcDocument, ErrorInSecondVariantGivesNoScript)
{
    // The third variant's code reads $b and $c, which no line defines, so compiling fails and no
    // script is returned even though the other variants are valid.
    cModel &m = open({{{}, 1, QStringLiteral("{$a}"), QStringLiteral("$a = 1"), {}},
                      {{}, 2, QStringLiteral("{$a}"), QStringLiteral("$a = 2"), {}},
                      {{}, 3, QStringLiteral("Nur Text"), QStringLiteral("$b = $c"), {}}});
    try {
        ExerciseScript::ToHtml(m, false);
        FAIL() << "no error";
    } catch (const LumoError &e) {
        EXPECT_EQ(e.number(), LumoErrors::Compiler);
        // The number is pinned both as the named constant and as a literal, so changing either one
        // is caught.
        EXPECT_EQ(e.number(), -2147221004);
        EXPECT_EQ(e.description(),
                  QStringLiteral("Ergebnisberechnung: Hier werden Variablen verwendet die noch nicht definiert sind:\r\n $b = $c"));
        // The source lists callers innermost first, each preceded by CRLF and a space.
        EXPECT_EQ(e.source(), QStringLiteral("\r\n cCompiler.ConvertJS.0\r\n cCompiler.ToHtml.0\r\n ucExercise.ToHtml.0"));
    }
    try {
        // Called through CreateCode with the script-only flag, the same error gains one more
        // caller at the end of the chain.
        CalcPage::CreateCode(m, cAssembly(), false, true);
        FAIL() << "no error";
    } catch (const LumoError &e) {
        EXPECT_TRUE(e.source().endsWith(QStringLiteral("\r\n ucExercise.ToHtml.0\r\n Main.CreateCode.0")));
    }
}

TEST_F(CalcDocument, VariantNumberBeyond16BitOverflows)
{
    // Id 32768 lies beyond the signed 16-bit range and raises Overflow, whose source names only
    // ucExercise.ToHtml. 32767 is accepted.
    cModel &m = open({{{}, 32768, QStringLiteral("x"), {}, {}}});
    try {
        ExerciseScript::ToHtml(m, false);
        FAIL() << "no error";
    } catch (const LumoError &e) {
        EXPECT_EQ(e.number(), LumoErrors::Overflow);
        EXPECT_EQ(e.source(), QStringLiteral("\r\n ucExercise.ToHtml.0"));
    }
    EXPECT_NO_THROW(ExerciseScript::ToHtml(open({{{}, 32767, QStringLiteral("x"), {}, {}}}), false));
}

TEST_F(CalcDocument, LoneLineEndsCountAsCrLf)
{
    // The CRLF form is the reference. LF-only, CR-only and mixed line ends in both text and code
    // must compile to the identical script.
    const QString crlf = ExerciseScript::ToHtml(
        open({{{}, 1, QStringLiteral("a\r\nb\r\n\r\n{$x}"), QStringLiteral("$x = 1\r\n$y = $x + 1"), {}}}), false);
    EXPECT_EQ(ExerciseScript::ToHtml(open({{{}, 1, QStringLiteral("a\nb\n\n{$x}"), QStringLiteral("$x = 1\n$y = $x + 1"), {}}}), false),
              crlf);
    EXPECT_EQ(ExerciseScript::ToHtml(open({{{}, 1, QStringLiteral("a\rb\r\n\r{$x}"), QStringLiteral("$x = 1\r$y = $x + 1"), {}}}), false),
              crlf);
}

TEST_F(CalcDocument, ReadHead)
{
    // Only date, includes and version are set. The other fields keep Head's defaults and must read
    // back unchanged.
    CalcDocuments::Head head;
    head.date = QStringLiteral("2024-03-01 10:20:30");
    head.includes = false;
    head.version = 7;
    const PageHead read = CalcPage::ReadHead(open({{{}, 0, {}, {}, {}}}, head));
    EXPECT_EQ(read.title, head.title);
    EXPECT_EQ(read.description, head.description);
    EXPECT_EQ(read.pageTopic, head.pageTopic);
    EXPECT_EQ(read.audience, head.audience);
    EXPECT_EQ(read.pageType, head.pageType);
    EXPECT_EQ(read.author, head.author);
    EXPECT_EQ(read.copyright, head.copyright);
    EXPECT_EQ(read.id, head.guid);
    // The stored integer version reads back as text.
    EXPECT_EQ(read.version, QStringLiteral("7"));
    EXPECT_EQ(read.contentLanguage, head.language);
    // The stored date and time read back as day.month.year, with the time dropped.
    EXPECT_EQ(read.date, QStringLiteral("01.03.2024"));
    // Includes stored as 0 maps to includeScript being false.
    EXPECT_FALSE(read.includeScript);
}

TEST_F(CalcDocument, NewDocumentCompiles)
{
    // A new, unsaved database already holds one empty variant, which compiles to an empty
    // paragraph in exes[0].
    model.CreateDB();
    const QString script = ExerciseScript::ToHtml(model, false);
    EXPECT_TRUE(script.contains(QStringLiteral("exes[0] = new function() {this.ToHTML = function() {var out=\"<p></p>\";")));
}

// Whole pages against goldens. Each input names the head, the archive
// entries (name and text) and whether the preview page is asked for.
class CalcPageGolden : public ::testing::TestWithParam<const char *>
{
};

TEST_P(CalcPageGolden, PageMatchesGolden)
{
    // The parameter names both the JSON input and the golden HTML beside it.
    const QString name = QString::fromLatin1(GetParam());
    const QJsonObject input = QJsonDocument::fromJson(TestFiles::read(goldenDir() + name + QStringLiteral(".json"))).object();
    ASSERT_FALSE(input.isEmpty()) << "input missing: " << name.toStdString();

    CalcDocuments::Head head;
    const QJsonObject h = input.value(QStringLiteral("head")).toObject();
    // Each head field keeps its default when its key is absent from the input.
    head.language = h.value(QStringLiteral("language")).toString(head.language);
    head.includes = h.value(QStringLiteral("includes")).toBool(head.includes);
    head.title = h.value(QStringLiteral("title")).toString(head.title);

    cAssembly archive;
    for (const QJsonValue &entry : input.value(QStringLiteral("archive")).toArray()) {
        const QJsonArray pair = entry.toArray();
        // Each archive entry is a pair of name and text, and the text is stored as UTF-8.
        archive.IncludeFile(pair.at(0).toString(), pair.at(1).toString().toUtf8());
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.lumocalc"));
    CalcDocuments::write(path, CalcDocuments::fromJson(input), head);
    cModel model(DocumentKind::Calc);
    model.OpenFile(path);
    const bool preview = input.value(QStringLiteral("preview")).toBool();
    // The fourth argument false asks for the whole page. The preview GUID is empty when the input
    // has none.
    const QString page = CalcPage::CreateCode(model, archive, preview, false,
                                               input.value(QStringLiteral("previewGuid")).toString());
    EXPECT_TRUE(TestFiles::matchesGolden(goldenDir() + name + QStringLiteral(".html"), page.toUtf8()));

    // The page is the frame with the script in place of the marker line.
    const QString script = CalcPage::CreateCode(model, archive, preview, true,
                                                 input.value(QStringLiteral("previewGuid")).toString());
    // The script follows a CRLF and a tab, and the frame's fixed closing tail comes after it.
    EXPECT_TRUE(page.contains(QStringLiteral("<script type=\"text/javascript\">\r\n\t") + script
                              + QStringLiteral("\r\n</script>\r\n</body></html>\r\n")));
}

// Four cases: a linked and an embedded framework, a preview page, and a title containing quotes.
INSTANTIATE_TEST_SUITE_P(Pages, CalcPageGolden,
                         ::testing::Values("page_linked_en", "page_embedded_de", "page_preview",
                                           "page_title_quotes"));

}

TEST(CalcPictureReferences, AReferenceFollowsItsPicturesNameBesideThePage)
{
    // Two pictures share a file name in different folders. The first one listed keeps the name and
    // the second becomes x-2.png. A colon in a name becomes an underscore.
    const PictureNames pictures({QStringLiteral("a/x.png"), QStringLiteral("b/x.png"), QStringLiteral("a/50%#&.png"),
                                 QStringLiteral("b/50%#&.png"), QStringLiteral("c/d:e.png")});
    const struct
    {
        QString text, own, followed;
    } cases[] = {
        // A name that stays: the text stays as written.
        {QStringLiteral("<img src=\"x.png\">"), QStringLiteral("a/x.png"), QStringLiteral("<img src=\"x.png\">")},
        {QStringLiteral("<img src=\"x.png\">"), QStringLiteral("b/x.png"), QStringLiteral("<img src=\"x-2.png\">")},
        {QStringLiteral("<img src=\"b/x.png\">"), QStringLiteral("b/x.png"), QStringLiteral("<img src=\"x-2.png\">")},
        {QStringLiteral("<img\r\nSRC = 'x.png' alt='x.png'>"), QStringLiteral("b/x.png"),
         QStringLiteral("<img\r\nSRC = 'x-2.png' alt='x.png'>")},
        {QStringLiteral("<img src=\\\"x.png\\\">"), QStringLiteral("b/x.png"), QStringLiteral("<img src=\\\"x-2.png\\\">")},
        {QStringLiteral("<a href=x.png>x.png</a>"), QStringLiteral("b/x.png"), QStringLiteral("<a href=x-2.png>x.png</a>")},
        {QStringLiteral("<td background=\"x.png\">"), QStringLiteral("b/x.png"), QStringLiteral("<td background=\"x-2.png\">")},
        // Without a picture of its own the first listed of that name.
        {QStringLiteral("<img src=\"x.png\">"), QString(), QStringLiteral("<img src=\"x.png\">")},
        {QStringLiteral("<img src=\"d:e.png\">"), QString(), QStringLiteral("<img src=\"d_e.png\">")},
        // Written as an address, and a name that needs escaping in one.
        {QStringLiteral("<img src=\"50%25%23&amp;.png\">"), QStringLiteral("b/50%#&.png"),
         QStringLiteral("<img src=\"50%25%23&amp;-2.png\">")},
        {QStringLiteral("<img src='50%#&.png'>"), QStringLiteral("b/50%#&.png"), QStringLiteral("<img src='50%25%23&amp;-2.png'>")},
        // Names of other files, placeholders and plain text stay.
        {QStringLiteral("<img src=\"y.png\"> {$x} = 3 x.png"), QStringLiteral("b/x.png"),
         QStringLiteral("<img src=\"y.png\"> {$x} = 3 x.png")},
        {QStringLiteral("<img src=\"x.png"), QStringLiteral("b/x.png"), QStringLiteral("<img src=\"x.png")},
    };
    // Only references inside src, href or background values that match the own picture's name are
    // rewritten. Attribute case, spacing, quote style and backslash-escaped quotes are kept. Alt
    // text, link text, other files and an unclosed quote are left alone. A name that needs
    // escaping is written percent- and entity-escaped.
    for (const auto &c : cases)
        EXPECT_EQ(ExerciseScript::FollowPictureNames(c.text, pictures, c.own), c.followed) << c.text.toStdString();
}

} // namespace lumo
