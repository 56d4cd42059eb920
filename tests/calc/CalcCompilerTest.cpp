// The exercise compiler by itself, through what its callers use: variants
// in, script or message out.
#include "platform/LumoError.h"
#include "calc/cCompiler.h"

#include <gtest/gtest.h>

namespace lumo {

namespace {

using Form = cCompiler::ScriptForm;

// Script lines, and the code lines given to the compiler, end in CR LF.
const QString CRLF = QStringLiteral("\r\n");

// Adds each variant as (id, text, code) with an empty fourth argument, in the order listed, and
// returns the assembled script. Errors come out as LumoError.
QString compile(const QList<std::tuple<qint16, QString, QString>> &variants, Form form = Form::Preview)
{
    cCompiler compiler(form);
    for (const auto &[id, text, code] : variants)
        compiler.addCode(id, text, code, QString());
    return compiler.ToHtml();
}

// The text between the first `from` and the next `to`.
QString between(const QString &script, const QString &from, const QString &to)
{
    // When a marker is not found, the result is "<no …>" rather than an empty string, so a test
    // expecting empty text cannot pass by accident.
    const qsizetype p = script.indexOf(from);
    if (p < 0)
        return QStringLiteral("<no %1>").arg(from);
    // The end marker is searched for only after the start marker, so an earlier occurrence is not
    // taken.
    const qsizetype q = script.indexOf(to, p + from.size());
    if (q < 0)
        return QStringLiteral("<no %1>").arg(to);
    return script.mid(p + from.size(), q - p - from.size());
}

// The translated code lines of the first variant of a preview script, each
// followed by CR LF.
QString codeOf(const QString &script)
{
    // Only preview scripts break the line after the opening brace; in an export script this marker
    // is not found.
    return between(script, QStringLiteral("exes[0] = new function() {\r\n"), QStringLiteral("this.ToHTML"));
}

// The page text the first variant shows, as its script string holds it.
QString textOf(const QString &script)
{
    return between(script, QStringLiteral("this.ToHTML = function() {var out=\""), QStringLiteral("\";\r\n"));
}

// The statement that fills the output placeholders of the first variant
// of a preview script, after its "out=out".
QString fitChainOf(const QString &script)
{
    return between(script, QStringLiteral("\r\nout=out"), QStringLiteral("\r\nreturn out;}"));
}

QString u16(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// The variant id 5 goes after each "$", Zufall and Potenz become lumo.getRandomNumber and
// Math.pow, and every line except the "{" and "}" lines gets a ";".
TEST(CalcCompiler, WorkedExampleOfVariantFive)
{
    const QString script = compile({{5, QStringLiteral("x"),
                                     QStringLiteral("$a = Zufall(1,10)\r\n$b = Potenz($a , 2)\r\nif ($b > 50) {\r\n}")}});
    EXPECT_EQ(codeOf(script), QStringLiteral("$5a = lumo.getRandomNumber(1,10);\r\n$5b = Math.pow($5a , 2);\r\n"
                                             "if ($5b > 50) {\r\n}\r\n"));
}

TEST(CalcCompiler, OutputPlaceholdersFollowTheVariableTable)
{
    // Records in the order first met, text before code; every placeholder
    // gets its own fit call, a variable's further ones (in their own
    // spelling) right after its first; a variable defined only in code
    // fills nothing.
    const QString script = compile({{5, QStringLiteral("{$a} {$b, 2} {$a,2} {$c ,- 3} {$d,} {$a} {$ e}"),
                                     QStringLiteral("$z=2\r\n$a = 1\r\n$b = 2\r\n$c = 3\r\n$d = 4\r\n$ e = 5")}});
    // $a comes first in the text, so its three placeholders "{$a}", "{$a,2}" and "{$a}" come
    // first. Then come $b, $c, $d and "$ e", whose blank stays in the renamed "$5 e". $z appears
    // only in code and gets no fit call.
    EXPECT_EQ(fitChainOf(script), QStringLiteral(".fit(\"{$a}\",$5a).fit(\"{$a,2}\",$5a).fit(\"{$a}\",$5a)"
                                                 ".fit(\"{$b, 2}\",$5b).fit(\"{$c ,- 3}\",$5c).fit(\"{$d,}\",$5d)"
                                                 ".fit(\"{$ e}\",$5 e);"));
    EXPECT_EQ(codeOf(script), QStringLiteral("$5z=2;\r\n$5a = 1;\r\n$5b = 2;\r\n$5c = 3;\r\n$5d = 4;\r\n$5 e = 5;\r\n"));
}

TEST(CalcCompiler, PlaceholderWithoutCalculationIsAnError)
{
    // The variable as the author wrote it, the first one in the text; a
    // variable assigned only in a later variant does not count.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"Wert {$z}", u"$y = 1"},
        {u"{$z,2} und {?y}", u"$y = 1"},
        {u"{?z}", u"$y = 1"},
        {u"{?z,2,8} {$y}", u"$y = 1"},
        {u"{$y} {$z }", u"$y = 1"},
    };
    // Each case must throw; reaching ADD_FAILURE means compile returned.
    for (const auto &[text, code] : cases) {
        try {
            compile({{5, u16(text), u16(code)}});
            ADD_FAILURE() << "no error for " << QString(u16(text)).toStdString();
        } catch (const LumoError &e) {
            EXPECT_EQ(e.number(), LumoErrors::Compiler);
            EXPECT_EQ(e.description(),
                      QStringLiteral("Aufgabe: Die Variable $z wird im Text verwendet, aber im Code nicht berechnet."))
                << QString(u16(text)).toStdString();
            // The source names the step that found the unassigned variable.
            EXPECT_TRUE(e.source().contains(QStringLiteral(" cCompiler.CheckAssigned.")));
        }
    }
    // Variant 1 shows $a, but only variant 2 assigns it, so it still counts as not computed.
    EXPECT_THROW(compile({{1, QStringLiteral("{$a}"), QStringLiteral("$b = 1")}, {2, QStringLiteral("x"), QStringLiteral("$a = 1")}}),
                 LumoError);
}

TEST(CalcCompiler, RenamingTakesWholeNames)
{
    // $a of the text does not rename the $a inside $ab; an author's $5a is
    // no longer renamed again after $a became $5a.
    const QString script = compile({{5, QStringLiteral("{$a} {$ab}"), QStringLiteral("$ab = 1\r\n$a = $ab + 1\r\n$5a = $a * 2")}});
    // $ab becomes $5ab, not $5a followed by b, and the author's own $5a gets the prefix once more
    // as $55a.
    EXPECT_EQ(codeOf(script), QStringLiteral("$5ab = 1;\r\n$5a = $5ab + 1;\r\n$55a = $5a * 2;\r\n"));
    EXPECT_EQ(fitChainOf(script), QStringLiteral(".fit(\"{$a}\",$5a).fit(\"{$ab}\",$5ab);"));
}

// A blank between a placeholder and a following unit (€, %, cm², kg) becomes &nbsp;, so the unit
// cannot wrap to the next line. A word such as "Äpfel", an operator or "m3" keeps its normal
// blank.
TEST(CalcCompiler, UnitsStayWithTheirNumber)
{
    struct Case
    {
        const char16_t *text, *html;
    };
    const Case cases[] = {
        {u"{$a} € und {$a} %", u"{$a}&nbsp;€ und {$a}&nbsp;%"},
        {u"{$a} cm² oder {$a} kg.", u"{$a}&nbsp;cm² oder {$a}&nbsp;kg."},
        {u"{$a} Äpfel", u"{$a} Äpfel"},
        {u"{$a} + 1", u"{$a} + 1"},
        {u"{$a} m3", u"{$a} m3"},
    };
    for (const Case &c : cases) {
        const QString html = textOf(compile({{5, u16(c.text), QStringLiteral("$a = 1")}}));
        EXPECT_EQ(html, QStringLiteral("<p>") + u16(c.html) + QStringLiteral("</p>")) << QString(u16(c.text)).toStdString();
    }
    const QString field = textOf(compile({{5, QStringLiteral("{?a,2} €"), QStringLiteral("$a = 1")}}));
    // An input field renders as a span whose id is "res", the variant id and the name without "$",
    // here res5a; its unit gets &nbsp; as well.
    EXPECT_TRUE(field.endsWith(QStringLiteral("<span id='res5a'></span>&nbsp;€</p>"))) << field.toStdString();
}

TEST(CalcCompiler, NoFitChainWithoutVariables)
{
    // Without placeholders, ToHTML returns out directly, with no "out=out" statement.
    const QString script = compile({{1, QStringLiteral("Text"), QStringLiteral("x = 1")}});
    EXPECT_TRUE(script.contains(QStringLiteral("this.ToHTML = function() {var out=\"<p>Text</p>\";\r\nreturn out;}\r\n")));
}

// Two blanks become one in a single pass, so three blanks leave two and four leave two. Edges are
// trimmed, and blank lines translate to nothing. A line ending in ";", "{" or "}" gets no extra
// ";", but a comment line does. Names are replaced as plain text even inside longer words, as in
// "MeinLog". "ZufallAus" is replaced as a whole, not as Zufall followed by Aus.
TEST(CalcCompiler, LineTranslation)
{
    struct Case
    {
        const char16_t *line, *translated;
    };
    const Case cases[] = {
        {u"$a  =  5", u"$1a = 5;"},            // two blanks shrink to one
        {u"$a   =    5", u"$1a  =  5;"},       // one pass: three become two
        {u"   $a=5   ", u"$1a=5;"},
        {u"", u""},
        {u"   ", u""},
        {u"if (1) {", u"if (1) {"},
        {u"}", u"}"},
        {u"x = 1;", u"x = 1;"},
        {u"// Notiz", u"// Notiz;"},
        {u"y = MeinLog(2)", u"y = MeinMath.log(2);"},
        {u"y = ZufallAus(1,2) + Zufall(1,2)", u"y = lumo.getRandomArray(1,2) + lumo.getRandomNumber(1,2);"},
        {u"y = zufall(1,2)", u"y = zufall(1,2);"}, // case-sensitive
        {u"$a = $a + 1", u"$1a = $1a + 1;"},       // the first assignment may use itself
    };
    for (const Case &c : cases) {
        const QString script = compile({{1, QStringLiteral("x"), u16(c.line)}});
        EXPECT_EQ(codeOf(script), u16(c.translated) + CRLF) << QString(u16(c.line)).toStdString();
    }
}

TEST(CalcCompiler, RenamingKeepsLongerNamesApart)
{
    const QString script = compile({{5, QStringLiteral("x"), QStringLiteral("$a = 1\r\n$ab = 2\r\nx = $ab + $a")}});
    // Renaming $a leaves the $ab that starts with it alone.
    EXPECT_EQ(codeOf(script), QStringLiteral("$5a = 1;\r\n$5ab = 2;\r\nx = $5ab + $5a;\r\n"));
}

TEST(CalcCompiler, ScriptForms)
{
    // The export form runs a variant's statements together; a line with a
    // comment still ends the script line, or the comment would swallow the
    // statements after it.
    const QList<std::tuple<qint16, QString, QString>> variant = {
        {2, QStringLiteral("{?c}"), QStringLiteral("$a = 1 // eins\r\n$c = $a")}};
    const QString preview = compile(variant, Form::Preview);
    const QString exported = compile(variant, Form::Export);
    EXPECT_TRUE(preview.contains(QStringLiteral("exes[0] = new function() {\r\n$2a = 1 // eins;\r\n$2c = $2a;\r\n"
                                                "this.ToHTML = function() {var out=")));
    EXPECT_TRUE(exported.contains(QStringLiteral("exes[0] = new function() {$2a = 1 // eins;\r\n$2c = $2a;"
                                                 "this.ToHTML = function() {var out=")));
    // In the export form, Solution puts "var r=0;var n2;n2=" on one line after ToHTML's closing
    // line.
    EXPECT_TRUE(exported.contains(QStringLiteral("return out;}\r\nthis.Solution=function(){var r=0;var n2;n2=")));
    // With a single field, that field's share is the whole 100.
    EXPECT_TRUE(exported.contains(QStringLiteral("r=r+100;}else{")));
    // The closing brace of a field's block always ends its line.
    EXPECT_TRUE(exported.contains(QStringLiteral("lumo.wholeStr($2c);}\r\nreturn Math.round(r);}\r\n}\r\n")));
    // Fit function, array, the two lines of the code, ToHTML, Solution,
    // the variant's end and the five closing lines.
    EXPECT_EQ(exported.count(CRLF), 12);
}

TEST(CalcCompiler, ScriptOpensWithTheFitFunctionOnOneLine)
{
    for (Form form : {Form::Preview, Form::Export}) {
        const QStringList lines = compile({{1, QStringLiteral("x"), QString()}}, form).split(CRLF);
        ASSERT_GE(lines.size(), 2);
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("String.prototype.fit = function (variable,value) {")));
        EXPECT_TRUE(lines[0].endsWith(QStringLiteral("}}")));
        EXPECT_EQ(lines[1], QStringLiteral("var exes=new Array();"));
    }
}

TEST(CalcCompiler, Shares)
{
    // Each correct field scores its share of 100, in thousandths, trailing
    // zeros dropped.
    const std::pair<int, const char *> cases[] = {{1, "100"},    {2, "50"},     {3, "33.333"}, {4, "25"},
                                                  {6, "16.666"}, {7, "14.285"}, {8, "12.5"},   {16, "6.25"},
                                                  {400, "0.25"}, {1001, "0.099"}};
    // Shares are cut, not rounded: 100 / 6 gives 16.666, 100 / 7 gives 14.285 and 100 / 1001 gives
    // 0.099.
    for (const auto &[count, share] : cases) {
        QString text;
        QString code;
        for (int i = 1; i <= count; ++i) {
            text += QStringLiteral("{?f%1} ").arg(i);
            code += QStringLiteral("$f%1 = 1\r\n").arg(i);
        }
        const QString script = compile({{1, text, code}});
        const QString statement = QStringLiteral("r=r+") + QString::fromLatin1(share) + QStringLiteral(";\r\n");
        // Every field adds one statement with its share, so the count equals the number of fields.
        EXPECT_EQ(script.count(statement), count) << count;
        EXPECT_FALSE(script.contains(QStringLiteral("%%res%")));
    }
}

// "||" opens and closes a table, and "|" separates cells. A cell without outer blanks is centred,
// one with a trailing blank ("x ") is left-aligned and one with a leading blank (" y") is
// right-aligned; blank cells become empty. Text around a table becomes paragraphs, even empty
// ones. An empty line starts a new paragraph, and a single line break becomes "<br />".
TEST(CalcCompiler, Tables)
{
    struct Case
    {
        const char16_t *text, *html;
    };
    const Case cases[] = {
        {u"||x||", u"<p></p><table border='0' class='mxgrid'><tr><td style='text-align:center'>x</td></tr></table><p></p>"},
        {u"|| |   ||", u"<p></p><table border='0' class='mxgrid'><tr><td style='text-align:center'></td>"
                       u"<td style='text-align:center'></td></tr></table><p></p>"},
        {u"||a|b\r\nc|d||", u"<p></p><table border='0' class='mxgrid'><tr><td style='text-align:center'>a</td>"
                           u"</tr><tr><td style='text-align:center'>d</td></tr></table><p></p>"},
        // The line break after a table belongs to it.
        {u"A||1||\r\nB||x | y||C",
         u"<p>A</p><table border='0' class='mxgrid'><tr><td style='text-align:center'>1</td></tr></table><p>B"
         u"</p><table border='0' class='mxgrid'><tr><td style='text-align:left'>x</td>"
         u"<td style='text-align:right'>y</td></tr></table><p>C</p>"},
        {u"A\r\n\r\nB\r\nC", u"<p>A</p><p>B<br />C</p>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(textOf(compile({{1, u16(c.text), QString()}})), u16(c.html));
}

TEST(CalcCompiler, FirstVariantWithEmptyTextIsReplaced)
{
    // The first variant, with id 0 and empty text, is dropped together with its code; variant 4
    // takes exes[0], and no second entry follows.
    const QString script = compile({{0, QString(), QStringLiteral("$q = 1")}, {4, QStringLiteral("x"), QString()}});
    EXPECT_FALSE(script.contains(QStringLiteral("$0q")));
    EXPECT_TRUE(script.contains(QStringLiteral("exes[0] = new function() {")));
    EXPECT_FALSE(script.contains(QStringLiteral("exes[1]")));
    EXPECT_TRUE(script.contains(QStringLiteral("var n4;")));
}

TEST(CalcCompiler, VariantWithoutInputsScoresZero)
{
    const QString script = compile({{1, QStringLiteral("Text"), QStringLiteral("$a = 1")}});
    // With no input fields, Solution only declares r and the variant's counter and returns
    // Math.round(r), which is 0.
    EXPECT_TRUE(script.contains(QStringLiteral("this.Solution=function(){\r\nvar r=0;\r\nvar n1;\r\nreturn Math.round(r);}\r\n")));
}

TEST(CalcCompiler, AssemblingAgainGivesTheSameScript)
{
    for (Form form : {Form::Preview, Form::Export}) {
        cCompiler compiler(form);
        compiler.addCode(1, QStringLiteral("A||{$a,1}|{?b}||\r\nB {?c,2,5}"), QStringLiteral("$a = Zufall(1,9)\r\n$b = $a\r\n$c = 2"),
                         QString());
        compiler.addCode(2, QStringLiteral("{$x} = {?y}"), QStringLiteral("$x = 3\r\n$y = Potenz($x , 2)"), QString());
        const QString first = compiler.ToHtml();
        // A second ToHtml gives the same script, so assembling keeps no state that changes the
        // output.
        EXPECT_EQ(compiler.ToHtml(), first);
        // Assembling left the variants as added: another variant joins them.
        compiler.addCode(3, QStringLiteral("z"), QString(), QString());
        const QString third = compiler.ToHtml();
        // The earlier variants come out unchanged at the start, and the added one follows them as
        // exes[2].
        EXPECT_TRUE(third.startsWith(first.left(first.indexOf(QStringLiteral("function showExercise(){")))));
        EXPECT_TRUE(third.contains(QStringLiteral("exes[2] = new function() {")));
    }
}

TEST(CalcCompiler, PreviewIsTheFormAfterCreation)
{
    const QString text = QStringLiteral("{?a}");
    const QString code = QStringLiteral("$a = 1\r\n$b = 2");
    cCompiler compiler;
    compiler.addCode(1, text, code, QString());
    // A compiler made without a form gives the preview script, which differs from the export one.
    EXPECT_EQ(compiler.ToHtml(), compile({{1, text, code}}, Form::Preview));
    EXPECT_NE(compiler.ToHtml(), compile({{1, text, code}}, Form::Export));
}

// Every message of the compiler, with its number and the chain of tags.
struct MessageCase
{
    const char16_t *text;
    const char16_t *code;
    qint32 number;
    const char16_t *description;
    const char16_t *step;
};

class CalcCompilerMessages : public ::testing::TestWithParam<MessageCase>
{
};

TEST_P(CalcCompilerMessages, Raised)
{
    const MessageCase &c = GetParam();
    try {
        // A valid first variant comes before the failing one, so the error arises in the second
        // variant after the first has been handled.
        compile({{1, QStringLiteral("ok"), QString()}, {2, QString::fromUtf16(c.text), QString::fromUtf16(c.code)}});
        FAIL() << "no error for " << QString::fromUtf16(c.text).toStdString();
    } catch (const LumoError &e) {
        EXPECT_EQ(e.number(), c.number);
        EXPECT_EQ(e.description(), QString::fromUtf16(c.description));
        // The source must hold exactly two tags, the failing step and ToHtml. Each follows CR LF
        // and a blank and ends in ".0".
        EXPECT_EQ(e.source(), CRLF + QStringLiteral(" cCompiler.") + QString::fromUtf16(c.step) + QStringLiteral(".0")
                                  + CRLF + QStringLiteral(" cCompiler.ToHtml.0"));
    }
}

constexpr qint32 Compiler = LumoErrors::Compiler;

// The rows with 6 expect "Überlauf": a decimal or field-length parameter above 32767, where
// 32767.4 passes in AcceptedEdgeCases and 32767.5 overflows here.
INSTANTIATE_TEST_SUITE_P(
    Table, CalcCompilerMessages,
    ::testing::Values(
        // output placeholders
        MessageCase{u"x {$abc", u"", Compiler, u"Aufgabe: Syntax-Fehler in der Code-Zeile:\r\n{$abc</p>...", u"CollectVariables"},
        MessageCase{u"{$abcdefghijklmnopqrs}", u"", Compiler, u"Aufgabe: Variable zu lag:\r\n{$abcdefghijklmnopqr...", u"CollectVariables"},
        MessageCase{u"{$a,x}", u"", Compiler, u"Aufgabe: Falscher Dezimalparameter: $a", u"CollectVariables"},
        MessageCase{u"{$a,1e2}", u"", Compiler, u"Aufgabe: Falscher Dezimalparameter: $a", u"CollectVariables"},
        MessageCase{u"{$a,--1}", u"", Compiler, u"Aufgabe: Falscher Dezimalparameter: $a", u"CollectVariables"},
        MessageCase{u"{$a,40000}", u"", 6, u"Überlauf", u"CollectVariables"},
        MessageCase{u"{$a,32767.5}", u"", 6, u"Überlauf", u"CollectVariables"},
        // assignments
        MessageCase{u"", u"$=5", Compiler, u"Ergebnisberechnung: Syntax-Fehler in der Code-Zeile:\r\n $=5", u"ConvertJS"},
        MessageCase{u"", u"$a = 1\r\n$b 5", Compiler, u"Ergebnisberechnung: Syntax-Fehler in der Code-Zeile:\r\n$b 5", u"ConvertJS"},
        MessageCase{u"", u"$c = $d\r\n$d = 1", Compiler,
                    u"Ergebnisberechnung: Hier werden Variablen verwendet die noch nicht definiert sind:\r\n $c = $d", u"ConvertJS"},
        MessageCase{u"", u"$a = 1\r\n$b  =  $a+1", Compiler,
                    u"Ergebnisberechnung: Hier werden Variablen verwendet die noch nicht definiert sind:\r\n$b  =  $a+1", u"ConvertJS"},
        MessageCase{u"", u"$a = 1\r\n$b = Potenz($a, 2)", Compiler,
                    u"Ergebnisberechnung: Hier werden Variablen verwendet die noch nicht definiert sind:\r\n$b = Potenz($a, 2)", u"ConvertJS"},
        // input placeholders
        MessageCase{u"{?abcdefghijklmnopqrs}", u"", Compiler, u"Aufgabe: Eingabeplatzhalter zu lag:\r\n{?abcdefghijklmnopqr...", u"ConvertInputs"},
        MessageCase{u"= {?a", u"", Compiler, u"Aufgabe: Syntax-Fehler im Eingabeplatzhalter:\r\n{?a</p>...", u"ConvertInputs"},
        MessageCase{u"{?}", u"", Compiler, u"Aufgabe: Falscher Eingabeplatzhalter: {?}", u"ConvertInputs"},
        MessageCase{u"{?a,1,2,3}", u"", Compiler, u"Aufgabe: Zu viele Parameter im Eingabeplatzhalter: {?a,1,2,3}", u"ConvertInputs"},
        MessageCase{u"{?a,x}", u"", Compiler, u"Aufgabe: Falscher Dezimalparameter: {?a,x}", u"ConvertInputs"},
        MessageCase{u"{?a,1,x}", u"", Compiler, u"Aufgabe: Falscher Feldlängenparameter: {?a,1,x}", u"ConvertInputs"},
        MessageCase{u"{?a,40000}", u"", 6, u"Überlauf", u"ConvertInputs"},
        MessageCase{u"{?a,1,40000}", u"", 6, u"Überlauf", u"ConvertInputs"},
        // tables
        MessageCase{u"||||", u"", Compiler, u"Aufgabe: Falsche Tabellendefinition.\r\n||||</p>...", u"ConvertTable"},
        MessageCase{u"a|||", u"", Compiler, u"Aufgabe: Tabellen-Anfang/Ende nicht gefunden.\r\n|||</p>...", u"ConvertTable"},
        MessageCase{u"||1|2|\r\n|3|4||\r\nund ||5|6| und noch ein sehr langer Text",
                    u"", Compiler, u"Aufgabe: Tabellen-Anfang/Ende nicht gefunden.\r\n||5|6| und noch ein sehr langer ...", u"ConvertTable"},
        MessageCase{u"|||a||", u"", 5, u"Ungültiger Prozeduraufruf oder ungültiges Argument", u"ConvertTable"},
        MessageCase{u"x |||b| c||", u"", 5, u"Ungültiger Prozeduraufruf oder ungültiges Argument", u"ConvertTable"},
        MessageCase{u"||a||b||", u"", Compiler, u"Aufgabe: Tabellen-Anfang/Ende nicht gefunden.\r\n||</p>...", u"ConvertTable"}));

TEST(CalcCompiler, AcceptedEdgeCases)
{
    // 21 characters exactly; empty and blank-padded parameters; an
    // assignment without blanks.
    EXPECT_NO_THROW(compile({{1, QStringLiteral("{$abcdefghijklmnopqr}"), QStringLiteral("$abcdefghijklmnopqr = 1")}}));
    EXPECT_NO_THROW(compile({{1, QStringLiteral("{?abcdefghijklmnopqr}"), QStringLiteral("$abcdefghijklmnopqr = 1")}}));
    // Parameters of 32767 and 32767.4 stay within the limit that "{$a,32767.5}" crosses in the
    // message table.
    EXPECT_NO_THROW(compile({{1, QStringLiteral("{$a,} {$b, 2 } {$c,32767} {$d,32767.4}"),
                              QStringLiteral("$a=1\r\n$b=2\r\n$c=3\r\n$d=4")}}));
    // Empty decimal parameters, as in "{?a,}" and "{?b,,5}", are accepted.
    EXPECT_NO_THROW(compile({{1, QStringLiteral("{?a,} {?b,,5} {?c,32767,32767}"), QStringLiteral("$a=5\r\n$b=1\r\n$c=2")}}));
}

TEST(CalcCompiler, NothingOnErrorInSecondVariant)
{
    cCompiler compiler;
    compiler.addCode(1, QStringLiteral("{$a}"), QStringLiteral("$a = 1"), QString());
    // $b is never assigned, so variant 2 fails after variant 1 has compiled.
    compiler.addCode(2, QStringLiteral("{$a}"), QStringLiteral("$a = $b"), QString());
    QString script = QStringLiteral("unchanged");
    // The throw leaves the assignment undone, so no partial script reaches the caller.
    EXPECT_THROW(script = compiler.ToHtml(), LumoError);
    EXPECT_EQ(script, QStringLiteral("unchanged"));
}

TEST(CalcCompiler, ErrorRepeatsOnTheNextAttempt)
{
    cCompiler compiler;
    compiler.addCode(1, QStringLiteral("||a"), QString(), QString());
    QStringList descriptions;
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            compiler.ToHtml();
        } catch (const LumoError &e) {
            descriptions << e.description() + e.source();
        }
    }
    ASSERT_EQ(descriptions.size(), 2);
    // A failed ToHtml leaves nothing that changes the next attempt: the description and the
    // source, with its chain of tags, come out the same.
    EXPECT_EQ(descriptions[0], descriptions[1]);
}

// The map tells which variant, code lines and assigned variables each script
// line holds, and where a failed assembly stopped; the script is the same.
TEST(CalcCompiler, LineMapOfBothForms)
{
    for (const auto form : {cCompiler::ScriptForm::Preview, cCompiler::ScriptForm::Export}) {
        const bool preview = form == cCompiler::ScriptForm::Preview;
        SCOPED_TRACE(preview ? "preview" : "export");
        cCompiler compiler(form);
        // The map keeps the code lines as written, "$b  = 2" with its two blanks included.
        compiler.addCode(4, QStringLiteral("{$a}"), QStringLiteral("$a = 1\r\nif ($a > 0) {\r\n$b  = 2\r\n}"), {});
        compiler.addCode(9, QStringLiteral("{$c}"), QStringLiteral("$c = 3"), {});
        cCompiler::LineMap map;
        // The map is filled alongside, and the script equals the one from ToHtml without a map.
        const QString script = compiler.ToHtml(map);
        EXPECT_EQ(script, compiler.ToHtml());
        const QStringList lines = script.split(QStringLiteral("\r\n"));
        // The map has one entry per script line.
        ASSERT_EQ(map.lines.size(), lines.size());
        ASSERT_EQ(map.variants.size(), 2);
        EXPECT_EQ(map.variants[0].id, 4);
        EXPECT_EQ(map.variants[0].code, (QStringList{QStringLiteral("$a = 1"), QStringLiteral("if ($a > 0) {"),
                                                      QStringLiteral("$b  = 2"), QStringLiteral("}")}));
        // -1 means the assembly did not fail.
        EXPECT_EQ(map.failedVariant, -1);
        // Every code line is found where the map puts it.
        for (int v = 0; v < 2; ++v) {
            for (int k = 0; k < map.variants[v].code.size(); ++k) {
                int found = 0;
                // Script lines count from 1; map.at(0) gives nullptr.
                for (int l = 1; l <= lines.size(); ++l) {
                    if (map.at(l)->variant == v && map.at(l)->codeLines.contains(k))
                        found = l;
                }
                ASSERT_GT(found, 0) << v << " " << k;
                // In the preview form each code line of variant 0 has a script line to itself; in
                // the export form one script line holds several code lines.
                if (v == 0)
                    EXPECT_EQ(preview, map.at(found)->codeLines.size() == 1);
            }
        }
        const int third = preview ? 6 : 3; // $b = 2 of the first variant
        EXPECT_TRUE(lines[third - 1].startsWith(preview ? QStringLiteral("$4b") : QStringLiteral("exes[0]")))
            << lines[third - 1].toStdString();
        // assigns holds the author's name "$b", not the renamed "$4b".
        EXPECT_TRUE(map.at(third)->assigns.contains(QStringLiteral("$b")));
        // The first line (the fit function) and the last line belong to no variant.
        EXPECT_EQ(map.at(1)->variant, -1);
        EXPECT_EQ(map.at(lines.size())->variant, -1);
        EXPECT_EQ(map.at(0), nullptr);
    }
}

TEST(CalcCompiler, LineMapNamesWhereTheAssemblyStopped)
{
    const struct
    {
        const char16_t *text, *code;
        int variant, codeLine;
    } cases[] = {
        {u"{$a}", u"$a = 1\r\n$b = $c", 1, 1},
        {u"{$a", u"$a = 1", 1, -1},
    };
    for (const auto &c : cases) {
        cCompiler compiler;
        compiler.addCode(1, QStringLiteral("{$a}"), QStringLiteral("$a = 1"), {});
        compiler.addCode(2, QString::fromUtf16(c.text), QString::fromUtf16(c.code), {});
        cCompiler::LineMap map;
        EXPECT_THROW(compiler.ToHtml(map), LumoError);
        // failedVariant counts variants from 0 in the order added, so 1 is the variant with id 2.
        // failedCodeLine counts from 0, so 1 is "$b = $c"; an error in the text gives -1.
        EXPECT_EQ(map.failedVariant, c.variant);
        EXPECT_EQ(map.failedCodeLine, c.codeLine);
    }
}

}

} // namespace lumo
