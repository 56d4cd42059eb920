// The highlighters' RTF against golden files: golden/<case>.txt holds the
// input (its lines are joined with CR LF as documents store them; one line
// end at the file's end is not part of it), golden/<case>.rtf the expected
// document. Cases starting with "code_" go through the code highlighter,
// "text_" through the text highlighter.
#include "calc/highlight/CFormatLUMOE.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "calc/highlight/cFormatLUMOC.h"

#include <gtest/gtest.h>

namespace lumo {

namespace {

QString goldenDir()
{
    return QStringLiteral(LUMO_TEST_SOURCE_DIR "tests/calceditor/golden/");
}

QString readInput(const QString &name)
{
    QString text = QString::fromUtf8(TestFiles::read(goldenDir() + name + QStringLiteral(".txt")));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(u'\n'))
        text.chop(1);
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

class HighlightGolden : public ::testing::TestWithParam<const char *>
{
};

TEST_P(HighlightGolden, RtfMatchesGolden)
{
    const QString name = QString::fromLatin1(GetParam());
    const QString input = readInput(name);
    QString rtf;
    if (name.startsWith(QStringLiteral("code_"))) {
        cFormatLUMOC code;
        rtf = code.ToRtf(input);
        // A second conversion starts afresh.
        EXPECT_EQ(code.ToRtf(input), rtf);
    } else {
        CFormatLUMOE text;
        rtf = text.ToRtf(input);
        EXPECT_EQ(text.ToRtf(input), rtf);
    }
    EXPECT_TRUE(TestFiles::matchesGolden(goldenDir() + name + QStringLiteral(".rtf"), rtf.toUtf8()));
}

INSTANTIATE_TEST_SUITE_P(Cases, HighlightGolden,
                         ::testing::Values("code_keywords", "code_lower_case", "code_comments", "code_inline_comment",
                                           "code_braces_backslashes", "code_empty_lines", "text_placeholders",
                                           "text_both_kinds", "text_unclosed", "text_bars", "text_braces_backslashes",
                                           "text_empty_lines"));

TEST(Highlight, EmptyTextGivesEmptyRtf)
{
    cFormatLUMOC code;
    CFormatLUMOE text;
    EXPECT_TRUE(code.ToRtf(QString()).isEmpty());
    EXPECT_TRUE(text.ToRtf(QString()).isEmpty());
    // After a conversion, too: nothing is left over.
    code.ToRtf(QStringLiteral("a=1"));
    EXPECT_TRUE(code.ToRtf(QString()).isEmpty());
}

// The lines written between the frame's head and tail, for the exact
// wording of the rules on single lines.
QString body(const QString &rtf, const QString &firstStyle)
{
    const qsizetype from = rtf.indexOf(QStringLiteral("\\fs20 ") + firstStyle);
    EXPECT_GE(from, 0);
    QString lines = rtf.mid(from + 6 + firstStyle.size());
    EXPECT_TRUE(lines.endsWith(QStringLiteral("}\r\n")));
    lines.chop(3);
    return lines;
}

TEST(Highlight, CodeLineByTheRules)
{
    cFormatLUMOC code;
    const QString s0 = QStringLiteral("\\f0\\cb1\\cf2\\b0\\i0\\ulnone ");
    const QString s1 = QStringLiteral("\\f1\\cb3\\cf4\\b0\\i0\\ulnone ");
    const QString s3 = QStringLiteral("\\f3\\cb7\\cf8\\b0\\i0\\ulnone ");
    const QString s4 = QStringLiteral("\\f4\\cb9\\cf10\\b0\\i\\ulnone ");
    EXPECT_EQ(body(code.ToRtf(QStringLiteral("x=Zufall(1;6)")), s0),
              QStringLiteral("x") + s3 + QStringLiteral("=") + s0 + s1 + QStringLiteral("Zufall") + s0 + s3 + QStringLiteral("(") + s0 + QStringLiteral("1;6") + s3 + QStringLiteral(")") + s0
                  + QStringLiteral("\\par\r\n"));
    EXPECT_EQ(body(code.ToRtf(QStringLiteral("a = b // c")), s0),
              QStringLiteral("a ") + s3 + QStringLiteral("=") + s0 + QStringLiteral(" b ") + s4 + QStringLiteral("// c") + s0 + QStringLiteral("\\par\r\n"));
    EXPECT_EQ(body(code.ToRtf(QStringLiteral("  // Kommentar")), s0),
              s4 + QStringLiteral("  // Kommentar") + s0 + QStringLiteral("\\par\r\n"));
    // Blanks around a keyword are inside its colour; a word after the last
    // operator is written through the end of the line.
    EXPECT_EQ(body(code.ToRtf(QStringLiteral("( Wurzel )+ Sinus ")), s0),
              s3 + QStringLiteral("(") + s0 + s1 + QStringLiteral(" Wurzel ") + s0 + s3 + QStringLiteral(")") + s0 + s3 + QStringLiteral("+") + s0 + s1 + QStringLiteral(" Sinus ")
                  + s0 + QStringLiteral("\\par\r\n"));
}

TEST(Highlight, TextLineByTheRules)
{
    CFormatLUMOE text;
    const QString s0 = QStringLiteral("\\cf0 ");
    EXPECT_EQ(body(text.ToRtf(QStringLiteral("Berechne {$a} + {$b} = {?x}")), s0),
              QStringLiteral("Berechne \\cf2 \\{$a\\}\\cf0  + \\cf2 \\{$b\\}\\cf0  = \\cf3 \\{?x\\}\\cf0 \\par\r\n"));
    EXPECT_EQ(body(text.ToRtf(QStringLiteral("|a|b|")), s0),
              QStringLiteral("\\cf4 |\\cf0 a\\cf4 |\\cf0 b\\cf4 |\\cf0 \\par\r\n"));
    EXPECT_EQ(body(text.ToRtf(QStringLiteral("{?x {$a}")), s0), QStringLiteral("\\{?x \\cf2 \\{$a\\}\\cf0 \\par\r\n"));
}

}

} // namespace lumo
