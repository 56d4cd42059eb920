// The fast text split and replace of the base library.
#include "platform/modSpeedUp.h"

#include <gtest/gtest.h>

namespace lumo {

namespace {

// Empty text splits into no pieces, whatever the separator, and an empty separator leaves
// non-empty text whole. Every separator adds a piece, so leading, trailing and doubled separators
// give empty pieces. Matches are taken left to right without overlap: "aaa" split by "aa" matches
// at 0 and leaves "" and "a". Case matters, so "X" does not split "aXbxc".
TEST(SpeedUp, Split)
{
    struct Case
    {
        QString text, separator;
        QStringList pieces;
    };
    const Case cases[] = {
        {QString(), QStringLiteral(","), {}},
        {QString(), QString(), {}},
        {QStringLiteral("abc"), QString(), {QStringLiteral("abc")}},
        {QStringLiteral("a,b"), QStringLiteral(","), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a,b,"), QStringLiteral(","), {QStringLiteral("a"), QStringLiteral("b"), QString()}},
        {QStringLiteral(",a"), QStringLiteral(","), {QString(), QStringLiteral("a")}},
        {QStringLiteral(","), QStringLiteral(","), {QString(), QString()}},
        {QStringLiteral("a,,b"), QStringLiteral(","), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("abc"), QStringLiteral(";"), {QStringLiteral("abc")}},
        {QStringLiteral(" x\r\ny\r\n"), QStringLiteral("\r\n"), {QStringLiteral(" x"), QStringLiteral("y"), QString()}},
        {QStringLiteral("\r\n\r\n"), QStringLiteral("\r\n"), {QString(), QString(), QString()}},
        {QStringLiteral("aXbxc"), QStringLiteral("x"), {QStringLiteral("aXb"), QStringLiteral("c")}},
        {QStringLiteral("aaa"), QStringLiteral("aa"), {QString(), QStringLiteral("a")}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(modSpeedUp::Split(c.text, c.separator), c.pieces) << c.text.toStdString();
}

// An empty find leaves the text as it is. Matching resumes after each replaced match and never
// rescans what was put in: three blanks become two, and three CR LF become one replacement plus
// the last CR LF. The replacement is plain text, so "$5a" is no group reference, and "$a" is
// replaced inside "$ab" too.
TEST(SpeedUp, Replace)
{
    struct Case
    {
        QString text, find, replacement;
        Qt::CaseSensitivity cs;
        QString result;
    };
    const auto cs = Qt::CaseSensitive;
    const auto ci = Qt::CaseInsensitive;
    const Case cases[] = {
        {QStringLiteral("abc"), QString(), QStringLiteral("x"), cs, QStringLiteral("abc")},
        {QString(), QStringLiteral("a"), QStringLiteral("x"), cs, QString()},
        {QStringLiteral("a  b   c"), QStringLiteral("  "), QStringLiteral(" "), cs, QStringLiteral("a b  c")},
        {QStringLiteral("aaaa"), QStringLiteral("aa"), QStringLiteral("a"), cs, QStringLiteral("aa")},
        {QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("b"), cs, QStringLiteral("ba")},
        {QStringLiteral("$a $ab"), QStringLiteral("$a"), QStringLiteral("$5a"), cs, QStringLiteral("$5a $5ab")},
        {QStringLiteral("xAx"), QStringLiteral("a"), QStringLiteral("aa"), cs, QStringLiteral("xAx")},
        {QStringLiteral("xAx"), QStringLiteral("a"), QStringLiteral("aa"), ci, QStringLiteral("xaax")},
        {QStringLiteral("Log(Log("), QStringLiteral("Log("), QStringLiteral("Math.log("), cs, QStringLiteral("Math.log(Math.log(")},
        {QStringLiteral("\r\n\r\n\r\n"), QStringLiteral("\r\n\r\n"), QStringLiteral("</p><p>"), cs, QStringLiteral("</p><p>\r\n")},
        {QStringLiteral("ab"), QStringLiteral("ab"), QString(), cs, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(modSpeedUp::Replace(c.text, c.find, c.replacement, c.cs), c.result) << c.text.toStdString();
}

// Find and replacement may be views into the text being changed, and they are used as they were
// before the change. Replacing "ab" with "-" in "ab-ab-ab" gives five dashes, and replacing each
// "x" of "xyx" with "xyx" gives "xyxyxyx".
TEST(SpeedUp, ReplaceWithViewsIntoTheText)
{
    QString text = QStringLiteral("ab-ab-ab");
    const QString copy = text;
    modSpeedUp::ReplaceIn(text, QStringView(copy).left(2), QStringView(text).mid(2, 1));
    EXPECT_EQ(text, QStringLiteral("-----"));
    text = QStringLiteral("xyx");
    modSpeedUp::ReplaceIn(text, QStringView(text).left(1), QStringView(text));
    EXPECT_EQ(text, QStringLiteral("xyxyxyx"));
}

// Ignoring case, matches still do not overlap and the inserted text is not searched again. "AaAa"
// holds two "aa", and "aAa" yields one "[aa]" followed by the last "a".
TEST(SpeedUp, ReplaceIgnoringCaseDoesNotOverlap)
{
    EXPECT_EQ(modSpeedUp::Replace(QStringLiteral("AaAa"), u"aa", u"b", Qt::CaseInsensitive), QStringLiteral("bb"));
    EXPECT_EQ(modSpeedUp::Replace(QStringLiteral("aAa"), u"AA", u"[aa]", Qt::CaseInsensitive), QStringLiteral("[aa]a"));
    // Case is folded one character against one, so "ß" does not match "SS" and the text stays
    // unchanged.
    EXPECT_EQ(modSpeedUp::Replace(QStringLiteral("Straße"), u"SS", u"x", Qt::CaseInsensitive), QStringLiteral("Straße"));
}

}

} // namespace lumo
