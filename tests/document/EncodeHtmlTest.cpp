/*
 * Table tests for EncodeHtml's two modes and for EncodeHtmlAttribute. Mode 0 escapes the five
 * markup characters, turns CR LF into <br /> and keeps all other characters. Mode 1 writes every
 * character as a decimal reference: the Windows-1252 code where that code page has the character,
 * otherwise the code point, and 65533 for a lone surrogate.
 */
#include "document/EncodeHtml.h"

#include <gtest/gtest.h>

namespace lumo {

namespace {

struct Case
{
    QString text;
    int mode;
    QString expected;
};

TEST(EncodeHtml, Modes)
{
    // In mode 0 an already escaped "&amp;" is escaped again, and a lone CR or LF is left as it is.
    const std::vector<Case> cases = {
        {QString(), 0, QString()},
        {QString(), 1, QString()},
        {"abc", 0, "abc"},
        {"abc", 1, "&#97;&#98;&#99;"},
        {"<", 0, "&lt;"},
        {"a<b>&\"c'd", 0, "a&lt;b&gt;&amp;&quot;c&apos;d"},
        {"Grüße ä € √", 0, "Grüße ä € √"},
        {"Zeile 1\r\nZeile 2\nZeile 3\r", 0, "Zeile 1<br />Zeile 2\nZeile 3\r"},
        {"&amp;", 0, "&amp;amp;"},
        // Windows-1252 codes where the code page has the character.
        {"ä€ß", 1, "&#228;&#128;&#223;"},
        {"„“”–—…‰™Œœ", 1, "&#132;&#147;&#148;&#150;&#151;&#133;&#137;&#153;&#140;&#156;"},
        {QString(QChar(0xA0)) + QChar(0xFF), 1, "&#160;&#255;"},
        // Code points for everything else.
        {"√", 1, "&#8730;"},
        {"αΩ", 1, "&#945;&#937;"},
        {"\U0001F600", 1, "&#128512;"},
        {"a\U0001D400b", 1, "&#97;&#119808;&#98;"},
        {QString(QChar(0xD800)) + "x", 1, "&#65533;&#120;"},
        {"\r\n", 1, "&#13;&#10;"},
        {"<\"", 1, "&#60;&#34;"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EncodeHtml(c.text, c.mode), c.expected) << c.text.toStdString() << " mode " << c.mode;
}

TEST(EncodeHtml, AttributeValuesOnlyReplaceTheDoubleQuote)
{
    // Only the double quote is replaced; ampersands, angle brackets and single quotes stay.
    EXPECT_EQ(EncodeHtmlAttribute(u"Sag \"Hallo\" & <tschüss>'"), QStringLiteral("Sag &quot;Hallo&quot; & <tschüss>'"));
    EXPECT_EQ(EncodeHtmlAttribute(u""), QString());
}

} // namespace

} // namespace lumo
