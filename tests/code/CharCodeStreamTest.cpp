/*
 * Checks that CharCodeStream, given a byte text in arbitrary pieces through Write and then Finish,
 * gives the same UTF-8 bytes or the same error description as converting the whole text at once
 * with the QString functions of CharCodes. convertWhole gives the expected Result, and
 * convertInPieces slices the input at given cut positions. Each test compares the two Results for
 * all three conversions. The cases are every single cut and fixed-step cuts over crafted inputs,
 * random cuts over random fragment texts, and long waits for a semicolon. PrintTo lets gtest show
 * a Result with its bytes percent-encoded, so mismatches stay readable.
 */
#include "code/CharCodeStream.h"
#include "code/CharCodes.h"
#include "platform/LumoError.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace lumo {

namespace {

using Conversion = CharCodeStream::Conversion;

// Every test loops over this array, so each input runs through all three modes.
const Conversion AllConversions[] = {Conversion::Encode, Conversion::EncodeScript, Conversion::Decode};

// Used only to label SCOPED_TRACE output; the return after the switch gives an empty string for a
// value outside the enum.
std::string name(Conversion conversion)
{
    switch (conversion) {
    case Conversion::Encode: return "encode";
    case Conversion::EncodeScript: return "encode script";
    case Conversion::Decode: return "decode";
    }
    return {};
}

// The bytes, or the error's description.
struct Result
{
    QByteArray bytes;
    QString error;
};

// Both members are compared, so a run in pieces matches only if it fails with the identical
// description, or succeeds with identical bytes and an empty error.
bool operator==(const Result &a, const Result &b)
{
    return a.bytes == b.bytes && a.error == b.error;
}

// gtest calls this to print a Result in a failed EXPECT_EQ; the listed characters are excluded
// from percent-encoding and stay readable, while bytes such as non-ASCII ones appear as %XX.
void PrintTo(const Result &result, std::ostream *os)
{
    *os << (result.error.isEmpty() ? result.bytes.toPercentEncoding(" &#;'\"<>/\\").toStdString()
                                   : "error: " + result.error.toStdString());
}

// The whole text through the QString conversions, as lumo converted before
// it read in blocks.
Result convertWhole(Conversion conversion, const QByteArray &input)
{
    // QString::fromUtf8 replaces invalid UTF-8 before conversion, so the stream has to reproduce
    // that replacement byte for byte to pass.
    try {
        const QString text = QString::fromUtf8(input);
        switch (conversion) {
        case Conversion::Encode: return {CharCodes::EncodeCharCodes(text).toUtf8(), {}};
        case Conversion::EncodeScript: return {CharCodes::EncodeScriptCharCodes(text).toUtf8(), {}};
        case Conversion::Decode: return {CharCodes::ConvertToText(text).toUtf8(), {}};
        }
    } catch (const LumoError &e) {
        // An error gives empty bytes plus the description, the same shape convertInPieces returns,
        // so the two can compare equal.
        return {{}, e.description()};
    }
    // Reached only when the switch matches no enum value.
    return {};
}

// The input cut before each of the positions, which must grow.
Result convertInPieces(Conversion conversion, const QByteArray &input, const std::vector<qsizetype> &cuts)
{
    // A fresh stream for each run, so no state carries over from an earlier comparison.
    CharCodeStream stream(conversion);
    QByteArray out;
    try {
        qsizetype from = 0;
        for (qsizetype cut : cuts) {
            // The cuts must not decrease and must not exceed the input size. Equal cuts or a cut
            // at 0 yield empty pieces, which Write must accept. For example, cuts {3, 5} on 8
            // bytes give the pieces [0,3), [3,5) and then [5,8) below.
            stream.Write(QByteArrayView(input).sliced(from, cut - from), out);
            from = cut;
        }
        // The rest after the last cut; empty when that cut equals the input size.
        stream.Write(QByteArrayView(input).sliced(from), out);
        // Finish is called exactly once, after the last Write, and anything it appends completes
        // out.
        stream.Finish(out);
    } catch (const LumoError &e) {
        // Bytes already written to out are dropped; on failure only the description is compared.
        return {{}, e.description()};
    }
    return {out, {}};
}

// Yields step, 2·step, … strictly below size. For example, size 10 and step 4 give {4, 8}, and a
// step at or above the size gives no cuts.
std::vector<qsizetype> everyNth(qsizetype size, qsizetype step)
{
    std::vector<qsizetype> cuts;
    for (qsizetype cut = step; cut < size; cut += step)
        cuts.push_back(cut);
    return cuts;
}

// Texts whose every byte is a place to cut: UTF-8 sequences valid and
// broken, byte order marks, kept and new references, script strings with
// escapes and tags, and references that decode to halves of pairs.
const QByteArray CraftedInputs[] = {
    "Hi \xc3\x84\xf0\x9f\x98\x80 &amp;\r\n",
    "\xef\xbb\xbf" "Anfang, mitten \xef\xbb\xbf und \xef\xbb\xbf\xef\xbb\xbf",
    "\xef\xbb\xbf",
    "\xef\xbb",
    "kaputt: \x80\xbf \xc3 \xe2\x82 \xf0\x9f\x98 \xed\xa0\x80 \xc0\x80 \xf4\x90\x80\x80 \xff\xfe \xef\xbb \xc3\xc3\xa4 \xef",
    "\xe2\x82\xac\xe2\x82\xac\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xc3\xa4\xc3\xa4\xe2\x82\xac",
    "&auml; &Auml; &aUml; &#196; &#xyz; &#1234567; &#12345678; &#\r\n; &#\xc3\xa4\xf0\x9f\x98\x80;&a1; &&#38; & &# &",
    "&abcdefgh;&abcdefg;&#12345678;",
    "&#",
    "&",
    "alert(\"Gr\xc3\xbc\xc3\x9f \xf0\x9f\x98\x80\\n\\\xf0\x9f\x98\x80\"); var s = 'a\\'b<b title=\"x\">\xc3\xa4</b> "
    "\xe2\x82\xac';\r\n// it's \"\xc3\xa4 \xf0\x9f\x98\x80<i\xc3\xa4>\" ende '\\",
    "'<\xf0\x9f\x98\x80 \xf0\x9f\x98\x80>\xf0\x9f\x98\x80\t\\\t\"'x\"\xc3\xa4",
    "&#55357;&#56832; &#55357;x &#56832; &#-10240;&#-9216; &#55357;&#55357;&#56832; &#55357;",
    "&# 1 9 6 ; &#196.5; &#197.5; &#-1; &#abc; &#; & &#1&#2;&#0000065;&#00000066;",
    "&#128512;&#128512;&#128512;&#1114111;&#65536;\xc3\xa4&#228;&#8364;",
    "&#12 ohne Semikolon bis hier; &#34 und &# nie mehr eines \xc3\xa4 &#9",
    "ok &#1114112; nicht",
    "&#-32769;",
    "&#999999999999999999999999999999999999999999999999999999;",
    "vorn &#\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80"
    "\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80"
    "\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80"
    "\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80;",
    "",
};

// Each input runs whole, then with one cut at each position 0 through size inclusive, then in
// equal pieces of 1 to 17 bytes. Step 1 separates every byte.
TEST(CharCodeStream, EveryCutGivesTheBytesOfTheWholeTextConversion)
{
    for (const QByteArray &input : CraftedInputs) {
        for (Conversion conversion : AllConversions) {
            SCOPED_TRACE(name(conversion) + " of " + input.toPercentEncoding(" &#;").toStdString());
            const Result whole = convertWhole(conversion, input);
            // No cuts means a single Write of the whole input.
            EXPECT_EQ(convertInPieces(conversion, input, {}), whole);
            for (qsizetype cut = 0; cut <= input.size(); ++cut)
                EXPECT_EQ(convertInPieces(conversion, input, {cut}), whole) << "cut at " << cut;
            for (qsizetype step = 1; step <= 17; ++step)
                EXPECT_EQ(convertInPieces(conversion, input, everyNth(input.size(), step)), whole)
                    << "pieces of " << step;
        }
    }
}

TEST(CharCodeStream, RandomTextsInRandomPiecesGiveTheBytesOfTheWholeTextConversion)
{
    static const char *const fragments[] = {
        "Gr\xc3\xbc\xc3\x9f" "e ", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\xef\xbb\xbf", "\x80", "\xc3", "\xe2\x82",
        "\xf0\x9f", "\xed\xa0\x80", "\xff", "&", "&#", ";", "&amp;", "&#196;", "&#55357;", "&#56832;", "&#-1;",
        "&#1114112;", " ", "\r\n", "\"", "'", "\\", "<b>", ">", "x", "12", "-", ".", "\t", "&#12", "&auml;"};
    // A fixed seed makes every round reproducible.
    std::mt19937 random(20240611);
    // Maps a raw draw onto 0 … count−1; count must be at least 1.
    const auto pick = [&](qsizetype count) { return qsizetype(random() % quint32(count)); };
    for (int round = 0; round < 3000; ++round) {
        QByteArray input;
        // Between 0 and 59 fragments, so empty inputs occur as well.
        const qsizetype pieces = pick(60);
        for (qsizetype i = 0; i < pieces; ++i)
            input += fragments[pick(std::size(fragments))];
        std::vector<qsizetype> cuts;
        // The first cut lies in 0 … 8 and each further gap in 1 … 12, so the cuts strictly grow
        // and stay below the size.
        for (qsizetype cut = pick(9); cut < input.size(); cut += 1 + pick(12))
            cuts.push_back(cut);
        for (Conversion conversion : AllConversions) {
            SCOPED_TRACE(name(conversion) + " of " + input.toPercentEncoding(" &#;").toStdString());
            EXPECT_EQ(convertInPieces(conversion, input, cuts), convertWhole(conversion, input));
        }
    }
}

// A "&#" whose ";" comes only after many pieces, and one that never gets
// its ";": both read like the whole text, in pieces of a few bytes.
TEST(CharCodeStream, ALongWaitForTheSemicolonDecodesLikeTheWholeText)
{
    // Each repeat is 10 bytes (2 for the encoded character, then " &#12 x "), so the filler is
    // 50000 bytes and contains no ";".
    const QByteArray filler = QByteArray("\xc3\xa4 &#12 x ").repeated(5000);
    // The first input closes its "&#" only after the filler; the second never closes it. In the
    // third, the first ";" belongs to the final reference, so the opening "&#196" reaches across
    // the whole filler.
    const QByteArray inputs[] = {"&#" + filler + ";&#196;" + filler, "a &#" + filler + "&#196;",
                                 "&#196" + filler + "&#1114112;"};
    for (const QByteArray &input : inputs) {
        const Result whole = convertWhole(Conversion::Decode, input);
        // Small pieces of 7 bytes and large ones of 4096 bytes each have to wait through many
        // Writes for the ";".
        EXPECT_EQ(convertInPieces(Conversion::Decode, input, everyNth(input.size(), 7)), whole);
        EXPECT_EQ(convertInPieces(Conversion::Decode, input, everyNth(input.size(), 4096)), whole);
    }
}

} // namespace

} // namespace lumo
