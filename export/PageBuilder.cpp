/*
 * Supplies the shared CreateCode, which reads the head before building the page. It also gives
 * empty defaults for kinds without a compiler, a run check or page notes.
 */
#include "export/PageBuilder.h"

#include "platform/LumoError.h"

namespace lumo {

QString PageBuilder::CreateCode(cModel &model, const cAssembly &archive, bool preview, bool scriptOnly,
                                const QString &variantGuid) const
{
    // A bare script needs no head, so the store is read only for a full page. A failure in that
    // read carries the " Main.CreateCode." tag.
    const PageHead head =
        scriptOnly ? PageHead() : withErrorTag(u" Main.CreateCode.", [&] { return ReadHead(model); });
    return CreateCode(model, head, archive, preview, scriptOnly, variantGuid);
}

std::optional<PageBuilder::Problem> PageBuilder::FirstCompileProblem(cModel &, const QString &) const
{
    return std::nullopt;
}

std::optional<PageBuilder::Problem> PageBuilder::FirstRunProblem(cModel &, const cAssembly &, const QString &) const
{
    return std::nullopt;
}

QStringList PageBuilder::Notes(cModel &) const
{
    return {};
}

} // namespace lumo
