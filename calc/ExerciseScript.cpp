#include "calc/ExerciseScript.h"

#include "document/ImageList.h"
#include "platform/LumoError.h"
#include "calc/NumberParameter.h"
#include "calc/CodeMessage.h"
#include "calc/cCompiler.h"
#include "document/cModel.h"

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

void ExerciseScript::AddVariant(cCompiler &compiler, const rc5::cRecordset &row)
{
    const double stored = row.Value(QStringLiteral("exerciseId")).toDouble();
    qint16 id = 0;
    try {
        id = NumberParameter::ToInt16(stored);
    } catch (const LumoError &error) {
        // The bare overflow would not say which of many variants it is.
        if (error.number() != LumoErrors::Overflow)
            throw;
        throw LumoError(LumoErrors::Overflow,
                        QStringLiteral("Überlauf: Die Nummer %1 der Variante %2 liegt nicht zwischen -32768 und 32767.")
                            .arg(row.Value(QStringLiteral("exerciseId")).toString(),
                                 row.Value(QStringLiteral("exerciseGUID")).toString()));
    }
    compiler.addCode(id, withCrLf(row.Value(QStringLiteral("exerciseText")).toString()),
                     withCrLf(row.Value(QStringLiteral("exerciseCode")).toString()),
                     row.Value(QStringLiteral("exerciseImage")).toString());
}

QString ExerciseScript::ToHtml(cModel &model, bool PreviewMode, const QString &VariantGuid)
{
    return withErrorTag(u" ucExercise.ToHtml.", [&] {
        cCompiler compiler(PreviewMode ? cCompiler::ScriptForm::Preview : cCompiler::ScriptForm::Export);
        // The GUID travels as a parameter: a stored GUID is never part of
        // the statement text.
        const auto rs = PreviewMode
            ? model.GetRecordset(QStringLiteral("SELECT * FROM exercise WHERE exerciseGUID=?"), true, {VariantGuid})
            : model.GetRecordset(QStringLiteral("SELECT * FROM exercise ORDER BY exerciseId"), true);
        if (rs->RecordCount() > 0) {
            for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
                AddVariant(compiler, *rs);
        }
        return compiler.ToHtml();
    });
}

std::optional<ExerciseScript::Problem> ExerciseScript::FirstCompileProblem(cModel &model, const QString &OnlyGuid)
{
    // Variants compile independently of each other, so the first one that
    // fails alone is the one that stops the whole script.
    const auto rs = model.GetRecordset(QStringLiteral("SELECT * FROM exercise ORDER BY exerciseId"), true);
    if (rs->RecordCount() == 0)
        return std::nullopt;
    int position = 0;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        ++position;
        const QString guid = rs->Value(QStringLiteral("exerciseGUID")).toString();
        if (!OnlyGuid.isEmpty() && guid != OnlyGuid)
            continue;
        cCompiler::LineMap map;
        try {
            cCompiler compiler(cCompiler::ScriptForm::Export);
            AddVariant(compiler, *rs);
            compiler.ToHtml(map);
        } catch (const LumoError &error) {
            return Problem{position, guid, CodeMessage::FromCompileError(error, map).Message};
        }
    }
    return std::nullopt;
}

QStringList ExerciseScript::ToImageList(cModel &model)
{
    return withErrorTag(u" ucExercise.ToImageList.", [&] {
        return ImageList::Read(model, QStringLiteral("SELECT exerciseImage FROM exercise ORDER BY exerciseId"),
                               QStringLiteral("exerciseImage"));
    });
}

} // namespace lumo
