#include "calc/cCompiler.h"

#include "platform/LumoError.h"
#include "calc/NumberParameter.h"
#include "calc/cVariable.h"
#include "platform/modSpeedUp.h"
#include "platform/TextHelpers.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace lumo {

namespace {

const QString CRLF = QStringLiteral("\r\n");
constexpr QChar DQ = u'"';

struct FunctionName
{
    QStringView written;
    QStringView becomes;
};

// Replaced in this order; "Zufall(" does not match "ZufallAus(".
constexpr FunctionName FunctionNames[] = {
    {u"Zufall(", u"lumo.getRandomNumber("},
    {u"ZufallAus(", u"lumo.getRandomArray("},
    {u"Absolut(", u"Math.abs("},
    {u"Cosinus(", u"Math.cos("},
    {u"Aufrunden(", u"Math.ceil("},
    {u"Abrunden(", u"Math.floor("},
    {u"Log(", u"Math.log("},
    {u"Potenz(", u"Math.pow("},
    {u"Runden(", u"Math.round("},
    {u"Sinus(", u"Math.sin("},
    {u"Wurzel(", u"Math.sqrt("},
    {u"Tangens(", u"Math.tan("},
    {u"Rest(", u"lumo.getRest("},
    {u"Zahlwort(", u"lumo.numToWord("},
};

// Only the blank counts as a blank in the exercise language.
using TextHelpers::TrimBlanks;
using TextHelpers::TrimBlanksLeft;
using TextHelpers::TrimBlanksRight;

[[noreturn]] void raise(const QString &description)
{
    throw LumoError(LumoErrors::Compiler, description);
}

// The 20 (or 32) characters from a position on, for messages.
QString excerpt(const QString &text, qsizetype from, qsizetype length)
{
    return CRLF + text.mid(from, length) + QStringLiteral("...");
}

// The steps before a text search (quotes escaped, tables and line ends made
// HTML, input fields made) keep the number and order of the markers "||",
// "{?" and "{$" that are not yet converted, so the marker a step stopped at
// is the one of the same ordinal in the author's text.
qsizetype MarkerOrdinal(QStringView text, QStringView marker, qsizetype at)
{
    qsizetype ordinal = 0;
    for (qsizetype p = text.indexOf(marker); p >= 0 && p < at; p = text.indexOf(marker, p + marker.size()))
        ++ordinal;
    return ordinal;
}

qsizetype AuthorsMarker(QStringView text, QStringView marker, qsizetype ordinal)
{
    qsizetype p = text.indexOf(marker);
    for (; p >= 0 && ordinal > 0; --ordinal)
        p = text.indexOf(marker, p + marker.size());
    return p;
}

QString FitPrototype()
{
    return QStringLiteral(
        "String.prototype.fit = function (variable,value) {"
        "var parameter = variable.split(',');"
        "if(parameter.length===1) {"
        "return this.replace(variable,lumo.numStr(value));"
        "} else {"
        "parameter[1] = parameter[1].substring(0,parameter[1].length-1);"
        "return this.replace(variable,lumo.toFixedStr(value,parameter[1]));"
        "}}");
}

QString Share(int Count)
{
    const int thousandths = 100000 / Count;
    QString share = QString::number(thousandths / 1000);
    int fraction = thousandths % 1000;
    if (fraction != 0) {
        QString digits = QString::number(fraction).rightJustified(3, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        share += QLatin1Char('.') + digits;
    }
    return share;
}

// The exercise text ends up inside a double-quoted script string. Its HTML
// stays as written, but a double quote would end the string: each one is
// escaped unless a backslash already does (texts written around this keep
// working).
QString EscapeQuotes(const QString &text)
{
    if (!text.contains(DQ))
        return text;
    QString result;
    result.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == DQ && (i == 0 || text[i - 1] != QLatin1Char('\\')))
            result += QLatin1Char('\\');
        result += text[i];
    }
    return result;
}

// No text of an author, in the exercise text or in the code, may close the
// page's script element: "</script" becomes "<\/script", the same in a script
// string, a regular expression or a comment.
void GuardScriptEnd(QString &script)
{
    static const QString end = QStringLiteral("</script");
    qsizetype p = script.indexOf(end, 0, Qt::CaseInsensitive);
    while (p >= 0) {
        script.insert(p + 1, QLatin1Char('\\'));
        p = script.indexOf(end, p + end.size() + 1, Qt::CaseInsensitive);
    }
}

// ------------------------------------------------------------ variable table

// The variable table of the variant being compiled: records in the order
// added, looked up by Key (case-sensitive, like the renaming).
class Variables
{
public:
    cVariable *Find(const QString &Key)
    {
        const auto it = mIndex.constFind(Key);
        return it == mIndex.constEnd() ? nullptr : &mRecords[*it];
    }
    const cVariable *Find(const QString &Key) const
    {
        const auto it = mIndex.constFind(Key);
        return it == mIndex.constEnd() ? nullptr : &mRecords[*it];
    }
    cVariable &Add(const cVariable &Variable)
    {
        mIndex.insert(Variable.Key, mRecords.size());
        mRecords.append(Variable);
        const auto at = std::lower_bound(mKeyLengths.begin(), mKeyLengths.end(), Variable.Key.size());
        if (at == mKeyLengths.end() || *at != Variable.Key.size())
            mKeyLengths.insert(at, Variable.Key.size());
        return mRecords.last();
    }
    const QList<cVariable> &Records() const { return mRecords; }
    // The distinct lengths of the keys, ascending: every key begins with "$",
    // so the keys a line holds are found from its "$" signs with one lookup
    // per length.
    const std::vector<qsizetype> &KeyLengths() const { return mKeyLengths; }

private:
    QList<cVariable> mRecords;
    QHash<QString, qsizetype> mIndex;
    std::vector<qsizetype> mKeyLengths;
};

// ------------------------------------------------------------ variables

void CollectVariables(Variables &Table, const QString &Text, qsizetype &At)
{
    withErrorTag(u" cCompiler.CollectVariables.", [&] {
        qsizetype p = Text.indexOf(u"{$");
        while (p >= 0) {
            At = p;
            cVariable r;
            const qsizetype q = Text.indexOf(QLatin1Char('}'), p + 2);
            if (q < 0)
                raise(QStringLiteral("Aufgabe: Syntax-Fehler in der Code-Zeile:") + excerpt(Text, p, 20));
            if (q - p >= 21)
                raise(QStringLiteral("Aufgabe: Variable zu lag:") + excerpt(Text, p, 20));
            r.WithFormat = Text.mid(p, q - p + 1);
            const QStringList parts = modSpeedUp::Split(r.WithFormat.mid(1, r.WithFormat.size() - 2), u",");
            r.Key = TrimBlanks(parts.value(0));
            if (parts.size() >= 2) {
                QString s = TrimBlanksLeft(parts[1]);
                QString sign;
                if (s.startsWith(QLatin1Char('-'))) {
                    sign = QStringLiteral("-");
                    s = TrimBlanksLeft(s.mid(1));
                }
                r.Format = sign + s;
                const auto value = NumberParameter::ValueOf(s);
                if (!value)
                    raise(QStringLiteral("Aufgabe: Falscher Dezimalparameter: ") + r.Key);
                NumberParameter::ToInt16(*value);
            }
            if (!Table.Find(r.Key))
                Table.Add(r);
            p = Text.indexOf(u"{$", q);
        }
        At = -1;
    });
}

bool AllVariablesDefined(const Variables &Table, const QString &Expression)
{
    qsizetype p = Expression.indexOf(QLatin1Char('$'));
    while (p >= 0) {
        const qsizetype b = Expression.indexOf(QLatin1Char(' '), p);
        const QString reference = b < 0 ? Expression.mid(p) : Expression.mid(p, b - p);
        const cVariable *r = Table.Find(reference);
        if (!r || !r->Defined)
            return false;
        p = Expression.indexOf(QLatin1Char('$'), p + 1);
    }
    return true;
}

void ConvertJS(Variables &Table, qint32 Id, QString &Line)
{
    withErrorTag(u" cCompiler.ConvertJS.", [&] {
        const QString received = Line;
        QString line = TrimBlanks(modSpeedUp::Replace(Line, u"  ", u" "));
        if (line.contains(QLatin1Char('('))) {
            for (const FunctionName &function : FunctionNames)
                modSpeedUp::ReplaceIn(line, function.written, function.becomes);
        }

        if (line.startsWith(QLatin1Char('$'))) {
            const qsizetype e = line.indexOf(QLatin1Char('=')) + 1; // counted from 1, 0 when none
            if (e < 3)
                raise(QStringLiteral("Ergebnisberechnung: Syntax-Fehler in der Code-Zeile:") + CRLF + received);
            const QString name = TrimBlanksRight(line.left(e - 1));
            if (!Table.Find(name)) {
                cVariable added;
                added.Key = name;
                Table.Add(added);
            }
            Table.Find(name)->Defined = true;
            if (!AllVariablesDefined(Table, line.mid(e - 1)))
                raise(QStringLiteral("Ergebnisberechnung: Hier werden Variablen verwendet die noch nicht definiert sind:")
                      + CRLF + received);
            Table.Find(name)->WithVariant = QString::number(Id) + TrimBlanksRight(line.mid(1, e - 2));
        }

        if (!line.isEmpty()) {
            const QChar last = line.back();
            if (last != QLatin1Char('{') && last != QLatin1Char(';') && last != QLatin1Char('}'))
                line += QLatin1Char(';');
        }
        Line = line;
    });
}

// A variable name ends where no letter, digit or "_" follows: $a is renamed
// in "$a + 1" but not inside $ab.
bool EndsName(const QString &Line, qsizetype at)
{
    return at >= Line.size() || !(Line[at].isLetterOrNumber() || Line[at] == QLatin1Char('_'));
}

// Renames every whole variable name of the table in one pass from left to
// right; the longest key that ends a name wins, and the script names put in
// are not searched again.
void RenameVariables(const Variables &Table, QString &Line)
{
    if (!Line.contains(QLatin1Char('$')))
        return;
    const std::vector<qsizetype> &lengths = Table.KeyLengths();
    QString out;
    qsizetype done = 0;
    for (qsizetype p = Line.indexOf(QLatin1Char('$')); p >= 0; p = Line.indexOf(QLatin1Char('$'), p)) {
        const cVariable *found = nullptr;
        for (auto length = lengths.rbegin(); length != lengths.rend() && !found; ++length) {
            if (p + *length <= Line.size() && EndsName(Line, p + *length))
                found = Table.Find(Line.mid(p, *length));
        }
        if (!found) {
            ++p;
            continue;
        }
        out += QStringView(Line).mid(done, p - done);
        out += QLatin1Char('$') + found->WithVariant;
        p += found->Key.size();
        done = p;
    }
    if (done == 0)
        return;
    out += QStringView(Line).mid(done);
    Line = out;
}

// A placeholder whose variable no code line assigns would show nothing or
// break the page: the first one in the text, as the author wrote it, is an
// error.
const QRegularExpression &PlaceholderPattern()
{
    static const QRegularExpression placeholder(QStringLiteral("\\{[$?]([^,}]*)"));
    return placeholder;
}

void CheckAssigned(const Variables &Table, const QString &Text, qsizetype &At)
{
    withErrorTag(u" cCompiler.CheckAssigned.", [&] {
        for (auto it = PlaceholderPattern().globalMatch(Text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString key = TrimBlanksRight(QLatin1Char('$') + m.captured(1));
            const cVariable *r = Table.Find(key);
            At = m.capturedStart();
            if (!r || !r->Defined)
                raise(QStringLiteral("Aufgabe: Die Variable ") + key
                      + QStringLiteral(" wird im Text verwendet, aber im Code nicht berechnet."));
        }
    });
}

// A number and its unit stay on one line: the blank between a placeholder
// and a following unit (a word of up to three letters, or a sign such as €,
// % or cm²) becomes a no-break space.
void KeepUnits(QString &Text)
{
    static const QRegularExpression unit(
        QStringLiteral("(\\{[$?][^{}]*\\}) (?=(?:\\p{L}{1,3}[²³]?|[€%‰°£])(?![\\p{L}\\p{N}]))"));
    if (Text.contains(u"} "))
        Text.replace(unit, QStringLiteral("\\1&nbsp;"));
}

// ------------------------------------------------------------ input placeholders

// One input placeholder made into its field and its checking statements.
struct InputField
{
    QString field;
    QString solution;
};

InputField MakeInputField(const QString &I, const QString &placeholder, const QString &NL)
{
    qint16 decimals = 0;
    QString sign;
    qint16 fieldLength = 0;
    const QString inner = placeholder.mid(2, placeholder.size() - 3);
    if (inner.isEmpty())
        raise(QStringLiteral("Aufgabe: Falscher Eingabeplatzhalter: ") + placeholder);
    const QStringList parts = modSpeedUp::Split(I + inner, u",");
    if (parts.size() > 3)
        raise(QStringLiteral("Aufgabe: Zu viele Parameter im Eingabeplatzhalter: ") + placeholder);
    const QString N = TrimBlanks(parts[0]);
    if (parts.size() >= 2) {
        QString s = TrimBlanksLeft(parts[1]);
        if (s.startsWith(QLatin1Char('-'))) {
            sign = QStringLiteral("-");
            s = TrimBlanksLeft(s.mid(1));
        }
        const auto value = NumberParameter::ValueOf(s);
        if (!value)
            raise(QStringLiteral("Aufgabe: Falscher Dezimalparameter: ") + placeholder);
        decimals = NumberParameter::ToInt16(*value);
        if (parts.size() == 3) {
            const auto length = NumberParameter::ValueOf(TrimBlanksLeft(parts[2]));
            if (!length)
                raise(QStringLiteral("Aufgabe: Falscher Feldlängenparameter: ") + placeholder);
            fieldLength = NumberParameter::ToInt16(*length);
        }
    }
    const QString D = QString::number(decimals);

    InputField result;
    QString &field = result.field;
    // No length limit: a learner may write blanks, a sign, thousands
    // separators or trailing zeros, and an answer is scored as typed. The
    // width is a hint; the keyboard is the same in every draw and has a
    // minus (the phones' number pads have none).
    const QString tail = QStringLiteral("' inputmode='text' /><span id='res") + N + QStringLiteral("'></span>");
    const QString head = QStringLiteral("<input type='text' class='solfld' id='txt") + N + QStringLiteral("' size='");
    if (fieldLength >= 1)
        field = head + QString::number(fieldLength) + tail;
    else
        field = head + DQ + QStringLiteral(" + lumo.fieldSize($") + N + QLatin1Char(',') + D + QStringLiteral(") + ") + DQ
            + tail;

    QString &Solution = result.solution;
    const QString n = QLatin1Char('n') + I;
    Solution += n + QStringLiteral("=document.getElementById('res") + N + QStringLiteral("');") + NL;
    // Without decimals the answer is read as a whole number (or compared as
    // words), not compared as text: 113 is right for 112.99999999999999.
    if (decimals < 1)
        Solution += QStringLiteral("if(lumo.compareWhole($") + N + QStringLiteral(",document.getElementById('txt") + N
            + QStringLiteral("').value)){") + NL;
    else
        Solution += QStringLiteral("if(lumo.compare($") + N + QStringLiteral(",document.getElementById('txt") + N
            + QStringLiteral("').value,") + D + QStringLiteral(")){") + NL;
    Solution += n + QStringLiteral(".className += ") + DQ + QStringLiteral(" exr") + DQ + QLatin1Char(';') + NL;
    Solution += n + QStringLiteral(".innerHTML = ") + DQ + QLatin1Char('R') + DQ + QLatin1Char(';') + NL;
    Solution += QStringLiteral("r=r+%%res%;") + NL;
    Solution += QStringLiteral("}else{") + NL;
    Solution += n + QStringLiteral(".className += ") + DQ + QStringLiteral(" exf") + DQ + QLatin1Char(';') + NL;
    if (decimals < 1)
        Solution += n + QStringLiteral(".innerHTML = lumo.wholeStr($") + N + QStringLiteral(");") + NL;
    else
        Solution += n + QStringLiteral(".innerHTML = lumo.toFixedStr($") + N + QLatin1Char(',') + sign + D
            + QStringLiteral(");") + NL;
    Solution += QLatin1Char('}') + CRLF;
    return result;
}

void CheckPlaceholderEnd(const QString &Text, qsizetype p, qsizetype q)
{
    if (q > p && q - p >= 21)
        raise(QStringLiteral("Aufgabe: Eingabeplatzhalter zu lag:") + excerpt(Text, p, 20));
    if (q < 0)
        raise(QStringLiteral("Aufgabe: Syntax-Fehler im Eingabeplatzhalter:") + excerpt(Text, p, 20));
}

// Every placeholder is replaced wherever it occurs, and the search goes on in
// the changed text. Replacing the whole text for every placeholder makes long
// texts slow, so texts whose placeholders hold no "{" are converted in one
// pass; there a later copy of a placeholder is exactly the spot the search
// would meet, and the result is the same. Returns false, with nothing
// changed, when a placeholder holds a "{".
bool ConvertInputsInOnePass(const QString &I, QString &Text, QString &Solution, int &Count, const QString &NL,
                            qsizetype &At)
{
    QString out;
    QString solution;
    int count = 0;
    QHash<QString, QString> converted;
    qsizetype done = 0;
    qsizetype p = Text.indexOf(u"{?");
    while (p >= 0) {
        const qsizetype q = Text.indexOf(QLatin1Char('}'), p + 2);
        if (q >= 0 && QStringView(Text).mid(p + 2, q - p - 2).contains(QLatin1Char('{')))
            return false;
        At = p;
        CheckPlaceholderEnd(Text, p, q);
        const QString placeholder = Text.mid(p, q - p + 1);
        out += QStringView(Text).mid(done, p - done);
        const auto known = converted.constFind(placeholder);
        if (known != converted.constEnd()) {
            out += *known;
        } else {
            const InputField input = MakeInputField(I, placeholder, NL);
            out += input.field;
            solution += input.solution;
            converted.insert(placeholder, input.field);
            ++count;
        }
        done = q + 1;
        p = Text.indexOf(u"{?", done);
    }
    if (converted.isEmpty())
        return true;
    out += QStringView(Text).mid(done);
    Text = out;
    Solution += solution;
    Count += count;
    return true;
}

void ConvertInputs(qint32 Id, QString &Text, QString &Solution, int &Count, const QString &NL, qsizetype &At)
{
    withErrorTag(u" cCompiler.ConvertInputs.", [&] {
        const QString I = QString::number(Id);
        if (ConvertInputsInOnePass(I, Text, Solution, Count, NL, At)) {
            At = -1;
            return;
        }
        // Here each placeholder replaces all its copies before the search
        // goes on, so a position no longer counts the author's placeholders.
        At = -1;
        qsizetype p = Text.indexOf(u"{?");
        while (p >= 0) {
            const qsizetype q = Text.indexOf(QLatin1Char('}'), p + 2);
            CheckPlaceholderEnd(Text, p, q);
            const QString placeholder = Text.mid(p, q - p + 1);
            const InputField input = MakeInputField(I, placeholder, NL);
            modSpeedUp::ReplaceIn(Text, placeholder, input.field);
            Solution += input.solution;
            ++Count;
            p = Text.indexOf(u"{?", q);
        }
    });
}

// ------------------------------------------------------------ tables

// A converted table holds no "||" and neither does the text before it, so
// the search for the next table, which starts again at the beginning of the
// changed text, finds the first "||" after the table's end: the tables are
// converted in one pass.
void ConvertTable(QString &Text, qsizetype &At)
{
    withErrorTag(u" cCompiler.ConvertTable.", [&] {
        qsizetype s = Text.indexOf(u"||");
        if (s < 0)
            return;
        QString out;
        qsizetype done = 0;
        while (s >= 0) {
            At = s;
            qsizetype e = Text.indexOf(u"||", s + 2);
            if (e < 0)
                raise(QStringLiteral("Aufgabe: Tabellen-Anfang/Ende nicht gefunden.") + excerpt(Text, s, 32));
            const QString content = Text.mid(s + 2, e - s - 2);
            if (content.isEmpty())
                raise(QStringLiteral("Aufgabe: Falsche Tabellendefinition.") + excerpt(Text, s, 32));

            out += QStringView(Text).mid(done, s - done);
            out += QStringLiteral("</p><table border='0' class='mxgrid'><tr>");
            for (const QString &cell : modSpeedUp::Split(content, u"|")) {
                if (cell.contains(CRLF)) {
                    out += QStringLiteral("</tr><tr>");
                    continue;
                }
                if (cell.isEmpty())
                    throw LumoError::runtime(LumoErrors::InvalidArgument);
                const bool blankFirst = cell.front() == QLatin1Char(' ');
                const bool blankLast = cell.back() == QLatin1Char(' ');
                if (!blankFirst && blankLast)
                    out += QStringLiteral("<td style='text-align:left'>");
                else if (blankFirst && !blankLast)
                    out += QStringLiteral("<td style='text-align:right'>");
                else
                    out += QStringLiteral("<td style='text-align:center'>");
                out += TrimBlanks(cell) + QStringLiteral("</td>");
            }
            out += QStringLiteral("</tr></table><p>");
            if (QStringView(Text).mid(e + 2, 2) == CRLF)
                e += 2;
            done = e + 2;
            s = Text.indexOf(u"||", done);
        }
        out += QStringView(Text).mid(done);
        Text = out;
        At = -1;
    });
}

// One fit call for every output placeholder of the text, as each call fills
// only the first occurrence left: a variable's first placeholder, then its
// further ones in text order (with their own decimals).
QString FitChain(const Variables &Table, const QString &Text)
{
    QHash<QString, QStringList> further;
    QHash<QString, int> seen;
    // The same steps as the collection of the variables, which has checked
    // every placeholder already.
    for (qsizetype p = Text.indexOf(u"{$"), q = 0; p >= 0; p = Text.indexOf(u"{$", q)) {
        q = Text.indexOf(QLatin1Char('}'), p + 2);
        const QString placeholder = Text.mid(p, q - p + 1);
        const QString key = TrimBlanks(placeholder.mid(1, placeholder.size() - 2).section(QLatin1Char(','), 0, 0));
        if (seen[key]++ > 0)
            further[key] += placeholder;
    }
    QString chain;
    for (const cVariable &r : Table.Records()) {
        if (r.WithFormat.isEmpty())
            continue;
        chain += QStringLiteral(".fit(") + DQ + r.WithFormat + DQ + QStringLiteral(",$") + r.WithVariant + QLatin1Char(')');
        for (const QString &placeholder : further.value(r.Key))
            chain += QStringLiteral(".fit(") + DQ + placeholder + DQ + QStringLiteral(",$") + r.WithVariant + QLatin1Char(')');
    }
    return chain;
}

} // namespace

cCompiler::cCompiler(ScriptForm Form)
    : NL(Form == ScriptForm::Preview ? QStringLiteral("\r\n") : QString())
{
    mVariants.append(Variant{});
}

void cCompiler::addCode(qint16 Id, const QString &Text, const QString &Code, const QString &Image)
{
    const Variant variant{qint32(Id), Text, Code, Image};
    if (!mVariants.first().Text.isEmpty())
        mVariants.append(variant);
    else
        mVariants.first() = variant;
}

// ------------------------------------------------------------ assembly

const cCompiler::LineMap::Line *cCompiler::LineMap::at(int scriptLine) const
{
    return scriptLine >= 1 && scriptLine <= lines.size() ? &lines[scriptLine - 1] : nullptr;
}

qsizetype cCompiler::PlaceholderOf(const QString &Text, const QString &Key)
{
    for (auto it = PlaceholderPattern().globalMatch(Text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (TrimBlanksRight(QLatin1Char('$') + m.captured(1)) == Key)
            return m.capturedStart();
    }
    return -1;
}

void cCompiler::LineMap::SetTextPlace(const QString &Text, qsizetype Position, QStringView Marker)
{
    if (Position < 0 || Position >= Text.size())
        return;
    const qsizetype lineStart = Text.lastIndexOf(QLatin1Char('\n'), Position) + 1;
    qsizetype lineEnd = lineStart;
    while (lineEnd < Text.size() && Text[lineEnd] != QLatin1Char('\r') && Text[lineEnd] != QLatin1Char('\n'))
        ++lineEnd;
    qsizetype end = Position + Marker.size();
    // A placeholder up to its closing brace when that stands on its line.
    if (Marker != u"||") {
        const qsizetype brace = Text.indexOf(QLatin1Char('}'), Position + Marker.size());
        end = brace >= 0 && brace < lineEnd ? brace + 1 : lineEnd;
    }
    failedTextLine = int(QStringView(Text).left(Position).count(QLatin1Char('\n')));
    failedTextColumn = int(Position - lineStart);
    failedTextLength = int(std::max<qsizetype>(1, std::min(end, lineEnd) - Position));
}

QString cCompiler::ToHtml() const
{
    return assemble(nullptr);
}

QString cCompiler::ToHtml(LineMap &Map) const
{
    Map = LineMap{};
    return assemble(&Map);
}

QString cCompiler::assemble(LineMap *Map) const
{
    return withErrorTag(u" cCompiler.ToHtml.", [&] {
        QString out;
        // The script line being written (from 0), counted as the script
        // grows; only kept for a map. Each part of the script is searched
        // once, also where the export form runs thousands of statements
        // into one line.
        qsizetype counted = 0;
        int lineNow = 0;
        const auto scriptLine = [&] {
            for (qsizetype p = out.indexOf(CRLF, counted); p >= 0; p = out.indexOf(CRLF, p + 2)) {
                ++lineNow;
                counted = p + 2;
            }
            // A CR at the very end may begin a line end the next part
            // completes.
            counted = std::max(counted, out.size() - 1);
            return lineNow;
        };
        const auto mapLine = [&](int line) -> LineMap::Line & {
            while (Map->lines.size() <= line)
                Map->lines.append(LineMap::Line{});
            return Map->lines[line];
        };
        out += FitPrototype() + CRLF;
        out += QStringLiteral("var exes=new Array();") + CRLF;
        for (qsizetype i = 0; i < mVariants.size(); ++i) {
            const Variant &variant = mVariants[i];
            const QString I = QString::number(variant.Id);
            Variables table;
            QString solution;
            int count = 0;
            const int firstLine = Map ? scriptLine() : 0;
            if (Map) {
                Map->variants.append(
                    {variant.Id, modSpeedUp::Split(QLatin1Char(' ') + variant.Code, CRLF), variant.Text});
                if (!Map->variants.last().code.isEmpty())
                    Map->variants.last().code.first().remove(0, 1);
                Map->failedVariant = int(i);
                Map->failedCodeLine = -1;
            }
            out += QStringLiteral("exes[") + QString::number(i) + QStringLiteral("] = new function() {") + NL;

            QString text = QStringLiteral("<p>") + EscapeQuotes(variant.Text) + QStringLiteral("</p>");
            KeepUnits(text);
            // Where a step of the text stops with an error, in the text it
            // works on, and the marker it stopped at.
            qsizetype at = -1;
            QStringView marker;
            try {
                marker = u"||";
                ConvertTable(text, at);
                modSpeedUp::ReplaceIn(text, u"\r\n\r\n", u"</p><p>");
                modSpeedUp::ReplaceIn(text, u"\r\n", u"<br />");
                marker = u"{?";
                ConvertInputs(variant.Id, text, solution, count, NL, at);
                marker = u"{$";
                CollectVariables(table, text, at);
            } catch (...) {
                if (Map && at >= 0)
                    Map->SetTextPlace(variant.Text, AuthorsMarker(variant.Text, marker, MarkerOrdinal(text, marker, at)),
                                      marker);
                throw;
            }

            QStringList lines = modSpeedUp::Split(QLatin1Char(' ') + variant.Code, CRLF);
            for (qsizetype k = 0; k < lines.size(); ++k) {
                if (Map)
                    Map->failedCodeLine = int(k);
                ConvertJS(table, variant.Id, lines[k]);
            }
            if (Map)
                Map->failedCodeLine = -1;
            at = -1;
            try {
                CheckAssigned(table, variant.Text, at);
            } catch (...) {
                if (Map && at >= 0)
                    Map->SetTextPlace(variant.Text, at, u"{$");
                throw;
            }
            for (qsizetype k = 0; k < lines.size(); ++k) {
                QString &line = lines[k];
                if (Map) {
                    LineMap::Line &mapped = mapLine(scriptLine());
                    mapped.codeLines.append(int(k));
                    // Read before the renaming, as ConvertJS names it.
                    const qsizetype e = line.startsWith(QLatin1Char('$')) ? line.indexOf(QLatin1Char('=')) : -1;
                    if (e >= 2)
                        mapped.assigns.append(TrimBlanksRight(line.left(e)));
                }
                RenameVariables(table, line);
                out += line;
                // In the export script the statements run together; a line
                // with a comment must end the script line, or the comment
                // would swallow the statements after it.
                out += line.contains(u"//") ? CRLF : NL;
            }

            out += QStringLiteral("this.ToHTML = function() {var out=") + DQ + text + DQ + QLatin1Char(';') + NL;
            if (!table.Records().isEmpty()) {
                out += QStringLiteral("out=out");
                out += FitChain(table, text);
                out += QLatin1Char(';') + NL;
            }
            out += QStringLiteral("return out;}") + CRLF;
            out += QStringLiteral("this.Solution=function(){") + NL;
            out += QStringLiteral("var r=0;") + NL;
            out += QStringLiteral("var n") + I + QLatin1Char(';') + NL;
            if (count > 0)
                out += modSpeedUp::Replace(solution, u"%%res%", Share(count)) + NL;
            out += QStringLiteral("return Math.round(r);}") + CRLF;
            out += QLatin1Char('}') + CRLF;
            if (Map) {
                const int lastLine = scriptLine() - 1;
                for (int line = firstLine; line <= lastLine; ++line)
                    mapLine(line).variant = int(i);
            }
        }
        for (const char16_t *line : {u"function showExercise(){",
                                     u"exes.shuffle();",
                                     u"document.getElementById('exercise').innerHTML = exes[0].ToHTML();",
                                     u"}",
                                     u"function showSolution(){lumo.setResult(exes[0].Solution());}"}) {
            out += QStringView(line);
            out += CRLF;
        }
        GuardScriptEnd(out);
        if (Map) {
            mapLine(scriptLine());
            Map->failedVariant = -1;
            Map->failedCodeLine = -1;
            Map->failedTextLine = -1;
        }
        return out;
    });
}

} // namespace lumo
