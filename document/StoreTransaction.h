#pragma once

#include <QString>

namespace lumo {

class cModel;

// Several writes to the document store as one: either all of them reach the
// store or, when one fails, none. A savepoint, so that it nests with the
// recordsets' own batches. Commit ends it; leaving the scope without Commit
// (an error on the way) undoes every write made since it began.
class StoreTransaction
{
public:
    explicit StoreTransaction(cModel &model);
    StoreTransaction(const StoreTransaction &) = delete;
    StoreTransaction &operator=(const StoreTransaction &) = delete;
    ~StoreTransaction();

    void Commit();

private:
    cModel &m_model;
    bool m_open = true;
};

} // namespace lumo
