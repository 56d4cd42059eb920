#pragma once

#include "document/PageHead.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace lumo {

class cAssembly;
class cModel;

// What turns one kind of document into a page: its head fields, its
// exercise script inside the page frame, the pictures the page refers to.
// The export engine takes the builder of the document's kind once and asks
// it everything else. Each kind's traits hold its builder (KindTraits).
class PageBuilder
{
public:
    virtual ~PageBuilder() = default;

    // The head fields as the head editor reads them, with this kind's
    // fields of a document without head row.
    virtual PageHead ReadHead(cModel &model) const = 0;
    // The page from head fields already read, or with scriptOnly the bare
    // script. variantGuid: the variant a LumoCalc preview shows. Errors
    // carry " Main.CreateCode.".
    virtual QString CreateCode(cModel &model, const PageHead &head, const cAssembly &archive, bool preview,
                               bool scriptOnly, const QString &variantGuid) const = 0;
    // The same, reading the head first when the page needs it.
    QString CreateCode(cModel &model, const cAssembly &archive, bool preview, bool scriptOnly,
                       const QString &variantGuid) const;
    // The pictures the page refers to (ImageList shape).
    virtual QStringList ToImageList(cModel &model) const = 0;
    // What the names of the pictures copied beside a page start with.
    virtual QString PictureNamePrefix(bool preview) const = 0;

    // Where a page that failed to compile went wrong, in the author's words.
    struct Problem
    {
        int Position = 0; // of the exercise, from 1
        QString Guid;
        QString Message;
    };
    // The first exercise that does not compile (onlyGuid: that one alone);
    // none where the kind has no compiler.
    virtual std::optional<Problem> FirstCompileProblem(cModel &model, const QString &onlyGuid) const;
    // The first exercise whose script compiles but fails when it runs as
    // its page runs it (onlyGuid: that one alone), checked with the
    // archive's framework; none where the kind has no such check.
    virtual std::optional<Problem> FirstRunProblem(cModel &model, const cAssembly &archive,
                                                   const QString &onlyGuid) const;
    // Where the page will differ from what the editor shows, one line each.
    virtual QStringList Notes(cModel &model) const;
    // The kind can script the shown exercise alone (a variant).
    virtual bool ScriptsShownExercise() const = 0;
    // What the author is told when the page's code went to the clipboard.
    virtual QString CopiedMessage() const = 0;
};

} // namespace lumo
