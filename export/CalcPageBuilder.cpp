/*
 * Adapts the export engine's PageBuilder interface to LumoCalc documents by passing each request
 * on to CalcPage, ExerciseScript, DocumentCheck and ScriptCheck. The two problem checks turn those
 * classes' results into the builder's own Problem type. That way the export engine never sees calc
 * types.
 */
#include "export/CalcPageBuilder.h"

#include "calc/CalcPage.h"
#include "calc/DocumentCheck.h"
#include "calc/ExerciseScript.h"
#include "calc/ScriptCheck.h"

namespace lumo {

PageHead CalcPageBuilder::ReadHead(cModel &model) const
{
    return CalcPage::ReadHead(model);
}

QString CalcPageBuilder::CreateCode(cModel &model, const PageHead &head, const cAssembly &archive, bool preview,
                                    bool scriptOnly, const QString &variantGuid) const
{
    return CalcPage::CreateCode(model, head, archive, preview, scriptOnly, variantGuid);
}

QStringList CalcPageBuilder::ToImageList(cModel &model) const
{
    return ExerciseScript::ToImageList(model);
}

// The preview flag is ignored: copied pictures keep their plain names, in a preview and an export
// alike.
QString CalcPageBuilder::PictureNamePrefix(bool) const
{
    return QString();
}

std::optional<PageBuilder::Problem> CalcPageBuilder::FirstCompileProblem(cModel &model, const QString &onlyGuid) const
{
    const std::optional<ExerciseScript::Problem> problem = ExerciseScript::FirstCompileProblem(model, onlyGuid);
    if (!problem)
        return std::nullopt;
    // Copied field by field into PageBuilder::Problem; with no problem the caller gets nullopt,
    // never an empty Problem.
    return Problem{problem->Position, problem->Guid, problem->Message};
}

std::optional<PageBuilder::Problem> CalcPageBuilder::FirstRunProblem(cModel &model, const cAssembly &archive,
                                                                      const QString &onlyGuid) const
{
    // The run check takes its framework script from the archive passed in, so its result can
    // differ from one archive to another.
    const std::optional<ExerciseScript::Problem> problem =
        DocumentCheck::FirstProblem(model, ScriptCheck::FrameworkScript(archive), onlyGuid);
    if (!problem)
        return std::nullopt;
    return Problem{problem->Position, problem->Guid, problem->Message};
}

QString CalcPageBuilder::CopiedMessage() const
{
    return QStringLiteral("Der HTML-Code der Aufgabe wurde in die Zwischenablage kopiert!");
}

} // namespace lumo
