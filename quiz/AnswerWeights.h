#pragma once

#include <QList>

namespace lumo {

// Which weighted answers of a multiple-choice question a LumoQuiz question
// takes as right. A page scores a question whole or not at all, so weights
// between nothing and full marks cannot be kept: in a question with one
// right answer only the answers with full marks are right (an answer worth
// a quarter must not become a second right one), in a question with several
// right answers every answer with a positive weight is. Both the GIFT and the
// Moodle XML reader decide by this one rule, and the import names every
// question whose partial credit was dropped.
namespace AnswerWeights {

struct Decision
{
    QList<bool> right;
    // Some weight between nothing and full marks was not kept.
    bool partialDropped = false;
};

// weights: in percent, -100 to 100, one per answer. single: the question
// takes one answer (GIFT: an answer marked "=", Moodle XML: <single>true).
Decision Decide(const QList<double> &weights, bool single);

} // namespace AnswerWeights

} // namespace lumo
