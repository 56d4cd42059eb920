#pragma once

#include "quiz/QuestionDraft.h"

#include <QList>
#include <QString>

namespace lumo {

// The text format of learning platforms' question banks (GIFT), as far as it
// describes multiple-choice questions.
namespace GiftFormat {

// Every question of a GIFT text, in order. Questions are separated by blank
// lines; lines starting with "//" and category lines are passed over.
// Questions of other kinds (numeric, matching, short answer, true/false)
// come as those kinds; essays, cloze questions and texts without answers
// come back with the reason they are skipped. The text of a question marked
// [html] is taken as the text it shows, with its pictures; [markdown] and
// [plain] texts as written; feedback and the title are dropped (the title
// stands in for a missing question text). Weights decide the right answers
// by AnswerWeights: a question with an answer marked "=" has one right
// answer. A question that cannot be read (an unclosed "{" or title, a blank
// line before its "}", "~=", a weight that is no percentage, an answer
// without text, a second pair of braces) comes back with the line of its
// fault and the reason, and costs only itself: a blank line ends it as it
// ends every question, and what is left of it up to its "}" is passed over.
// One pass over the text and one over each question.
QList<QuestionDraft> Read(const QString &text);

// A text with GIFT's special characters ~ = # { } : and the backslash
// escaped by a backslash.
QString Escape(const QString &text);

} // namespace GiftFormat

} // namespace lumo
