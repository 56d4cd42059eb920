// The exercise compiler by itself: single steps, messages, shares and the
// assembly rules that do not need a document.
#include "LumoError.h"
#include "cCompiler.h"

#include <gtest/gtest.h>

struct cCompilerSteps
{
    cCompiler compiler;

    QString convertJS(qint32 id, QString line)
    {
        compiler.ConvertJS(id, line);
        return line;
    }
    QString rename(QString line) const
    {
        compiler.RenameVariables(line);
        return line;
    }
    void collect(qint32 id, const QString &text) { compiler.CollectVariables(id, text); }
    const QList<cVariable> &variables() const { return compiler.mVariables; }
    static QString share(int count) { return cCompiler::Share(count); }
    static QString table(QString text)
    {
        cCompiler::ConvertTable(text);
        return text;
    }
    static QString fit() { return cCompiler::FitPrototype(); }
};

namespace {

const QString CRLF = QStringLiteral("\r\n");

QString compile(const QList<std::tuple<qint16, QString, QString>> &variants, const QString &nl = QStringLiteral("\r\n"))
{
    cCompiler compiler;
    compiler.NL = nl;
    for (const auto &[id, text, code] : variants)
        compiler.addCode(id, text, code, QString());
    return compiler.ToHtml();
}

TEST(CalcCompilerSteps, WorkedExampleOfVariantFive)
{
    cCompilerSteps steps;
    const QStringList received = {QStringLiteral("$a = Zufall(1,10)"), QStringLiteral("$b = Potenz($a , 2)"),
                                  QStringLiteral("if ($b > 50) {")};
    const QStringList converted = {QStringLiteral("$a = lumo.getRandomNumber(1,10);"),
                                   QStringLiteral("$b = Math.pow($a , 2);"), QStringLiteral("if ($b > 50) {")};
    const QStringList renamed = {QStringLiteral("$5a = lumo.getRandomNumber(1,10);"),
                                 QStringLiteral("$5b = Math.pow($5a , 2);"), QStringLiteral("if ($5b > 50) {")};
    QStringList lines;
    for (const QString &line : received)
        lines << steps.convertJS(5, line);
    EXPECT_EQ(lines, converted);
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(steps.rename(lines[i]), renamed[i]);
}

TEST(CalcCompilerSteps, VariableRecords)
{
    cCompilerSteps steps;
    steps.collect(5, QStringLiteral("<p>{$a} {$a,2} {$b, 2} {$c ,- 3} {$d,} {$ e}</p>"));
    steps.convertJS(5, QStringLiteral("$a = 1"));
    steps.convertJS(5, QStringLiteral("$z=2"));
    const QList<cVariable> &v = steps.variables();
    ASSERT_EQ(v.size(), 6);
    struct Expected
    {
        const char16_t *withFormat, *withVariant, *format, *key;
        bool defined;
    };
    const Expected expected[] = {
        {u"{$a}", u"5a", u"", u"$a", true},          {u"{$b, 2}", u"", u"2", u"$b", false},
        {u"{$c ,- 3}", u"", u"-3", u"$c", false},    {u"{$d,}", u"", u"", u"$d", false},
        {u"{$ e}", u"", u"", u"$ e", false},          {u"", u"5z", u"", u"$z", true},
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(v[i].WithFormat, QStringView(expected[i].withFormat));
        EXPECT_EQ(v[i].WithVariant, QStringView(expected[i].withVariant));
        EXPECT_EQ(v[i].Format, QStringView(expected[i].format));
        EXPECT_EQ(v[i].Key, QStringView(expected[i].key));
        EXPECT_EQ(v[i].Defined, expected[i].defined);
    }
}

TEST(CalcCompilerSteps, LineTranslation)
{
    struct Case
    {
        const char16_t *line, *translated;
    };
    const Case cases[] = {
        {u"$a  =  5", u"$a = 5;"},             // two blanks shrink to one
        {u"$a   =    5", u"$a  =  5;"},        // one pass: three become two
        {u"   $a=5   ", u"$a=5;"},
        {u"", u""},
        {u"   ", u""},
        {u"if (1) {", u"if (1) {"},
        {u"}", u"}"},
        {u"x = 1;", u"x = 1;"},
        {u"// Notiz", u"// Notiz;"},
        {u"y = MeinLog(2)", u"y = MeinMath.log(2);"},
        {u"y = ZufallAus(1,2) + Zufall(1,2)", u"y = lumo.getRandomArray(1,2) + lumo.getRandomNumber(1,2);"},
        {u"y = zufall(1,2)", u"y = zufall(1,2);"}, // case-sensitive
    };
    for (const Case &c : cases) {
        cCompilerSteps steps;
        EXPECT_EQ(steps.convertJS(1, QString::fromUtf16(c.line)), QString::fromUtf16(c.translated))
            << QString::fromUtf16(c.line).toStdString();
    }
}

TEST(CalcCompilerSteps, SelfReferenceOnFirstAssignmentPasses)
{
    cCompilerSteps steps;
    EXPECT_EQ(steps.convertJS(3, QStringLiteral("$a = $a + 1")), QStringLiteral("$a = $a + 1;"));
}

TEST(CalcCompilerSteps, RenamingKeepsLongerNamesApart)
{
    cCompilerSteps steps;
    steps.convertJS(5, QStringLiteral("$a = 1"));
    steps.convertJS(5, QStringLiteral("$ab = 2"));
    EXPECT_EQ(steps.rename(QStringLiteral("x = $ab + $a;")), QStringLiteral("x = $5ab + $5a;"));
}

TEST(CalcCompilerSteps, Shares)
{
    const std::pair<int, const char *> cases[] = {{1, "100"}, {2, "50"},     {3, "33.333"}, {4, "25"},
                                                  {6, "16.666"}, {7, "14.285"}, {8, "12.5"},   {16, "6.25"},
                                                  {400, "0.25"}, {3000, "0.033"}};
    for (const auto &[count, share] : cases)
        EXPECT_EQ(cCompilerSteps::share(count), QString::fromLatin1(share)) << count;
}

TEST(CalcCompiler, SharesReplaceEveryMarker)
{
    for (int count : {1, 3, 7, 8}) {
        QString text;
        QString code;
        for (int i = 1; i <= count; ++i) {
            text += QStringLiteral("{?f%1} ").arg(i);
            code += QStringLiteral("$f%1 = %1\r\n").arg(i);
        }
        const QString script = compile({{1, text, code}});
        const QString statement = QStringLiteral("r=r+") + cCompilerSteps::share(count) + QStringLiteral(";\r\n");
        EXPECT_EQ(script.count(statement), count);
        EXPECT_FALSE(script.contains(QStringLiteral("%%res%")));
    }
}

TEST(CalcCompilerSteps, Tables)
{
    struct Case
    {
        const char16_t *text, *html;
    };
    const Case cases[] = {
        {u"<p>||x||</p>", u"<p></p><table border='0' class='mxgrid'><tr><td style='text-align:center'>x</td></tr></table><p></p>"},
        {u"<p>|| |   ||</p>", u"<p></p><table border='0' class='mxgrid'><tr><td style='text-align:center'></td>"
                              u"<td style='text-align:center'></td></tr></table><p></p>"},
        {u"<p>||a|b\r\nc|d||</p>", u"<p></p><table border='0' class='mxgrid'><tr><td style='text-align:center'>a</td>"
                                  u"</tr><tr><td style='text-align:center'>d</td></tr></table><p></p>"},
        {u"<p>A||1||\r\nB||{$a} | {?b}||C</p>",
         u"<p>A</p><table border='0' class='mxgrid'><tr><td style='text-align:center'>1</td></tr></table><p>B"
         u"</p><table border='0' class='mxgrid'><tr><td style='text-align:left'>{$a}</td>"
         u"<td style='text-align:right'>{?b}</td></tr></table><p>C</p>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cCompilerSteps::table(QString::fromUtf16(c.text)), QString::fromUtf16(c.html));
}

TEST(CalcCompilerSteps, FitPrototypeIsOneLine)
{
    EXPECT_EQ(cCompilerSteps::fit(),
              QStringLiteral("String.prototype.fit = function (variable,value) {var parameter = variable.split(',');"
                             "if(parameter.length===1) {return this.replace(variable,String(value).replace('.',"
                             "lumo.ms.cDecimal));} else {parameter[1] = parameter[1].substring(0,parameter[1].length-1);"
                             "return this.replace(variable,lumo.toFixedStr(value,parameter[1]));}}"));
}

TEST(CalcCompiler, FirstVariantWithEmptyTextIsReplaced)
{
    const QString script = compile({{0, QString(), QStringLiteral("$q = 1")}, {4, QStringLiteral("x"), QString()}});
    EXPECT_FALSE(script.contains(QStringLiteral("$0q")));
    EXPECT_TRUE(script.contains(QStringLiteral("exes[0] = new function() {")));
    EXPECT_FALSE(script.contains(QStringLiteral("exes[1]")));
    EXPECT_TRUE(script.contains(QStringLiteral("var n4;")));
}

TEST(CalcCompiler, VariantWithoutInputsScoresZero)
{
    const QString script = compile({{1, QStringLiteral("Text"), QStringLiteral("$a = 1")}});
    EXPECT_TRUE(script.contains(QStringLiteral("this.Solution=function(){\r\nvar r=0;\r\nvar n1;\r\nreturn Math.round(r);}\r\n")));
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
        compile({{1, QStringLiteral("ok"), QString()}, {2, QString::fromUtf16(c.text), QString::fromUtf16(c.code)}});
        FAIL() << "no error for " << QString::fromUtf16(c.text).toStdString();
    } catch (const LumoError &e) {
        EXPECT_EQ(e.number(), c.number);
        EXPECT_EQ(e.description(), QString::fromUtf16(c.description));
        EXPECT_EQ(e.source(), CRLF + QStringLiteral(" cCompiler.") + QString::fromUtf16(c.step) + QStringLiteral(".0")
                                  + CRLF + QStringLiteral(" cCompiler.ToHtml.0"));
    }
}

constexpr qint32 Compiler = LumoErrors::Compiler;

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
    // 21 characters exactly; empty and blank-padded parameters; a variable
    // used only in the text; an assignment without blanks.
    EXPECT_NO_THROW(compile({{1, QStringLiteral("{$abcdefghijklmnopqr}"), QString()}}));
    EXPECT_NO_THROW(compile({{1, QStringLiteral("{?abcdefghijklmnopqr}"), QString()}}));
    EXPECT_NO_THROW(compile({{1, QStringLiteral("{$a,} {$b, 2 } {$c,32767} {$d,32767.4}"), QString()}}));
    EXPECT_NO_THROW(compile({{1, QStringLiteral("{?a,} {?b,,5} {?c,32767,32767}"), QStringLiteral("$a=5")}}));
}

TEST(CalcCompiler, NothingOnErrorInSecondVariant)
{
    cCompiler compiler;
    compiler.addCode(1, QStringLiteral("{$a}"), QStringLiteral("$a = 1"), QString());
    compiler.addCode(2, QStringLiteral("{$a}"), QStringLiteral("$a = $b"), QString());
    QString script = QStringLiteral("unchanged");
    EXPECT_THROW(script = compiler.ToHtml(), LumoError);
    EXPECT_EQ(script, QStringLiteral("unchanged"));
}

}
