/*
 * Builds a quiz page from a document: the head row is read into a PageHead, the frame is rendered
 * from that head, and the question script is rendered and set into the frame at its marker. With
 * scriptOnly, only the script is produced.
 */
#include "quiz/QuizPage.h"

#include "document/HeadRecord.h"
#include "platform/LumoError.h"
#include "document/PageFrame.h"
#include "quiz/QuestionScript.h"
#include "document/cModel.h"

namespace lumo {

PageHead QuizPage::ReadHead(cModel &model)
{
    return HeadRecord::Read(model, HeadRecord::NewQuizDefaults());
}

namespace {

// With scriptOnly, the head is ignored and no frame is built. Otherwise the frame is rendered
// first so the script can be inserted into it.
QString assemble(cModel &model, const PageHead &head, const cAssembly &archive, bool PreviewMode, bool scriptOnly)
{
    if (scriptOnly)
        return QuestionScript::ToHtml(model, PreviewMode);
    const QString frame = PageFrame::ToHtml(head, PreviewMode, archive);
    const QString script = QuestionScript::ToHtml(model, PreviewMode);
    return PageFrame::InsertScript(frame, script);
}

}

QString QuizPage::CreateCode(cModel &model, const cAssembly &archive, bool PreviewMode, bool scriptOnly)
{
    return withErrorTag(u" Main.CreateCode.", [&] {
        // The head row is read only when a frame will be built. A script-only call passes an empty
        // PageHead, which assemble never reads.
        const PageHead head = scriptOnly ? PageHead() : ReadHead(model);
        return assemble(model, head, archive, PreviewMode, scriptOnly);
    });
}

QString QuizPage::CreateCode(cModel &model, const PageHead &head, const cAssembly &archive, bool PreviewMode,
                             bool scriptOnly)
{
    return withErrorTag(u" Main.CreateCode.", [&] { return assemble(model, head, archive, PreviewMode, scriptOnly); });
}

} // namespace lumo
