#include "calc/DocumentCheck.h"

#include "platform/LumoError.h"
#include "calc/CheckWorker.h"
#include "calc/CodeMessage.h"
#include "calc/cCompiler.h"
#include "calc/ExerciseScript.h"
#include "document/VariantRows.h"

namespace lumo {

namespace {

struct Compiled
{
    QString script;
    cCompiler::LineMap map;
    std::optional<QString> problem;
};

Compiled compile(const Variant &variant, cCompiler::ScriptForm form)
{
    Compiled compiled;
    cCompiler compiler(form);
    ExerciseScript::AddVariant(compiler, variant);
    try {
        compiled.script = compiler.ToHtml(compiled.map);
    } catch (const LumoError &error) {
        compiled.problem = CodeMessage::FromCompileError(error, compiled.map).Message;
    }
    return compiled;
}

// The export form runs the statements of a variant together where the
// preview form ends a line. The compiler ends every code line with ";"
// unless it ends in "{", ";" or "}", and the engine reads statements the
// same with or without a line end after ";" or "{"; only after a "}" may a
// line end count (an object's "}" and the next statement). Without such a
// line both forms hold the same statements to the engine.
bool formsMayDiffer(const QString &code)
{
    const auto endsInBrace = [&](qsizetype end) {
        while (end > 0 && code[end - 1] == QLatin1Char(' '))
            --end;
        return end > 0 && code[end - 1] == QLatin1Char('}');
    };
    for (qsizetype i = 0; i < code.size(); ++i) {
        if ((code[i] == QLatin1Char('\r') || code[i] == QLatin1Char('\n')) && endsInBrace(i))
            return true;
    }
    return endsInBrace(code.size());
}

} // namespace

DocumentCheck::DocumentCheck(CheckWorker &worker)
    : mWorker(worker)
{
}

std::optional<QString> DocumentCheck::Check(const Variant &variant)
{
    // The number is part of every script name: $-5a is no name.
    if (variant.number < 0)
        return QStringLiteral("Die Nummer %1 (exerciseId) ist negativ; sie muss 0 oder größer sein.")
            .arg(variant.numberText);
    try {
        const auto inWorker = [this](CheckWorker::Request::Kind kind, const Compiled &compiled)
            -> std::optional<QString> {
            CheckWorker::Request request;
            request.kind = kind;
            request.script = compiled.script;
            const CheckWorker::Answer answer = mWorker.Run(request);
            if (answer.aborted)
                return answer.aborted;
            const ScriptCheck::Outcome &outcome = answer.script;
            if (!outcome.Failure)
                return std::nullopt;
            return CodeMessage::FromEngine(*outcome.Failure, outcome.Line, compiled.map).Message;
        };
        const Compiled preview = compile(variant, cCompiler::ScriptForm::Preview);
        if (preview.problem)
            return preview.problem;
        if (std::optional<QString> problem = inWorker(CheckWorker::Request::Kind::Session, preview))
            return problem;
        if (!formsMayDiffer(variant.code))
            return std::nullopt;
        const Compiled page = compile(variant, cCompiler::ScriptForm::Export);
        if (page.problem)
            return page.problem;
        return inWorker(CheckWorker::Request::Kind::Parse, page);
    } catch (const LumoError &error) {
        return error.description();
    }
}

std::optional<ExerciseScript::Problem> DocumentCheck::FirstProblem(cModel &model, const QString &FrameworkScript,
                                                                   const QString &OnlyGuid)
{
    CheckWorker worker(FrameworkScript);
    DocumentCheck check(worker);
    int position = 0;
    for (const Variant &variant : VariantRows::ReadAll(model)) {
        ++position;
        if (!OnlyGuid.isEmpty() && variant.guid != OnlyGuid)
            continue;
        if (const std::optional<QString> problem = check.Check(variant))
            return ExerciseScript::Problem{position, variant.guid, *problem};
    }
    return std::nullopt;
}

} // namespace lumo
