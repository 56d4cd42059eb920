/*
 * Builds a calc page's code: either the exercise script alone or the page frame with the script
 * inserted. Both CreateCode forms run their work inside withErrorTag under the tag "
 * Main.CreateCode.".
 */
#include "cCalcPage.h"

#include "HeadRecord.h"
#include "LumoError.h"
#include "PageFrame.h"
#include "cExerciseScript.h"
#include "cModel.h"

namespace {

QString assemble(cModel &model, const PageHead &head, const cAssembly &archive, bool PreviewMode, bool ScriptOnly,
                 const QString &VariantGuid)
{
    // With ScriptOnly neither the head nor the archive is used.
    if (ScriptOnly)
        return cExerciseScript::ToHtml(model, PreviewMode, VariantGuid);
    const QString frame = PageFrame::ToHtml(head, PreviewMode, archive);
    const QString script = cExerciseScript::ToHtml(model, PreviewMode, VariantGuid);
    return PageFrame::InsertScript(frame, script);
}

} // namespace

PageHead cCalcPage::ReadHead(cModel &model)
{
    return HeadRecord::Read(model);
}

QString cCalcPage::CreateCode(cModel &model, const cAssembly &archive, bool PreviewMode, bool ScriptOnly,
                              const QString &VariantGuid)
{
    return withErrorTag(u" Main.CreateCode.", [&] {
        // The head is read from the model only when a frame is built; the other overload takes a
        // head the caller already holds.
        const PageHead head = ScriptOnly ? PageHead() : ReadHead(model);
        return assemble(model, head, archive, PreviewMode, ScriptOnly, VariantGuid);
    });
}

QString cCalcPage::CreateCode(cModel &model, const PageHead &head, const cAssembly &archive, bool PreviewMode,
                              bool ScriptOnly, const QString &VariantGuid)
{
    return withErrorTag(u" Main.CreateCode.",
                        [&] { return assemble(model, head, archive, PreviewMode, ScriptOnly, VariantGuid); });
}
