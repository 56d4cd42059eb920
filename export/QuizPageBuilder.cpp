/*
 * Connects the LumoQuiz kind to the shared page-building interface by forwarding each call, with
 * the document model, to QuizPage, QuestionScript or QuestionNotes. The variant GUID that
 * CreateCode receives is ignored, because a quiz never shows a single exercise.
 */
#include "export/QuizPageBuilder.h"

#include "quiz/QuestionNotes.h"
#include "quiz/QuestionScript.h"
#include "quiz/QuizPage.h"

namespace lumo {

PageHead QuizPageBuilder::ReadHead(cModel &model) const
{
    return QuizPage::ReadHead(model);
}

QString QuizPageBuilder::CreateCode(cModel &model, const PageHead &head, const cAssembly &archive, bool preview,
                                    bool scriptOnly, const QString &) const
{
    return QuizPage::CreateCode(model, head, archive, preview, scriptOnly);
}

QStringList QuizPageBuilder::ToImageList(cModel &model) const
{
    return QuestionScript::ToImageList(model);
}

QString QuizPageBuilder::PictureNamePrefix(bool preview) const
{
    // Only the preview names its pictures with the question script's prefix. An exported page uses
    // the bare picture names, so the prefix is empty there.
    return preview ? QString::fromUtf16(QuestionScript::PreviewImagePrefix) : QString();
}

QStringList QuizPageBuilder::Notes(cModel &model) const
{
    return QuestionNotes::ForDocument(model);
}

QString QuizPageBuilder::CopiedMessage() const
{
    return QStringLiteral("Die HTML-Code der Aufgabe wurde in die Zwischenablage kopiert!");
}

} // namespace lumo
