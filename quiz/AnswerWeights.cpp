#include "quiz/AnswerWeights.h"

namespace lumo {

namespace AnswerWeights {

namespace {

// Weights come as text ("33.33333", "-50"): full marks are whatever rounds
// to 100 on the hundredth of a percent.
bool full(double weight)
{
    return weight >= 99.995;
}

} // namespace

Decision Decide(const QList<double> &weights, bool single)
{
    Decision out;
    out.right.reserve(weights.size());
    if (single) {
        for (const double weight : weights) {
            out.right.append(full(weight));
            if (weight > 0 && !full(weight))
                out.partialDropped = true;
        }
        return out;
    }
    // Several right answers: each positive weight is one of them. Equal
    // shares that make up full marks ("%50%" twice) are what "all of them"
    // means; unequal shares, or shares that never reach full marks
    // ("%50%" alone), score differently on the platform and are named.
    double share = -1;
    double sum = 0;
    for (const double weight : weights) {
        const bool right = weight > 0;
        out.right.append(right);
        if (!right)
            continue;
        sum += weight;
        if (share < 0)
            share = weight;
        else if (qAbs(share - weight) >= 0.01)
            out.partialDropped = true;
    }
    // Thirds are written "33.33333": their sum misses 100 by a little.
    if (share > 0 && qAbs(sum - 100) >= 0.1)
        out.partialDropped = true;
    return out;
}

} // namespace AnswerWeights

} // namespace lumo
