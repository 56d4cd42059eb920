#pragma once

#include <QString>

namespace lumo {

class cModel;

// The questions of a LumoQuiz document to and from a platform's question
// bank: lumo import (registered in QuestionBankVerbs.cpp) and the GIFT file
// that lumo export writes for an output name ending in ".gift".
namespace QuestionBankVerbs {

bool IsGiftFile(const QString &output);

// Writes the open document's questions as GIFT to output; an existing file
// only with force. Prints what was written and the pictures to upload
// with it; gives the exit status.
int ExportGift(cModel &model, const QString &output, bool force);

} // namespace QuestionBankVerbs

} // namespace lumo
