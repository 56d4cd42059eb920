#include "calc/ExerciseScript.h"

#include "platform/LumoError.h"
#include "calc/NumberParameter.h"
#include "calc/CodeMessage.h"
#include "calc/cCompiler.h"
#include "document/VariantRows.h"

namespace lumo {

namespace {

// The language separates lines by CR LF. A lone CR or LF (a text pasted or
// stored by another program) would otherwise end up raw inside a script
// string, or join code lines, and break the page.
QString withCrLf(const QString &text)
{
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString result;
    result.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            result += QLatin1String("\r\n");
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            result += QLatin1String("\r\n");
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace

void ExerciseScript::AddVariant(cCompiler &compiler, const Variant &variant)
{
    qint16 id = 0;
    try {
        id = NumberParameter::ToInt16(variant.number);
    } catch (const LumoError &error) {
        // The bare overflow would not say which of many variants it is.
        if (error.number() != LumoErrors::Overflow)
            throw;
        throw LumoError(LumoErrors::Overflow,
                        QStringLiteral("Überlauf: Die Nummer %1 der Variante %2 liegt nicht zwischen -32768 und 32767.")
                            .arg(variant.numberText, variant.guid));
    }
    compiler.addCode(id, withCrLf(variant.text), withCrLf(variant.code), variant.image);
}

QString ExerciseScript::ToHtml(const QList<Variant> &variants, bool PreviewMode)
{
    return withErrorTag(u" ucExercise.ToHtml.", [&] {
        cCompiler compiler(PreviewMode ? cCompiler::ScriptForm::Preview : cCompiler::ScriptForm::Export);
        for (const Variant &variant : variants)
            AddVariant(compiler, variant);
        return compiler.ToHtml();
    });
}

QString ExerciseScript::ToHtml(cModel &model, bool PreviewMode, const QString &VariantGuid)
{
    const QList<Variant> variants = withErrorTag(u" ucExercise.ToHtml.", [&] {
        if (!PreviewMode)
            return VariantRows::ReadAll(model);
        const std::optional<Variant> shown = VariantRows::Read(model, VariantGuid);
        return shown ? QList<Variant>{*shown} : QList<Variant>();
    });
    return ToHtml(variants, PreviewMode);
}

std::optional<ExerciseScript::Problem> ExerciseScript::FirstCompileProblem(cModel &model, const QString &OnlyGuid)
{
    // Variants compile independently of each other, so the first one that
    // fails alone is the one that stops the whole script.
    int position = 0;
    for (const Variant &variant : VariantRows::ReadAll(model)) {
        ++position;
        if (!OnlyGuid.isEmpty() && variant.guid != OnlyGuid)
            continue;
        cCompiler::LineMap map;
        try {
            cCompiler compiler(cCompiler::ScriptForm::Export);
            AddVariant(compiler, variant);
            compiler.ToHtml(map);
        } catch (const LumoError &error) {
            return Problem{position, variant.guid, CodeMessage::FromCompileError(error, map).Message};
        }
    }
    return std::nullopt;
}

QStringList ExerciseScript::ToImageList(cModel &model)
{
    return withErrorTag(u" ucExercise.ToImageList.", [&] { return VariantRows::Images(model); });
}

} // namespace lumo
