/*
 * Builds the page code for a stored document. Both CreateCode overloads funnel into assemble,
 * which either returns the exercise script alone or renders the page frame from the head fields
 * and inserts the script into it. The first overload reads the head from the model itself; the
 * second takes head fields the caller already holds. Errors raised inside either are tagged
 * through withErrorTag.
 */
#include "calc/CalcPage.h"

#include "document/HeadRecord.h"
#include "platform/LumoError.h"
#include "document/PageFrame.h"
#include "calc/ExerciseScript.h"
#include "document/cModel.h"

namespace lumo {

namespace {

QString assemble(cModel &model, const PageHead &head, const cAssembly &archive, bool PreviewMode, bool ScriptOnly,
                 const QString &VariantGuid)
{
    if (ScriptOnly)
        return ExerciseScript::ToHtml(model, PreviewMode, VariantGuid);
    const QString frame = PageFrame::ToHtml(head, PreviewMode, archive);
    const QString script = ExerciseScript::ToHtml(model, PreviewMode, VariantGuid);
    return PageFrame::InsertScript(frame, script);
}

} // namespace

PageHead CalcPage::ReadHead(cModel &model)
{
    return HeadRecord::Read(model);
}

QString CalcPage::CreateCode(cModel &model, const cAssembly &archive, bool PreviewMode, bool ScriptOnly,
                              const QString &VariantGuid)
{
    return withErrorTag(u" Main.CreateCode.", [&] {
        // With ScriptOnly, assemble never touches the head, so the head read and its possible
        // errors are skipped.
        const PageHead head = ScriptOnly ? PageHead() : ReadHead(model);
        return assemble(model, head, archive, PreviewMode, ScriptOnly, VariantGuid);
    });
}

QString CalcPage::CreateCode(cModel &model, const PageHead &head, const cAssembly &archive, bool PreviewMode,
                              bool ScriptOnly, const QString &VariantGuid)
{
    return withErrorTag(u" Main.CreateCode.",
                        [&] { return assemble(model, head, archive, PreviewMode, ScriptOnly, VariantGuid); });
}

} // namespace lumo
