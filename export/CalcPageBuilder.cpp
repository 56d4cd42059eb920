#include "export/CalcPageBuilder.h"

#include "calc/CalcPage.h"
#include "calc/ExerciseScript.h"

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

QString CalcPageBuilder::PictureNamePrefix(bool) const
{
    return QString();
}

} // namespace lumo
