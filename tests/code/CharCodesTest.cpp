/*
 * Tests the CharCodes conversions between text and numeric character references. EncodeCharCodes
 * encodes every character, EncodeScriptCharCodes encodes only inside string literals, and
 * ConvertToCharCodes picks between them by a flag. ConvertToText decodes and throws LumoError for
 * numbers outside −32768 to 1114111. expectCases runs each case table through the returning
 * function and through the overload that writes into a caller's QString. For that overload,
 * expectIntoEveryBuffer tries several starting buffers, checks that a shared copy stays untouched
 * and that capacity never shrinks. TextGenerator builds seeded random texts for the round-trip,
 * idempotence and buffer-reuse tests.
 */
#include "code/CharCodes.h"
#include "platform/LumoError.h"

#include <QList>
#include <QString>
#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace lumo {

namespace {

struct Case
{
    QString input;
    QString expected;
};

// Reads a NUL-terminated UTF-16 literal, so an embedded NUL would end the text early; units covers
// that.
QString u(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Texts with NUL or lone surrogates, which literals cannot carry.
QString units(std::initializer_list<char16_t> codes)
{
    // Each code is appended unchanged as one UTF-16 unit; for example, {0xD83D, u'x'} gives a text
    // of two units.
    QString text;
    for (char16_t code : codes)
        text += QChar(code);
    return text;
}

std::string show(const QString &text)
{
    std::string shown;
    for (QChar c : text) {
        if (c.unicode() < 32 || c.unicode() > 126)
            shown += "\\u" + QString::number(c.unicode(), 16).rightJustified(4, u'0').toStdString();
        else
            shown += char(c.unicode());
    }
    return shown;
}

using Convert = QString (*)(QStringView);
using ConvertInto = void (*)(QStringView, QString &);

// What a caller's string may hold before it receives a result: nothing,
// less or more than the result needs, or a block shared with another string
// that must stay as it is.
std::vector<QString> startingBuffers()
{
    // The reservation leaves capacity far beyond the three units the string holds.
    QString reserved = QStringLiteral("alt");
    reserved.reserve(100000);
    // Five starting states: null, empty, one unit, 3000 units (more than most results need) and
    // the reserved string.
    return {QString(), QStringLiteral(""), QStringLiteral("x"), QString(3000, u'Q'), reserved};
}

void expectIntoEveryBuffer(QStringView input, const QString &expected, ConvertInto convertInto)
{
    for (const QString &start : startingBuffers()) {
        SCOPED_TRACE("buffer of " + std::to_string(start.size()) + " units");
        // Through Qt's implicit sharing, shared and out start on one block; the check below proves
        // the overload detaches instead of writing into it.
        const QString shared = start;
        QString out = start;
        convertInto(input, out);
        EXPECT_EQ(show(out), show(expected));
        EXPECT_EQ(shared, start);
        QString own = start;
        // own gets a block of its own, so the capacity measured is out's alone, and the result
        // must keep at least that much.
        own.detach();
        const qsizetype capacity = own.capacity();
        convertInto(input, own);
        EXPECT_EQ(show(own), show(expected));
        EXPECT_GE(own.capacity(), capacity);
    }
}

// Every case goes through the returning function and through the overload
// that writes into a caller's string.
void expectCases(const std::vector<Case> &cases, Convert convert, ConvertInto convertInto)
{
    for (const Case &c : cases) {
        SCOPED_TRACE("input: " + show(c.input));
        // The returning function must give the same text as the overload.
        EXPECT_EQ(show(convert(c.input)), show(c.expected));
        expectIntoEveryBuffer(c.input, c.expected, convertInto);
    }
}

TEST(CharCodes, EncodesEveryCharacterAndKeepsExistingReferences)
{
    // Each unit outside a kept reference becomes &# plus its decimal value and ";". For example,
    // in "&#123456789;" the ";" stands 11 units after the "&", beyond the 10 allowed, so all 12
    // units get encoded. In "&#;" it stands only 2 units after. The same address serves as Convert
    // and as ConvertInto because the pointer type selects the overload.
    expectCases(
        {
            {u(u""), u(u"")},
            {u(u"Hi"), u(u"&#72;&#105;")},
            {u(u"Ä"), u(u"&#196;")},
            {u(u"AT&amp;T"), u(u"&#65;&#84;&amp;&#84;")},
            {u(u"\r\n"), u(u"&#13;&#10;")},
            {u(u"&"), u(u"&#38;")},
            {u(u"a&"), u(u"&#97;&#38;")},
            {u(u"&#"), u(u"&#38;&#35;")},
            {units({0}), u(u"&#0;")},
            {units({0x8000, 0xE000, 0xFFFF}), u(u"&#32768;&#57344;&#65535;")},
            {u(u"ß €"), u(u"&#223;&#32;&#8364;")},
            // Numeric references: the first ";" 3 to 10 units after the "&",
            // whatever stands between.
            {u(u"&#xyz;"), u(u"&#xyz;")},
            {u(u"&#65;"), u(u"&#65;")},
            {u(u"&#1234567;"), u(u"&#1234567;")},
            {u(u"&#12345678;"), u(u"&#12345678;")},
            {u(u"&#123456789;"),
             u(u"&#38;&#35;&#49;&#50;&#51;&#52;&#53;&#54;&#55;&#56;&#57;&#59;")},
            {u(u"&#;"), u(u"&#38;&#35;&#59;")},
            {u(u"&#;;"), u(u"&#;;")},
            {u(u"&#a;b;"), u(u"&#a;&#98;&#59;")},
            {u(u"&#a b;"), u(u"&#a b;")},
            // Named references: "&", one unit other than "#", lower-case
            // letters and ";" 2 to 8 units after the "&".
            {u(u"&auml;"), u(u"&auml;")},
            {u(u"&Auml;"), u(u"&Auml;")},
            {u(u"&aUml;"), u(u"&#38;&#97;&#85;&#109;&#108;&#59;")},
            {u(u"&a;"), u(u"&a;")},
            {u(u"& ;"), u(u"& ;")},
            {u(u"&;"), u(u"&#38;&#59;")},
            {u(u"&abcdefg;"), u(u"&abcdefg;")},
            {u(u"&abcdefgh;"), u(u"&#38;&#97;&#98;&#99;&#100;&#101;&#102;&#103;&#104;&#59;")},
            {u(u"&amp"), u(u"&#38;&#97;&#109;&#112;")},
            {u(u"&a1;"), u(u"&#38;&#97;&#49;&#59;")},
            {u(u"&&a;"), u(u"&&a;")},
            {u(u"x&amp;&#9;y"), u(u"&#120;&amp;&#9;&#121;")},
            // A CR LF can only survive inside a kept numeric reference.
            {u(u"&#1\r\n2;"), u(u"&#1<br />2;")},
            {u(u"&#\r\n\r\n;\r\n"), u(u"&#<br /><br />;&#13;&#10;")},
        },
        &CharCodes::EncodeCharCodes, &CharCodes::EncodeCharCodes);
}

// A full surrogate pair becomes one reference to its code point: 0xD83D 0xDE00 give 0x1F600 =
// 128512, and 0xDBFF 0xDFFF give 1114111. In {0xD83D, 0xD83D, 0xDE00}, only the second and third
// units pair up.
TEST(CharCodes, EncodesACharacterAboveTheBasicPlaneAsOneReference)
{
    expectCases(
        {
            {u(u"😀"), u(u"&#128512;")},
            {u(u"a😀b"), u(u"&#97;&#128512;&#98;")},
            {u(u"𐀀"), u(u"&#65536;")},
            {units({0xDBFF, 0xDFFF}), u(u"&#1114111;")},
            // Halves without their partner keep their unit value.
            {units({0xD83D}), u(u"&#55357;")},
            {units({0xDE00}), u(u"&#56832;")},
            {units({0xDE00, 0xD83D}), u(u"&#56832;&#55357;")},
            {units({0xD83D, 0xD83D, 0xDE00}), u(u"&#55357;&#128512;")},
            {units({0xD83D, u'x'}), u(u"&#55357;&#120;")},
            {u(u"&#😀;"), u(u"&#😀;")},
        },
        &CharCodes::EncodeCharCodes, &CharCodes::EncodeCharCodes);
}

// Outside quotes nothing changes, and inside them each unit is encoded except for the following. A
// backslash and the whole character after it are kept, even when that character is a pair. Tag
// contents between "<" and ">" are kept. Tab, CR and LF are kept. There is no comment handling:
// the apostrophe in "// it's x" opens a literal. A matching quote closes one, so "'x'y'z'" leaves
// y outside.
TEST(CharCodes, ScriptModeEncodesOnlyInsideStringLiterals)
{
    expectCases(
        {
            {u(u""), u(u"")},
            {u(u"alert(\"Hi\");"), u(u"alert(\"&#72;&#105;\");")},
            {u(u"'a\\'b'"), u(u"'&#97;\\'&#98;'")},
            {u(u"x = \"a\\nb\";"), u(u"x = \"&#97;\\n&#98;\";")},
            {u(u"s = \"a<b>c</b>d\";"), u(u"s = \"&#97;<b>&#99;</b>&#100;\";")},
            // Inside a tag a quote does not close the string.
            {u(u"\"<a href='x'>y\" + z"), u(u"\"<a href='x'>&#121;\" + z")},
            {u(u"\"it's\""), u(u"\"&#105;&#116;&#39;&#115;\"")},
            {u(u"'say \"no\"'"), u(u"'&#115;&#97;&#121;&#32;&#34;&#110;&#111;&#34;'")},
            {u(u"\"a\tb\r\nc\""), u(u"\"&#97;\t&#98;\r\n&#99;\"")},
            {u(u"\"&amp;\""), u(u"\"&#38;&#97;&#109;&#112;&#59;\"")},
            {u(u"a & b; x < y"), u(u"a & b; x < y")},
            {u(u"// it's x"), u(u"// it'&#115;&#32;&#120;")},
            {u(u"\"Ä\\\\\" + 'ü'"), u(u"\"&#196;\\\\\" + '&#252;'")},
            {u(u"\"unclosed"), u(u"\"&#117;&#110;&#99;&#108;&#111;&#115;&#101;&#100;")},
            {u(u"\"😀\""), u(u"\"&#128512;\"")},
            {u(u"\"\\😀x\""), u(u"\"\\😀&#120;\"")},
            {u(u"'<😀>😀'"), u(u"'<😀>&#128512;'")},
            {u(u"\"ab😀c\""), u(u"\"&#97;&#98;&#128512;&#99;\"")},
            // A control character does not end an escape.
            {u(u"\"a\\\nb\""), u(u"\"&#97;\\\nb\"")},
            {u(u"\"<a\\\">b"), u(u"\"<a\\\">&#98;")},
            {u(u"'x'y'z'"), u(u"'&#120;'y'&#122;'")},
        },
        &CharCodes::EncodeScriptCharCodes, &CharCodes::EncodeScriptCharCodes);
}

TEST(CharCodes, ConvertToCharCodesFollowsTheSourceMode)
{
    // false selects full encoding and true the script mode.
    EXPECT_EQ(CharCodes::ConvertToCharCodes(u"f(\"Hi\")", false), u(u"&#102;&#40;&#34;&#72;&#105;&#34;&#41;"));
    EXPECT_EQ(CharCodes::ConvertToCharCodes(u"f(\"Hi\")", true), u(u"f(\"&#72;&#105;\")"));
    QString out = QStringLiteral("vorher");
    // The overload replaces the earlier "vorher" rather than appending to it.
    CharCodes::ConvertToCharCodes(u"f(\"Hi\")", false, out);
    EXPECT_EQ(out, u(u"&#102;&#40;&#34;&#72;&#105;&#34;&#41;"));
    CharCodes::ConvertToCharCodes(u"f(\"Hi\")", true, out);
    EXPECT_EQ(out, u(u"f(\"&#72;&#105;\")"));
}

TEST(CharCodes, DecodesNumericReferences)
{
    // Only "&#" references are decoded; named ones like "&amp;" and unfinished ones stay as they
    // are. The number is read as follows. Blanks are skipped. A minus sign n gives the unit
    // 65536+n, so −1 becomes 0xFFFF and −191 becomes 0xFF41. A fraction rounds half to even: 64.5
    // gives 64 "@" and 65.5 gives 66 "B". A non-number start gives 0, and there is no exponent or
    // plus sign. A hex number follows "x" or "X".
    expectCases(
        {
            {u(u""), u(u"")},
            {u(u"&#72;&#105;"), u(u"Hi")},
            {u(u"&#196;"), u(u"Ä")},
            {u(u"&#65;x&#66;"), u(u"AxB")},
            {u(u"&amp;"), u(u"&amp;")},
            {u(u"&"), u(u"&")},
            {u(u"a & b"), u(u"a & b")},
            {u(u"&#"), u(u"&#")},
            {u(u"&#65"), u(u"&#65")},
            {u(u"&#65;&#"), u(u"A&#")},
            {u(u"&#&#&#"), u(u"&#&#&#")},
            {u(u"&&#65;"), u(u"&A")},
            {u(u"&#xyz;"), units({0})},
            {u(u"&#;"), units({0})},
            {u(u"&#-1;"), units({0xFFFF})},
            {u(u"&#-32768;"), units({0x8000})},
            {u(u"&#-0;"), units({0})},
            {u(u"&#65535;"), units({0xFFFF})},
            // Read like a number: blanks ignored, minus sign, fraction to
            // the nearest whole number, stop at the first other unit.
            {u(u"&# 6 5 ;"), u(u"A")},
            {u(u"&#- 191;"), units({0xFF41})},
            {u(u"&#65abc;"), u(u"A")},
            {u(u"&#65.4;"), u(u"A")},
            {u(u"&#64.6;"), u(u"A")},
            {u(u"&#64.5;"), u(u"@")},
            {u(u"&#65.5;"), u(u"B")},
            {u(u"&#65.51;"), u(u"B")},
            {u(u"&#65.5.9;"), u(u"B")},
            {u(u"&#.9;"), units({1})},
            {u(u"&#--5;"), units({0})},
            {u(u"&#5-3;"), units({5})},
            {u(u"&#+5;"), units({0})},
            {u(u"&#1e3;"), units({1})},
            {u(u"&#00065;"), u(u"A")},
            {u(u"&#0000065;"), u(u"A")},
            {u(u"&#00000000065;"), u(u"A")},
            // Hexadecimal as HTML writes it, above U+FFFF as one character.
            {u(u"&#x41;"), u(u"A")},
            {u(u"&#X41;"), u(u"A")},
            {u(u"&#x1F600;"), u(u"\U0001F600")},
            {u(u"&#x1f600;&#128512;"), u(u"\U0001F600\U0001F600")},
            {u(u"&#x10FFFF;"), u(u"\U0010FFFF")},
            {u(u"&# x 4 1;"), u(u"A")},
            {u(u"&#x41g;"), u(u"A")},
            {u(u"&#x;"), units({0})},
            {u(u"&#-x41;"), units({0})},
            {u(u"&#4x1;"), units({4})},
            // The first ";" after "&#" ends the reference, however far.
            {u(u"x&#a;b;"), u(u"x") + units({0}) + u(u"b;")},
            {u(u"&#12 Text, der weitergeht; Rest"), units({12}) + u(u" Rest")},
        },
        &CharCodes::ConvertToText, &CharCodes::ConvertToText);
}

TEST(CharCodes, DecodesCodePointsAboveTheBasicPlane)
{
    // −10179 and −8704 give the units 55357 (0xD83D) and 56832 (0xDE00), which form the same pair
    // as the reference 128512.
    expectCases(
        {
            {u(u"&#128512;"), u(u"😀")},
            {u(u"&#65536;"), u(u"𐀀")},
            {u(u"&#1114111;"), units({0xDBFF, 0xDFFF})},
            {u(u"&#65536.5;"), u(u"𐀀")},
            // The references of both halves give the one character.
            {u(u"&#55357;&#56832;"), u(u"😀")},
            {u(u"a&#55357;&#56832;b"), u(u"a😀b")},
            {u(u"&#-10179;&#-8704;"), u(u"😀")},
            {u(u"&#55357;"), units({0xD83D})},
        },
        &CharCodes::ConvertToText, &CharCodes::ConvertToText);
    // The decoded character takes two UTF-16 units.
    EXPECT_EQ(CharCodes::ConvertToText(u"&#128512;").size(), 2);
    // Two half references join into one code point, not two lone surrogates.
    EXPECT_EQ(CharCodes::ConvertToText(u"&#55357;&#56832;").toUcs4(), QList<uint>{0x1F600});
}

TEST(CharCodes, NumbersThatNameNoCharacterFailWithAGermanError)
{
    // These fail by being above 1114111, below −32768 or too large to read. Fractions count too:
    // 1114111.5 rounds half to even to 1114112, and −32768.6 rounds to −32769.
    for (const QString &input : {u(u"&#1114112;"), u(u"&#-32769;"), u(u"Text &#99999999999999999999999; mehr"),
                                 u(u"&#1114111.5;"), u(u"&#-32768.6;"), u(u"&#2147483648;"),
                                 u(u"&#-9223372036854775809;"), u(u"&#11141120;"), u(u"&#x110000;"),
                                 u(u"&#xFFFFFFFFFFFFFFFFFFFFFFFF;")}) {
        SCOPED_TRACE(show(input));
        try {
            CharCodes::ConvertToText(input);
            ADD_FAILURE() << "no error";
        } catch (const LumoError &e) {
            EXPECT_EQ(e.number(), LumoErrors::InvalidArgument);
            EXPECT_TRUE(e.description().startsWith(u"Der Zeichencode „&#")) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(u"Erlaubt sind Zahlen von -32768 bis 1114111"));
            // The error's source ends in CR LF followed by the method name and a number.
            EXPECT_TRUE(e.source().endsWith(u"\r\n CharCodes.ConvertToText.0")) << e.source().toStdString();
        }
    }
}

TEST(CharCodes, ErrorShowsTheReferenceShortened)
{
    // A reference of 64 units, whose first 40 the description quotes, followed by an ellipsis.
    const QString reference = QStringLiteral("&#1") + QString(60, u'0') + QStringLiteral(";");
    try {
        CharCodes::ConvertToText(QStringLiteral("abc") + reference);
        ADD_FAILURE() << "no error";
    } catch (const LumoError &e) {
        EXPECT_EQ(e.description(),
                  QStringLiteral("Der Zeichencode „%1…“ bezeichnet kein Zeichen: Erlaubt sind Zahlen von "
                                 "-32768 bis 1114111.")
                      .arg(reference.left(40)));
    }
}

// Random texts of German words, characters from the whole range, pairs,
// line breaks and, where asked, ampersands and references.
class TextGenerator
{
public:
    // The same seed always yields the same sequence of texts.
    explicit TextGenerator(quint32 seed) : m_random(seed) {}

    // Each piece picks one of eight kinds with equal chance. Kinds 6 and 7 add nothing when their
    // flag is off. Apart from kind 6, no kind ever adds "&", so without ampersands the text holds
    // no references. Kind 2 gives any basic-plane unit except "&" and surrogates, and kind 3 gives
    // a code point from 0x10000 to 0x10FFFF as a pair.
    QString text(int pieces, bool withAmpersands, bool withScript)
    {
        static const char16_t *const words[] = {u"Größe", u"über", u"Straße", u"Äpfel", u"Öl", u"daß",
                                                u"Übung", u"", u" ", u"."};
        static const char16_t *const ampersands[] = {u"&amp;", u"&#65;", u"&#-1;", u"&#xyz;", u"& ",
                                                     u"&#128512;", u"&auml;", u"&#55357;&#56832;"};
        static const char16_t *const script[] = {u"\"", u"'", u"\\", u"<b>", u">", u"</b>", u"alert(", u");"};
        QString result;
        for (int i = 0; i < pieces; ++i) {
            switch (pick(8)) {
            case 0:
            case 1: result += u(words[pick(std::size(words))]); break;
            case 2: {
                char16_t c;
                do {
                    c = char16_t(pick(0x10000));
                } while (c == u'&' || QChar::isSurrogate(c));
                result += QChar(c);
                break;
            }
            case 3: {
                const char32_t codePoint = char32_t(0x10000 + pick(0x100000));
                result += QString::fromUcs4(&codePoint, 1);
                break;
            }
            case 4: result += QStringLiteral("\r\n"); break;
            case 5: {
                // Printable ASCII, where the "&" gives way to "#".
                const char16_t c = char16_t(0x20 + pick(0x5F));
                result += c == u'&' ? QChar(u'#') : QChar(c);
                break;
            }
            case 6:
                if (withAmpersands)
                    result += u(ampersands[pick(std::size(ampersands))]);
                break;
            case 7:
                if (withScript)
                    result += u(script[pick(std::size(script))]);
                break;
            }
        }
        return result;
    }

private:
    // Uniform over 0 … count−1; count must be at least 1.
    quint32 pick(quint32 count) { return std::uniform_int_distribution<quint32>(0, count - 1)(m_random); }

    std::mt19937 m_random;
};

TEST(CharCodes, RandomTextsWithoutAmpersandsSurviveTheRoundTrip)
{
    for (quint32 seed = 1; seed <= 40; ++seed) {
        TextGenerator generator(seed);
        // The script fragments add quotes, backslashes and tags, but never "&".
        const QString text = generator.text(400, false, true);
        SCOPED_TRACE(seed);
        const QString encoded = CharCodes::EncodeCharCodes(text);
        EXPECT_EQ(CharCodes::ConvertToText(encoded), text);
        // Script-mode output must also decode back to the original text.
        EXPECT_EQ(CharCodes::ConvertToText(CharCodes::EncodeScriptCharCodes(text)), text);
        // Everything is a reference and nothing else.
        EXPECT_FALSE(encoded.contains(u'\r'));
        // Each reference has one "&" and one ";", and CR is always encoded, so no raw CR remains.
        EXPECT_EQ(encoded.count(u'&'), encoded.count(u';'));
        // One reference per code point, with pairs counting once.
        EXPECT_EQ(encoded.count(u'&'), text.toUcs4().size());
    }
}

TEST(CharCodes, RandomTextsWithReferencesEncodeOnlyOnce)
{
    for (quint32 seed = 100; seed <= 140; ++seed) {
        TextGenerator generator(seed);
        const QString text = generator.text(400, true, false);
        SCOPED_TRACE(seed);
        const QString encoded = CharCodes::EncodeCharCodes(text);
        // Encoding an encoded text changes nothing, because every reference it made is kept.
        EXPECT_EQ(CharCodes::EncodeCharCodes(encoded), encoded);
        // Encoding must not change what the text decodes to.
        EXPECT_EQ(CharCodes::ConvertToText(encoded), CharCodes::ConvertToText(text));
    }
}

// One string receives result after result of every conversion, texts long
// and short, as a converter that runs repeatedly uses it.
TEST(CharCodes, OverloadsGiveTheReturnedResultsIntoOneReusedString)
{
    struct Conversion
    {
        const char *name;
        Convert convert;
        ConvertInto convertInto;
    };
    const Conversion conversions[] = {
        {"encode", &CharCodes::EncodeCharCodes, &CharCodes::EncodeCharCodes},
        {"script", &CharCodes::EncodeScriptCharCodes, &CharCodes::EncodeScriptCharCodes},
        {"decode", &CharCodes::ConvertToText, &CharCodes::ConvertToText},
    };
    // A single string reused by every conversion, together with the largest capacity seen so far.
    QString out;
    qsizetype capacity = 0;
    for (quint32 seed = 200; seed <= 230; ++seed) {
        TextGenerator generator(seed);
        // A seed divisible by 7 gives 3000 pieces, otherwise seed % 3 × 150. For example, seed 200
        // gives 2 × 150 = 300, and seed 201 gives 0.
        const QString text = generator.text(int(seed % 7 == 0 ? 3000 : seed % 3 * 150), true, true);
        for (const Conversion &conversion : conversions) {
            SCOPED_TRACE(std::string(conversion.name) + " seed " + std::to_string(seed));
            conversion.convertInto(text, out);
            EXPECT_EQ(out, conversion.convert(text));
            // Across all results, the reused string's capacity never shrinks.
            EXPECT_GE(out.capacity(), capacity);
            capacity = out.capacity();
        }
    }
}

TEST(CharCodes, OverloadsAcceptAViewIntoTheirOwnOutput)
{
    const QString text = QStringLiteral("Grüße &amp; \"😀\" &#65;");
    const struct
    {
        Convert convert;
        ConvertInto convertInto;
    } conversions[] = {
        {&CharCodes::EncodeCharCodes, &CharCodes::EncodeCharCodes},
        {&CharCodes::EncodeScriptCharCodes, &CharCodes::EncodeScriptCharCodes},
        {&CharCodes::ConvertToText, &CharCodes::ConvertToText},
    };
    for (const auto &conversion : conversions) {
        // out holds the text and room for 1000 units, and the view passed in points into out's own
        // block.
        QString out = text;
        out.reserve(1000);
        conversion.convertInto(QStringView(out).mid(1), out);
        // The result must equal converting an untouched copy of the text from its second unit on.
        EXPECT_EQ(show(out), show(conversion.convert(QStringView(text).mid(1))));
    }
}

TEST(CharCodes, FailedDecodingLeavesTheStringEmpty)
{
    QString out = QStringLiteral("altes Ergebnis");
    try {
        // The first two references decode before the third fails.
        CharCodes::ConvertToText(u"&#65;&#66;&#1114112;", out);
        ADD_FAILURE() << "no error";
    } catch (const LumoError &e) {
        EXPECT_EQ(e.number(), LumoErrors::InvalidArgument);
        EXPECT_TRUE(e.source().endsWith(u"\r\n CharCodes.ConvertToText.0")) << e.source().toStdString();
    }
    // After the exception, out holds neither the old content nor a partial result such as "AB".
    EXPECT_TRUE(out.isEmpty());
}

} // namespace

} // namespace lumo
