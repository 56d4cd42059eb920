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
    // shares ("%50%" twice) are what "all of them" means; unequal shares
    // score differently on the platform and are named.
    double share = -1;
    for (const double weight : weights) {
        const bool right = weight > 0;
        out.right.append(right);
        if (!right)
            continue;
        if (share < 0)
            share = weight;
        else if (qAbs(share - weight) >= 0.01)
            out.partialDropped = true;
    }
    return out;
}

} // namespace AnswerWeights

} // namespace lumo
