/*
 * Compiles one variant as the preview does, under the number CheckedId, and, unless only the
 * compiler checks, runs the script through ScriptCheck and reads back each variable the code
 * assigns. A failure at either step becomes a Result via CodeMessage, with the code line and the
 * place in the text. StatusText makes one status line of any Result.
 */
#include "calc/VariantCheck.h"

#include "platform/LumoError.h"
#include "calc/CodeMessage.h"
#include "calc/cCompiler.h"
#include "platform/modSpeedUp.h"

namespace lumo {

namespace {

const QString CRLF = QStringLiteral("\r\n");
// The variant is compiled under this number; its variables become "$0a".
constexpr qint16 CheckedId = 0;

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

void takeProblem(VariantCheck::Result &result, const CodeMessage::Problem &problem)
{
    result.Message = problem.Message;
    result.CodeLine = problem.CodeLine;
    result.TextLine = problem.TextLine;
    result.TextColumn = problem.TextColumn;
    result.TextLength = problem.TextLength;
}

} // namespace

QString VariantCheck::Result::StatusText() const
{
    if (Empty)
        return QStringLiteral("Die Variante ist leer.");
    if (!Ok) {
        QString text = Message;
        // A message may span lines; each line end becomes a blank, and simplified then merges runs
        // of blanks.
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

VariantCheck::VariantCheck(QString FrameworkScript, std::chrono::milliseconds TimeLimit)
    : mScript(FrameworkScript, TimeLimit)
    , mCompileOnly(FrameworkScript.isEmpty())
{
}

QStringList VariantCheck::AssignedNames(const QString &Code)
{
    return CodeMessage::AssignedNames(modSpeedUp::Split(Code, CRLF));
}

VariantCheck::Result VariantCheck::Check(const QString &Text, const QString &Code) const
{
    Result result;
    // Nothing to check, and nothing "in Ordnung" about it either: the page
    // would show an empty exercise.
    if (Text.trimmed().isEmpty() && Code.trimmed().isEmpty()) {
        result.Empty = true;
        return result;
    }
    QString script;
    cCompiler::LineMap map;
    try {
        cCompiler compiler(cCompiler::ScriptForm::Preview);
        compiler.addCode(CheckedId, Text, Code, {});
        script = compiler.ToHtml(map);
    } catch (const LumoError &error) {
        // Not the author's mistake in words of the code: the caller knows
        // the limit that was reached.
        if (error.number() == LumoErrors::OutOfMemory)
            throw;
        // The map holds what ToHtml had mapped up to the failure, which CodeMessage uses to name
        // the code line or the text place.
        takeProblem(result, CodeMessage::FromCompileError(error, map));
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
    const ScriptCheck::Outcome outcome = mScript.Run(script, globals);
    if (outcome.Failure) {
        takeProblem(result, CodeMessage::FromEngine(*outcome.Failure, outcome.Line, map));
        return result;
    }
    result.Ok = true;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // value(i) is empty past the end of the list; a variable the script never set is left out,
        // so Values can hold fewer entries than names.
        const QString value = outcome.Values.value(i);
        if (!value.isEmpty())
            result.Values.append({names[i].mid(1), shownValue(value)});
    }
    return result;
}

} // namespace lumo
