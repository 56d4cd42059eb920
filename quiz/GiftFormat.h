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
// Questions of other kinds (numeric, matching, short answer, essay,
// true/false, a text without answers) come back with the reason they are
// skipped. The text of a question marked [html] is taken as the text it
// shows, with its first picture; [markdown] and [plain] texts as written;
// feedback and the title are dropped (the title stands in for a missing
// question text). A text that is no GIFT (an unclosed "{" or title, a
// weight that is no percentage, an answer without text, a backslash that
// ends the text) fails with error 48 naming the line. One pass over the
// text and one over each question.
QList<QuestionDraft> Read(const QString &text);

// A text with GIFT's special characters ~ = # { } : and the backslash
// escaped by a backslash.
QString Escape(const QString &text);

} // namespace GiftFormat

} // namespace lumo
