#pragma once

#include <QString>

namespace lumo {

class cModel;

// The questions of a LumoQuiz document to and from a platform's question
// bank: lumo import (registered in QuestionBankVerbs.cpp) and the GIFT or
// Moodle XML file that lumo export writes for an output name ending in
// ".gift" or ".xml".
namespace QuestionBankVerbs {

bool IsGiftFile(const QString &output);
bool IsMoodleXmlFile(const QString &output);
bool IsBankFile(const QString &output);

// Writes the open document's questions as GIFT or Moodle XML (by output's
// extension) to output; an existing file only with force. Prints what was
// written, the pictures to upload with a GIFT file or those a Moodle XML
// file could not carry, and on standard error the questions that come out
// other than the editor shows them; gives the exit status. documentPath:
// where relative picture paths are read from.
int ExportBank(cModel &model, const QString &documentPath, const QString &output, bool force);

// The page export's notes on the questions that reach the output other
// than the editor shows them, under a line naming the output ("auf der
// Seite", "in der GIFT-Datei"), on standard error; nothing when there are
// none.
void PrintQuestionNotes(cModel &model, const QString &where);

} // namespace QuestionBankVerbs

} // namespace lumo
