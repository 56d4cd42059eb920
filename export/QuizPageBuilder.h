#pragma once

#include "export/PageBuilder.h"

namespace lumo {

// LumoQuiz pages: the question script in the page frame; a preview names
// its pictures with the preview prefix.
class QuizPageBuilder final : public PageBuilder
{
public:
    PageHead ReadHead(cModel &model) const override;
    using PageBuilder::CreateCode;
    QString CreateCode(cModel &model, const PageHead &head, const cAssembly &archive, bool preview, bool scriptOnly,
                       const QString &variantGuid) const override;
    QStringList ToImageList(cModel &model) const override;
    QString PictureNamePrefix(bool preview) const override;
    bool ScriptsShownExercise() const override { return false; }
    QString CopiedMessage() const override;
    QStringList Notes(cModel &model) const override;
};

} // namespace lumo
