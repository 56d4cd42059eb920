// Text split and replace, and the number parameters of placeholders.
#include "LumoError.h"
#include "NumberParameter.h"
#include "modSpeedUp.h"

#include <gtest/gtest.h>

namespace {

// Empty text gives an empty list whatever the separator, and an empty separator returns the text
// whole. Otherwise n separators give n+1 pieces with empty ones kept. Matching is case-sensitive
// ("aXbxc" splits only at "x") and goes left to right without overlap ("aaa" by "aa" gives "" and
// "a").
TEST(CalcSpeedUp, Split)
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
    // On failure the text is printed to name the case.
    for (const Case &c : cases)
        EXPECT_EQ(modSpeedUp::Split(c.text, c.separator), c.pieces) << c.text.toStdString();
}

// An empty find string leaves the text unchanged. Matches are taken left to right without overlap
// and inserted text is not searched again: three spaces become one space plus the third ("a  b
// c" to "a b  c"), and "aaaa" becomes "aa". There are no word bounds, so "$a" is also replaced
// inside "$ab".
TEST(CalcSpeedUp, Replace)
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
    // The result must match exactly, case sensitivity included.
    for (const Case &c : cases)
        EXPECT_EQ(modSpeedUp::Replace(c.text, c.find, c.replacement, c.cs), c.result) << c.text.toStdString();
}

// find and replacement may be views into the text being changed or into a copy of it, and both
// must act as if read before the first change.
TEST(CalcSpeedUp, ReplaceWithViewsIntoTheText)
{
    QString text = QStringLiteral("ab-ab-ab");
    // copy keeps the old characters once text is written to, because QString detaches on write.
    const QString copy = text;
    // find is "ab" from the copy and the replacement is the "-" at index 2 of text itself, so
    // "ab-ab-ab" becomes five dashes.
    modSpeedUp::ReplaceIn(text, QStringView(copy).left(2), QStringView(text).mid(2, 1));
    EXPECT_EQ(text, QStringLiteral("-----"));
    text = QStringLiteral("xyx");
    // The replacement is the whole original "xyx", not the partly changed text: each "x" becomes
    // "xyx", giving "xyxyxyx".
    modSpeedUp::ReplaceIn(text, QStringView(text).left(1), QStringView(text));
    EXPECT_EQ(text, QStringLiteral("xyxyxyx"));
}

// Case-insensitive matches do not overlap either: "AaAa" holds two matches of "aa", and in "aAa"
// only the first two letters match "AA". "ß" is not matched by "SS", since letters are compared
// one to one.
TEST(CalcSpeedUp, ReplaceIgnoringCaseDoesNotOverlap)
{
    EXPECT_EQ(modSpeedUp::Replace(QStringLiteral("AaAa"), u"aa", u"b", Qt::CaseInsensitive), QStringLiteral("bb"));
    EXPECT_EQ(modSpeedUp::Replace(QStringLiteral("aAa"), u"AA", u"[aa]", Qt::CaseInsensitive), QStringLiteral("[aa]a"));
    EXPECT_EQ(modSpeedUp::Replace(QStringLiteral("Straße"), u"SS", u"x", Qt::CaseInsensitive), QStringLiteral("Straße"));
}

// Decimal parameter parsing: digits with at most one point and optional trailing spaces; every
// other form gives std::nullopt, and empty gives 0.
TEST(CalcNumberParameter, Values)
{
    struct Case
    {
        const char16_t *digits;
        std::optional<double> value;
    };
    const Case cases[] = {
        {u"", 0.0},       {u"2", 2.0},     {u"12", 12.0},   {u"2 ", 2.0},         {u"2.5", 2.5},
        {u".5", 0.5},     {u"2.", 2.0},    {u"007", 7.0},   {u"x", std::nullopt}, {u"-1", std::nullopt},
        {u"+1", std::nullopt}, {u"1e3", std::nullopt}, {u"1,5", std::nullopt}, {u"1 2", std::nullopt},
        {u"\t1", std::nullopt}, {u" 1", std::nullopt}, {u"1.2.3", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NumberParameter::ValueOf(QStringView(c.digits)), c.value) << QString::fromUtf16(c.digits).toStdString();
}

// Halves round to the even whole number (1.5 and 2.5 both give 2), and both int16 limits are kept.
TEST(CalcNumberParameter, RoundingHalvesToEven)
{
    const std::pair<double, qint16> cases[] = {{0.5, 0},  {1.5, 2},      {2.5, 2},      {3.5, 4},        {2.4, 2},
                                               {2.6, 3},  {32767.0, 32767}, {32767.4, 32767}, {-32768.0, -32768}};
    for (const auto &[value, whole] : cases)
        EXPECT_EQ(NumberParameter::ToInt16(value), whole) << value;
}

// Values that round outside -32768..32767 must throw LumoError number 6; 32767.5 is one of them
// because it rounds to 32768.
TEST(CalcNumberParameter, Overflow)
{
    for (double value : {32767.5, 32768.0, 40000.0, 1e300, -32769.0}) {
        try {
            NumberParameter::ToInt16(value);
            ADD_FAILURE() << value;
        } catch (const LumoError &e) {
            EXPECT_EQ(e.number(), 6);
        }
    }
}

}
