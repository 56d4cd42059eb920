#pragma once

#include "export/PageBuilder.h"

namespace lumo {

// LumoCalc pages: the exercise script of the variants (in a preview of the
// shown one only) in the page frame.
class CalcPageBuilder final : public PageBuilder
{
public:
    PageHead ReadHead(cModel &model) const override;
    using PageBuilder::CreateCode;
    QString CreateCode(cModel &model, const PageHead &head, const cAssembly &archive, bool preview, bool scriptOnly,
                       const QString &variantGuid) const override;
    QStringList ToImageList(cModel &model) const override;
    QString PictureNamePrefix(bool preview) const override;
    bool ScriptsShownExercise() const override { return true; }
    QString CopiedMessage() const override;
    std::optional<Problem> FirstCompileProblem(cModel &model, const QString &onlyGuid) const override;
    std::optional<Problem> FirstRunProblem(cModel &model, const cAssembly &archive,
                                           const QString &onlyGuid) const override;
};

} // namespace lumo
