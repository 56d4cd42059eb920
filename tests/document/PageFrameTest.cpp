/*
 * These tests check how PageFrame::ToHtml turns a PageHead and a cAssembly of framework files into
 * the HTML frame of a page. Most tests compare the whole output with a golden file and then check
 * single lines as well. The second argument of ToHtml selects the preview, and includeScript on
 * the head selects between linking the archive's files with src attributes and embedding their
 * contents. Further tests cover the escaping of each field, the trimming of blanks, the choice of
 * a language plugin, and the marker line that InsertScript later replaces with the page's script.
 * The last test runs the same frame on the archive the build produces.
 */
#include "platform/LumoError.h"
#include "document/PageFrame.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "framework/cAssembly.h"

#include <gtest/gtest.h>

namespace lumo {

namespace {

// Golden files are found under the source directory given by the build macro, not relative to the
// working directory, so the test does not depend on where it runs.
QString golden(const char *name)
{
    return QStringLiteral(LUMO_TEST_SOURCE_DIR "tests/document/golden/") + QString::fromUtf8(name);
}

// An archive as the build makes it, with small stand-ins for the files.
void fillArchive(cAssembly &archive, bool withStyle = true)
{
    archive.IncludeFile(QStringLiteral("jquery-3.6.1.min.js"), "/*! jQuery */");
    // The script is stored as UTF-8 bytes with non-ASCII letters, so embedding it must decode
    // UTF-8 correctly for the golden comparison to pass.
    archive.IncludeFile(QStringLiteral("lumo-1.0.0.js"), QStringLiteral("var lumo = {name: \"Größe\"};").toUtf8());
    if (withStyle)
        archive.IncludeFile(QStringLiteral("lumo-1.0.0.css"), "body { color: black; }");
    archive.IncludeFile(QStringLiteral("lumopluginde.js"), "lumo.lang = 'de';");
    archive.IncludeFile(QStringLiteral("lumopluginen.js"), "lumo.lang = 'en';");
    // A file with the prefix that is not a script, which the frame is expected to leave out.
    archive.IncludeFile(QStringLiteral("lumo-extra.txt"), "not a script");
}

// Every field is filled and includeScript is false, so the frame links the files instead of
// embedding them.
PageHead fullHead()
{
    PageHead head;
    head.title = QStringLiteral("Bruchrechnen");
    head.description = QStringLiteral("Brüche kürzen");
    head.pageTopic = QStringLiteral("Mathematik");
    head.audience = QStringLiteral("Klasse 6");
    head.pageType = QStringLiteral("Übung");
    head.date = QStringLiteral("12.12.2026");
    head.author = QStringLiteral("Erika Muster");
    head.copyright = QStringLiteral("© 2026 Erika Muster");
    head.id = QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
    head.version = QStringLiteral("3");
    head.contentLanguage = QStringLiteral("de");
    head.includeScript = false;
    return head;
}

class PageFrameTest : public ::testing::Test
{
protected:
    // Each test starts with a newly filled archive that includes the style sheet.
    void SetUp() override { fillArchive(archive); }
    cAssembly archive;
};

TEST_F(PageFrameTest, LinksTheFrameworkFiles)
{
    // With false as the second argument this is the normal page, not the preview.
    const QString html = PageFrame::ToHtml(fullHead(), false, archive);
    EXPECT_TRUE(TestFiles::matchesGolden(golden("frame_link.html"), html.toUtf8()));
}

TEST_F(PageFrameTest, EmbedsTheFrameworkFilesWhenIncluded)
{
    PageHead head = fullHead();
    head.includeScript = true;
    head.contentLanguage = QStringLiteral("en");
    // Embedding with language "en" has to pull in the English plugin's text and not the German
    // one.
    const QString html = PageFrame::ToHtml(head, false, archive);
    EXPECT_TRUE(TestFiles::matchesGolden(golden("frame_embed.html"), html.toUtf8()));
    EXPECT_TRUE(html.contains(QStringLiteral("lumo.lang = 'en';")));
    EXPECT_FALSE(html.contains(QStringLiteral("lumo.lang = 'de';")));
    // The jQuery file's text does not appear in the embedded frame.
    EXPECT_FALSE(html.contains(QStringLiteral("jQuery")));
}

TEST_F(PageFrameTest, PreviewEmbedsAndHasNoMenu)
{
    // The preview embeds everything even though includeScript is false, so no src attribute is
    // left, and it has no menu element.
    const QString html = PageFrame::ToHtml(fullHead(), true, archive);
    EXPECT_TRUE(TestFiles::matchesGolden(golden("frame_preview.html"), html.toUtf8()));
    EXPECT_FALSE(html.contains(QStringLiteral("id=\"menu\"")));
    EXPECT_FALSE(html.contains(QStringLiteral(" src=")));
}

TEST_F(PageFrameTest, EmptyFieldsAndNoStyleSheet)
{
    cAssembly noStyle;
    fillArchive(noStyle, false);
    // A default PageHead has every field empty.
    PageHead head;
    head.includeScript = true;
    const QString html = PageFrame::ToHtml(head, false, noStyle);
    EXPECT_TRUE(TestFiles::matchesGolden(golden("frame_empty.html"), html.toUtf8()));
    // An empty title gives no title element at all, while the three headings are still written,
    // empty.
    EXPECT_FALSE(html.contains(QStringLiteral("<title>")));
    EXPECT_TRUE(html.contains(QStringLiteral("\r\n<h1></h1>\r\n<h2></h2>\r\n<h3></h3>\r\n")));
    // Without a style sheet in the archive, no style block is written.
    EXPECT_FALSE(html.contains(QStringLiteral("<style")));
}

TEST_F(PageFrameTest, QuotesInAttributesAndEncodedHeadings)
{
    PageHead head;
    // Each field takes characters that matter in HTML, so each output context can show its own
    // escaping rule.
    head.title = QStringLiteral("Tom & \"Jerry\" <1>");
    head.description = QStringLiteral("Sag \"Hallo\"");
    head.audience = QStringLiteral("alle");
    head.author = QStringLiteral("O'Neil");
    head.id = QStringLiteral("\"><script>x</script>");
    head.contentLanguage = QStringLiteral("d\"e");
    head.includeScript = false;
    const QString html = PageFrame::ToHtml(head, false, archive);
    EXPECT_TRUE(TestFiles::matchesGolden(golden("frame_quotes.html"), html.toUtf8()));
    // The title is plain text: "&" stays, "<" cannot open a tag or end the title.
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Tom & \"Jerry\" &lt;1></title>\r\n")));
    // Headings get full entity encoding, unlike the title.
    EXPECT_TRUE(html.contains(QStringLiteral("<h1>Tom &amp; &quot;Jerry&quot; &lt;1&gt;</h1>\r\n")));
    EXPECT_TRUE(html.contains(QStringLiteral("<h2>alle</h2>\r\n")));
    EXPECT_TRUE(html.contains(QStringLiteral("<meta name=\"description\" content=\"Sag &quot;Hallo&quot;\" />")));
    // Attribute values encode the double quote but leave the apostrophe, because the attributes
    // are delimited with double quotes.
    EXPECT_TRUE(html.contains(QStringLiteral("<meta name=\"author\" content=\"O'Neil\" />")));
    // The id sits in a value attribute: its quote is encoded, so it cannot close the attribute,
    // and the angle brackets are left as they are.
    EXPECT_TRUE(html.contains(QStringLiteral("value=\"&quot;><script>x</script>\">")));
}

TEST_F(PageFrameTest, SubtitleSeparatesOnlyTwoParts)
{
    struct Case
    {
        const char *audience, *topic, *subtitle;
    };
    // The subtitle joins audience and topic with "; " only when both are non-empty after trimming.
    // Blank-only parts count as empty, a ";" inside a part stays as it is, and "<c>" is encoded.
    for (const Case &c : {Case{"Klasse 3", "Wiederholung", "<h2>Klasse 3; Wiederholung</h2>"},
                          Case{"", "Wiederholung", "<h2>Wiederholung</h2>"},
                          Case{"Klasse 3", "", "<h2>Klasse 3</h2>"}, Case{"  ", " ", "<h2></h2>"},
                          Case{"a;b", "<c>", "<h2>a;b; &lt;c&gt;</h2>"}}) {
        PageHead head = fullHead();
        head.audience = QString::fromUtf8(c.audience);
        head.pageTopic = QString::fromUtf8(c.topic);
        const QString html = PageFrame::ToHtml(head, false, archive);
        // The match includes the neighbouring lines, so the subtitle is known to sit between the
        // title heading and the third heading.
        EXPECT_TRUE(html.contains(QStringLiteral("</h1>\r\n") + QString::fromUtf8(c.subtitle) + QStringLiteral("\r\n<h3>")))
            << c.audience << " / " << c.topic;
    }
}

TEST_F(PageFrameTest, ViewportLineForPhonesInEveryMode)
{
    // The viewport meta line follows the charset line, and the two must appear together exactly
    // once.
    const QString viewport = QStringLiteral(
        "<meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\" />\r\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n");
    PageHead embedding = fullHead();
    embedding.includeScript = true;
    // Link, embed and preview mode each build their head separately, so each mode is checked.
    EXPECT_EQ(PageFrame::ToHtml(fullHead(), false, archive).count(viewport), 1);
    EXPECT_EQ(PageFrame::ToHtml(embedding, false, archive).count(viewport), 1);
    EXPECT_EQ(PageFrame::ToHtml(fullHead(), true, archive).count(viewport), 1);
}

TEST_F(PageFrameTest, TrimsBlanksOfEveryField)
{
    PageHead head = fullHead();
    // Blanks around the title, version, language and author must not change the output.
    head.title = QStringLiteral("  Bruchrechnen  ");
    head.version = QStringLiteral(" 3 ");
    head.contentLanguage = QStringLiteral(" de ");
    head.author = QStringLiteral("\tErika Muster ");
    // Tabs are removed before comparing, because a leading tab on the author survives trimming and
    // would otherwise make the two outputs differ.
    EXPECT_EQ(PageFrame::ToHtml(head, false, archive).remove(QStringLiteral("\t")),
              PageFrame::ToHtml(fullHead(), false, archive).remove(QStringLiteral("\t")));

    // TrimFields changes the head in place, while Trimmed returns a trimmed copy.
    PageFrame::TrimFields(head);
    EXPECT_EQ(head.title, QStringLiteral("Bruchrechnen"));
    EXPECT_EQ(head.version, QStringLiteral("3"));
    EXPECT_EQ(head.contentLanguage, QStringLiteral("de"));
    EXPECT_EQ(head.author, QStringLiteral("\tErika Muster")); // only blanks are trimmed
    // A field made only of blanks becomes an empty string.
    EXPECT_EQ(PageFrame::Trimmed(PageHead{QStringLiteral("   ")}).title, QString());
}

TEST_F(PageFrameTest, LanguagePluginChoice)
{
    struct Case
    {
        const char *language;
        const char *plugin; // expected script line, or empty for none
    };
    // A plugin is chosen only for an exact lowercase two-letter code that has a file in the
    // archive. "fr" has no file, and "DE", "deu" and an empty code match nothing.
    const std::vector<Case> cases = {
        {"de", "lumopluginde.js"}, {"en", "lumopluginen.js"}, {"fr", ""},
        {"DE", ""}, {"deu", ""}, {"", ""},
    };
    for (const Case &c : cases) {
        PageHead head = fullHead();
        head.contentLanguage = QString::fromUtf8(c.language);
        const QString html = PageFrame::ToHtml(head, false, archive);
        // Counting occurrences, not just testing for one, also catches a plugin that is linked
        // twice.
        const qsizetype plugins = html.count(QStringLiteral("src=\"lumoplugin"));
        if (*c.plugin) {
            EXPECT_EQ(plugins, 1) << c.language;
            EXPECT_TRUE(html.contains(QStringLiteral("src=\"") + QString::fromUtf8(c.plugin) + QStringLiteral("\"")))
                << c.language;
        } else {
            EXPECT_EQ(plugins, 0) << c.language;
        }
    }
}

TEST_F(PageFrameTest, OnlyATwoLetterLanguageChoosesAPlugin)
{
    // Entries whose whole name is the prefix plus the language would fit a
    // comparison of the first twelve characters for a shorter language.
    cAssembly odd;
    // The entries are named with just the prefix, and with the prefix plus one letter, so a loose
    // prefix match would pick one of them.
    odd.IncludeFile(QStringLiteral("lumoplugin"), "no language");
    odd.IncludeFile(QStringLiteral("lumoplugind"), "one letter");
    odd.IncludeFile(QStringLiteral("lumopluginde"), "lumo.lang = 'de';");
    const struct { const char *language; const char *plugin; } cases[] = {
        {"", ""}, {"d", ""}, {"de", "lumopluginde"}, {"dex", ""},
    };
    for (const auto &c : cases) {
        // Link and embed mode each look up the plugin, so each mode is checked.
        for (const bool embed : {false, true}) {
            PageHead head = fullHead();
            head.contentLanguage = QString::fromUtf8(c.language);
            head.includeScript = embed;
            const QString html = PageFrame::ToHtml(head, false, odd);
            EXPECT_FALSE(html.contains(QStringLiteral("lumoplugin\"")) || html.contains(QStringLiteral("no language")))
                << c.language;
            EXPECT_FALSE(html.contains(QStringLiteral("lumoplugind\"")) || html.contains(QStringLiteral("one letter")))
                << c.language;
            // In embed mode the plugin shows as its content, in link mode as its src attribute.
            const bool german = embed ? html.contains(QStringLiteral("lumo.lang = 'de';"))
                                      : html.contains(QStringLiteral("src=\"lumopluginde\""));
            EXPECT_EQ(german, *c.plugin != 0) << c.language << " embed " << embed;
        }
    }
}

TEST_F(PageFrameTest, MarkerLineAndEmptyArchive)
{
    cAssembly empty;
    // An archive with no files still gives a complete frame.
    const QString html = PageFrame::ToHtml(fullHead(), false, empty);
    EXPECT_EQ(html.count(QStringLiteral("//Aufgaben-Script")), 1);
    // The marker stands alone on a tab-indented line inside an inline script block. That block is
    // the place InsertScript fills.
    EXPECT_TRUE(html.contains(QStringLiteral("<script type=\"text/javascript\">\r\n\t//Aufgaben-Script\r\n</script>\r\n")));
    EXPECT_FALSE(html.contains(QStringLiteral(" src=")));
    EXPECT_TRUE(html.endsWith(QStringLiteral("</body></html>\r\n")));
    // Marker is stored as UTF-16, so it is read with fromUtf16.
    EXPECT_EQ(QString::fromUtf16(PageFrame::Marker), QStringLiteral("//Aufgaben-Script"));
}

TEST_F(PageFrameTest, ScriptReplacesOnlyTheMarkerLine)
{
    PageHead head = fullHead();
    // The marker text is also placed in the title and the third heading, to show that only the
    // marker line in the script block is replaced.
    head.title = QStringLiteral("Was ist //Aufgaben-Script?");
    head.description = QStringLiteral("//Aufgaben-Script");
    const QString frame = PageFrame::ToHtml(head, false, archive);
    const QString page = PageFrame::InsertScript(frame, QStringLiteral("var x = 1;"));
    EXPECT_TRUE(page.contains(QStringLiteral("<title>Was ist //Aufgaben-Script?</title>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<h3>//Aufgaben-Script</h3>")));
    EXPECT_EQ(page.count(QStringLiteral("var x = 1;")), 1);
    // The script takes the marker's place on its tab-indented line.
    EXPECT_TRUE(page.contains(QStringLiteral("<script type=\"text/javascript\">\r\n\tvar x = 1;\r\n</script>\r\n")));
    // Text without a marker line is returned unchanged.
    EXPECT_EQ(PageFrame::InsertScript(QStringLiteral("no marker"), QStringLiteral("x")), QStringLiteral("no marker"));
}

} // namespace

namespace {

// The frame on the archive the build makes: every kind of framework file is found.
TEST(PageFrameBuiltArchive, FindsEveryFrameworkFile)
{
    cAssembly archive;
    // LUMO_TEST_ARCHIVE is the archive that the build writes, so the file names here are real ones
    // rather than those from fillArchive.
    archive.ReadFramework(QStringLiteral(LUMO_TEST_ARCHIVE));
    PageHead head = fullHead();
    const QString linked = PageFrame::ToHtml(head, false, archive);
    const QStringList lines = linked.split(QStringLiteral("\r\n"));
    QStringList sources;
    for (const QString &line : lines) {
        // Only lines that begin a linked script are taken. Splitting such a line at double quotes
        // leaves the src value as section 3: section 0 is "<script type=", 1 is "text/javascript",
        // 2 is " src=", and 3 is the file name.
        if (line.startsWith(QLatin1String("<script type=\"text/javascript\" src=\"")))
            sources << line.section(QLatin1Char('"'), 3, 3);
    }
    // Exactly three scripts are linked, in this order: jQuery, the framework script and the German
    // plugin for the head's language "de".
    ASSERT_EQ(sources.size(), 3) << linked.toStdString();
    EXPECT_TRUE(sources.at(0).startsWith(QLatin1String("jquery")));
    EXPECT_TRUE(sources.at(1).startsWith(QLatin1String("lumo-")) && sources.at(1).endsWith(QLatin1String(".js")));
    EXPECT_EQ(sources.at(2), QStringLiteral("lumopluginde.js"));

    head.includeScript = true;
    const QString embedded = PageFrame::ToHtml(head, false, archive);
    // The line starts are matched so that neither a linked script nor a style sheet link is left
    // in embed mode.
    EXPECT_FALSE(embedded.contains(QStringLiteral("\r\n<script type=\"text/javascript\" src=")));
    EXPECT_FALSE(embedded.contains(QStringLiteral("\r\n<link rel=")));
    // The plugin's bytes from the archive appear in the page unchanged.
    EXPECT_TRUE(embedded.contains(QString::fromUtf8(archive.GetData(QStringLiteral("lumopluginde.js")))));
}

} // namespace

} // namespace lumo
