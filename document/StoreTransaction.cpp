/*
 * Groups writes under an SQLite savepoint that the constructor opens; Commit releases it, and a
 * destructor that runs without Commit rolls back to it and then releases it.
 */
#include "document/StoreTransaction.h"

#include "document/cModel.h"
#include "platform/rc5/RichClient.h"

namespace lumo {

namespace {

const QString Name = QStringLiteral("lumo_structure");

}

StoreTransaction::StoreTransaction(cModel &model)
    : m_model(model)
{
    m_model.Connection()->Execute(QStringLiteral("SAVEPOINT ") + Name);
}

StoreTransaction::~StoreTransaction()
{
    if (!m_open)
        return;
    // Called while an error travels: nothing may be thrown from here.
    try {
        // ROLLBACK TO undoes the writes but leaves the savepoint open, so RELEASE is still needed
        // to end it.
        m_model.Connection()->Execute(QStringLiteral("ROLLBACK TO ") + Name);
        m_model.Connection()->Execute(QStringLiteral("RELEASE ") + Name);
    } catch (...) {
    }
}

void StoreTransaction::Commit()
{
    m_model.Connection()->Execute(QStringLiteral("RELEASE ") + Name);
    m_open = false;
}

} // namespace lumo
