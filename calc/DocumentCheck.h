#pragma once

#include "calc/ExerciseScript.h"
#include "document/Variant.h"

#include <QString>

#include <optional>

namespace lumo {

class CheckWorker;
class cModel;

// The check of a document's variants, one after another in document order,
// as lumo check runs it: each variant compiled alone in both forms; the
// preview form (one statement a line, so a message names the statement's
// line) run as its page runs it, in the engine the check worker keeps
// between variants, and the form the published page holds parsed there too.
// The two forms hold the same statements and differ only in where their
// lines end, so what runs in one runs in the other; only the syntax can
// differ, and only after a line that ends in "}" (see formsMayDiffer). Each
// variant has the worker's limits to itself: its time limit, and nearly all
// of its memory.
class DocumentCheck
{
public:
    explicit DocumentCheck(CheckWorker &worker);

    // What is wrong with the variant, one German sentence ("Zeile 2: ...");
    // nothing when it compiles and runs.
    std::optional<QString> Check(const Variant &variant);

    // The first variant of the document, in order of exerciseId, whose
    // check fails (with a GUID only that variant), in a worker of its own
    // with the framework script given; nothing when all pass.
    static std::optional<ExerciseScript::Problem> FirstProblem(cModel &model, const QString &FrameworkScript,
                                                               const QString &OnlyGuid = {});

private:
    CheckWorker &mWorker;
};

} // namespace lumo
