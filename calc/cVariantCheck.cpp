/*
 * Checks one exercise variant as the variant editor sees it. It compiles the text and code under
 * number 0 in the preview form. Unless no framework script was given, it then runs that script
 * through mScript with the variant's assigned variables as globals. A compiler error or a script
 * failure becomes a Result with its message and, where it can be traced, the author's code line
 * (from 0). A success lists the values the run left in the variables.
 */
#include "cVariantCheck.h"

#include "LumoError.h"
#include "cCompiler.h"
#include "modSpeedUp.h"

#include <QRegularExpression>

namespace {

const QString CRLF = QStringLiteral("\r\n");
// The variant is compiled under this number; its variables become "$0a".
constexpr qint16 CheckedId = 0;

// Strips only spaces at both ends, so tabs and other white space stay.
QString blanksTrimmed(QString text)
{
    qsizetype from = 0;
    while (from < text.size() && text[from] == QLatin1Char(' '))
        ++from;
    qsizetype to = text.size();
    while (to > from && text[to - 1] == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

// The compiler quotes a code line after the last line break of its message.
int quotedCodeLine(const QString &message, const QStringList &codeLines)
{
    if (!message.startsWith(QLatin1String("Ergebnisberechnung:")))
        return -1;
    // Only the last line of the message counts. The first code line that matches it after trimming
    // is taken, so duplicate lines give the earlier index.
    const qsizetype at = message.lastIndexOf(CRLF);
    if (at < 0)
        return -1;
    const QString quoted = blanksTrimmed(message.mid(at + CRLF.size()));
    for (qsizetype i = 0; i < codeLines.size(); ++i) {
        if (blanksTrimmed(codeLines[i]) == quoted)
            return int(i);
    }
    return -1;
}

// In the preview form each code line is one script line, right after the
// line that opens the variant.
int codeLineOfScriptLine(const QString &script, int scriptLine, qsizetype codeLines)
{
    const qsizetype opening = script.indexOf(QLatin1String("exes[0] = new function() {"));
    if (opening < 0 || scriptLine <= 0)
        return -1;
    const int firstCodeLine = int(QStringView(script).left(opening).count(CRLF)) + 2;
    const int line = scriptLine - firstCodeLine;
    return line >= 0 && line < codeLines ? line : -1;
}

QString shownValue(const QString &value)
{
    bool number = false;
    value.toDouble(&number);
    if (!number)
        return value;
    QString shown = value;
    shown.replace(QLatin1Char('.'), QLatin1Char(','));
    return shown;
}

} // namespace

QString cVariantCheck::Result::StatusText() const
{
    if (!Ok) {
        QString text = Message;
        // Each CR LF becomes a space, and simplified collapses the rest, so the status fits on one
        // line.
        text.replace(CRLF, QStringLiteral(" "));
        return text.simplified();
    }
    QStringList shown;
    for (const Value &value : Values)
        shown.append(value.Name + QStringLiteral(" = ") + value.Text);
    if (shown.isEmpty())
        return QStringLiteral("Variante in Ordnung");
    return QStringLiteral("Variante in Ordnung: ") + shown.join(QStringLiteral(", "));
}

cVariantCheck::cVariantCheck(QString FrameworkScript, std::chrono::milliseconds TimeLimit)
    : mScript(FrameworkScript, TimeLimit)
    , mCompileOnly(FrameworkScript.isEmpty())
{
}

QStringList cVariantCheck::AssignedNames(const QString &Code)
{
    QStringList names;
    for (const QString &written : modSpeedUp::Split(Code, CRLF)) {
        // Read as the compiler reads an assignment.
        const QString line = blanksTrimmed(modSpeedUp::Replace(written, u"  ", u" "));
        if (!line.startsWith(QLatin1Char('$')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // An "=" before index 2 leaves no name. "$ = 3" passes here, but its name chops down to
        // "$" and is dropped below. Names keep the order of their first assignment.
        if (equals < 2)
            continue;
        QString name = line.left(equals);
        while (name.endsWith(QLatin1Char(' ')))
            name.chop(1);
        if (name.size() > 1 && !names.contains(name))
            names.append(name);
    }
    return names;
}

cVariantCheck::Result cVariantCheck::Check(const QString &Text, const QString &Code) const
{
    Result result;
    const QStringList codeLines = modSpeedUp::Split(Code, CRLF);
    QString script;
    try {
        cCompiler compiler(cCompiler::ScriptForm::Preview);
        compiler.addCode(CheckedId, Text, Code, {});
        script = compiler.ToHtml();
    } catch (const LumoError &error) {
        result.Message = error.description();
        result.CodeLine = quotedCodeLine(result.Message, codeLines);
        return result;
    }

    if (mCompileOnly) {
        result.Ok = true;
        return result;
    }
    const QStringList names = AssignedNames(Code);
    QStringList globals;
    for (const QString &name : names)
        globals.append(QLatin1Char('$') + QString::number(CheckedId) + name.mid(1));
    const cScriptCheck::Outcome outcome = mScript.Run(script, globals);
    if (outcome.Failure) {
        result.CodeLine = codeLineOfScriptLine(script, outcome.Line, codeLines.size());
        // The engine names variables as the script calls them ("$0a");
        // the author wrote "$a".
        QString message = *outcome.Failure;
        // The lookahead needs a following non-digit, so "$0a" turns into "$a" while "$01" stays.
        static const QRegularExpression scriptName(QStringLiteral("\\$%1(?=[^0-9])").arg(CheckedId));
        message.replace(scriptName, QStringLiteral("$"));
        result.Message = QStringLiteral("Fehler im Script: ") + message;
        if (result.CodeLine >= 0)
            result.Message += QStringLiteral(" (Zeile %1)").arg(result.CodeLine + 1);
        return result;
    }
    result.Ok = true;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Values line up with the globals by index, and an empty value leaves that variable out of
        // the list.
        const QString value = outcome.Values.value(i);
        if (!value.isEmpty())
            result.Values.append({names[i].mid(1), shownValue(value)});
    }
    return result;
}
