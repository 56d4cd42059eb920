#pragma once

#include "document/PageHead.h"

#include <QString>

namespace lumo {

class cAssembly;
class cModel;

// A whole LumoQuiz page from a document: the frame from the head row with the
// question script at its marker, as preview and export build it.
class QuizPage
{
public:
    // The head fields as the head editor shows them after reading the row
    // (HeadRecord). A document without head row (a new one) gives
    // HeadRecord::NewQuizDefaults().
    static PageHead ReadHead(cModel &model);

    // The page (frame with every marker replaced by the script), or with
    // scriptOnly the bare script. Throws LumoError tagged " Main.CreateCode.".
    static QString CreateCode(cModel &model, const cAssembly &archive, bool PreviewMode, bool scriptOnly);
    static QString CreateCode(cModel &model, const PageHead &head, const cAssembly &archive, bool PreviewMode,
                              bool scriptOnly);
};

} // namespace lumo
