#pragma once

#include "quiz/QuestionDraft.h"

#include <QList>
#include <QString>

namespace lumo {

// The Aiken format of learning platforms: a question line, options "A." or
// "A)" on lines of their own, and "ANSWER: B" (or "ANSWER: B, D" for several
// right options).
namespace AikenFormat {

// Every question in order; blank lines between questions are allowed, and
// lines of a question before its first option are joined. An option
// without a question, an answer naming no option, a question without its
// ANSWER line come back with the line of the fault and the reason; the
// reading goes on after the ANSWER line, or at the text of the next
// question when the line is missing.
QList<QuestionDraft> Read(const QString &text);

// Whether the text has an ANSWER line after an option line.
bool Looks(const QString &text);

} // namespace AikenFormat

} // namespace lumo
