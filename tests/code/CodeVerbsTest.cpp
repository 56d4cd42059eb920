/*
 * Runs the lumo command-line tool's encode and decode verbs through LumoRun and checks their exit
 * code, standard output and standard error. Input comes either through standard input or as one
 * file argument, and the expected output is given literally or produced by the CharCodes library
 * on the whole text. The tests cover text and script mode, input spanning many 64 KiB read blocks,
 * decode errors that must leave the output empty, and usage or file errors that end with exit code
 * 2.
 */
#include "code/CharCodes.h"
#include "platform/LumoError.h"
#include "LumoRun.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {

namespace {

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros only compile in functions returning
// void. A failed write is recorded, but the path is still returned.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return path;
}

TEST(CodeVerbs, ConvertStandardInputAndFilesByteForByte)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // In text mode each character becomes a decimal reference, including space, CR and LF, so "Hi
    // " turns into "&#72;&#105;&#32;". The named reference "&amp;" comes out unchanged in both
    // directions.
    const QByteArray text = "Hi \xc3\x84\xf0\x9f\x98\x80 &amp;\r\n";
    const QByteArray encoded = "&#72;&#105;&#32;&#196;&#128512;&#32;&amp;&#13;&#10;";
    // In script mode only the characters inside the string literal are encoded. The call, the
    // quotes, the escape \n and the trailing CRLF stay as they are.
    const QByteArray script = "alert(\"Gr\xc3\xbc\xc3\x9f\\n\");\r\n";
    const QByteArray scriptEncoded = "alert(\"&#71;&#114;&#252;&#223;\\n\");\r\n";
    const QString textFile = writeFile(dir, QStringLiteral("text.txt"), text);
    const QString encodedFile = writeFile(dir, QStringLiteral("codes.txt"), encoded);
    const QString scriptFile = writeFile(dir, QStringLiteral("script.js"), script);

    struct Case
    {
        QStringList arguments;
        QByteArray input;
        QByteArray expected;
    };
    // Each case has its arguments, the bytes piped to standard input, and the exact expected
    // output. An empty input with a file argument means the text comes from the file. Empty input
    // with no file must give empty output and exit code 0.
    const Case cases[] = {
        {{QStringLiteral("encode")}, text, encoded},
        {{QStringLiteral("encode"), textFile}, {}, encoded},
        {{QStringLiteral("encode"), QStringLiteral("--script")}, script, scriptEncoded},
        {{QStringLiteral("encode"), QStringLiteral("--script"), scriptFile}, {}, scriptEncoded},
        {{QStringLiteral("encode")}, {}, {}},
        {{QStringLiteral("decode")}, encoded, "Hi \xc3\x84\xf0\x9f\x98\x80 &amp;\r\n"},
        {{QStringLiteral("decode"), encodedFile}, {}, "Hi \xc3\x84\xf0\x9f\x98\x80 &amp;\r\n"},
        {{QStringLiteral("decode")}, "&#55357;&#56832; & &#", "\xf0\x9f\x98\x80 & &#"},
        {{QStringLiteral("decode")}, {}, {}},
    };
    for (const Case &c : cases) {
        // Tags every failure inside the loop with its argument list, such as "encode --script".
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const LumoRun run = LumoRun::of(c.arguments, c.input);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, c.expected);
        EXPECT_EQ(run.err, QByteArray());
    }
}

// lumo reads in blocks of 64 KiB. Texts of a few blocks, shifted byte by
// byte, put the block ends inside UTF-8 sequences, references and script
// strings; each must come out as the whole text's conversion.
TEST(CodeVerbs, LargeInputsConvertLikeTheWholeText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Mixes multi-byte UTF-8, numeric and named references, a surrogate pair, a script string with
    // escaped quotes, and bytes that do not form valid UTF-8. Any of these can then straddle a
    // block boundary.
    const QByteArray pattern = "Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac\xf0\x9f\x98\x80 &#196;&auml;&#55357;&#56832; "
                               "alert(\"\xc3\xa4\\\"<b>\xf0\x9f\x98\x80</b>\\n\"); '\xc3\xa4' \x80\xc3 &#12\r\n";
    struct Verb
    {
        QStringList arguments;
        QString (*convert)(QStringView);
    };
    const Verb verbs[] = {
        {{QStringLiteral("encode")}, [](QStringView text) { return CharCodes::EncodeCharCodes(text); }},
        {{QStringLiteral("encode"), QStringLiteral("--script")},
         [](QStringView text) { return CharCodes::EncodeScriptCharCodes(text); }},
        {{QStringLiteral("decode")}, [](QStringView text) { return CharCodes::ConvertToText(text); }},
    };
    for (int shift = 0; shift < 4; ++shift) {
        // Repeats the pattern as many whole times as fit into three blocks (3 * 65536 bytes).
        // Integer division leaves the body just under that size, and 0 to 3 leading 'x' bytes move
        // every boundary by one byte per pass.
        const QByteArray input = QByteArray(shift, 'x') + pattern.repeated(3 * 65536 / pattern.size());
        const QString file = writeFile(dir, QStringLiteral("gross%1.txt").arg(shift), input);
        for (const Verb &verb : verbs) {
            SCOPED_TRACE(verb.arguments.join(u' ').toStdString() + " shifted by " + std::to_string(shift));
            // Builds the expected output by decoding the whole input once with QString::fromUtf8.
            // Whatever that makes of each byte is what the tool must produce no matter where its
            // blocks end.
            const QByteArray expected = verb.convert(QString::fromUtf8(input)).toUtf8();
            const LumoRun fromFile = LumoRun::of(verb.arguments + QStringList{file});
            EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err.toStdString();
            // Compares with EXPECT_TRUE so that a failure does not print two buffers of about 196
            // KiB.
            EXPECT_TRUE(fromFile.out == expected);
            const LumoRun fromPipe = LumoRun::of(verb.arguments, input);
            EXPECT_EQ(fromPipe.exitCode, 0) << fromPipe.err.toStdString();
            EXPECT_TRUE(fromPipe.out == expected);
        }
    }
}

// A failed decoding writes nothing, even when the failing reference stands
// blocks behind text that has been converted.
TEST(CodeVerbs, DecodeErrorBehindManyBlocksWritesNothing)
{
    // Each 9-byte repeat is valid, so 100000 of them give 900000 bytes, about 14 blocks, before
    // the one bad reference. That reference is one above the upper limit the message names.
    const LumoRun run = LumoRun::of({QStringLiteral("decode")},
                                    QByteArray("&#196;\xc3\xa4 ").repeated(100000) + "&#1114112;");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, QByteArray());
    EXPECT_EQ(QString::fromUtf8(run.err),
              QStringLiteral("lumo decode: Der Zeichencode „&#1114112;“ bezeichnet kein Zeichen: Erlaubt sind "
                             "Zahlen von -32768 bis 1114111.\n"));
}

TEST(CodeVerbs, DecodeErrorPrintsTheGermanMessageAndExitsWithOne)
{
    const LumoRun run = LumoRun::of({QStringLiteral("decode")}, "ok &#1114112; nicht");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, QByteArray());
    EXPECT_EQ(QString::fromUtf8(run.err),
              QStringLiteral("lumo decode: Der Zeichencode „&#1114112;“ bezeichnet kein Zeichen: Erlaubt sind "
                             "Zahlen von -32768 bis 1114111.\n"));
}

// Exit code 2 covers an unknown option, a second file argument, --script given to decode, and a
// file that does not exist. None of them may print to standard output, and each must print
// something to standard error.
TEST(CodeVerbs, UsageAndFileErrorsExitWithTwo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("fehlt.txt"));
    const QString present = writeFile(dir, QStringLiteral("da.txt"), "x");
    const QStringList cases[] = {
        {QStringLiteral("encode"), QStringLiteral("--html")},
        {QStringLiteral("encode"), present, present},
        {QStringLiteral("decode"), QStringLiteral("--script")},
        {QStringLiteral("decode"), present, present},
        {QStringLiteral("encode"), missing},
        {QStringLiteral("decode"), missing},
    };
    for (const QStringList &arguments : cases) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const LumoRun run = LumoRun::of(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, QByteArray());
        EXPECT_FALSE(run.err.isEmpty());
    }
}

} // namespace

} // namespace lumo
