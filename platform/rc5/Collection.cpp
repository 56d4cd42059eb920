/*
 * Keeps items in insertion order as a list of key/item pairs, mirrored by a hash from folded key
 * to the first list position that holds that key, so key lookups need no scan. In Text mode keys
 * are case-folded before hashing, while Binary mode compares them exactly. Add and Remove must
 * keep the two in step: Add records only a key's first position, and Remove rebuilds the whole
 * hash because a removal shifts every later position.
 */
#include "platform/rc5/Collection.h"
#include "platform/LumoError.h"

namespace lumo {

Collection::Collection(bool uniqueKeys, rc5::CompareMode mode)
    : m_unique(uniqueKeys)
    , m_mode(mode)
{
}

QString Collection::fold(const QString &key) const
{
    // In Text mode "Name" and "NAME" both become "name" and so count as one key.
    return m_mode == rc5::CompareMode::Text ? key.toCaseFolded() : key;
}

bool Collection::Exists(const QString &key) const
{
    return m_index.contains(fold(key));
}

void Collection::Add(const QVariant &item, const QString &key)
{
    const QString folded = fold(key);
    const bool present = m_index.contains(folded);
    // Throws before appending, so a rejected duplicate leaves the collection unchanged.
    if (present && m_unique)
        throw LumoError::runtime(LumoErrors::DuplicateKey);
    m_items.append({key, item});
    if (!present)
        m_index.insert(folded, int(m_items.size()) - 1);
}

int Collection::IndexByKey(const QString &key) const
{
    return m_index.value(fold(key), -1);
}

QVariant Collection::Item(const QString &key) const
{
    const int index = IndexByKey(key);
    if (index < 0)
        throw LumoError(LumoErrors::InvalidArgument, QStringLiteral("Der Schlüssel „%1“ ist nicht vorhanden.").arg(key));
    return m_items.at(index).second;
}

QVariant Collection::ItemByIndex(int index) const
{
    if (index < 0 || index >= m_items.size())
        throw LumoError::runtime(LumoErrors::SubscriptOutOfRange);
    return m_items.at(index).second;
}

QString Collection::KeyByIndex(int index) const
{
    if (index < 0 || index >= m_items.size())
        throw LumoError::runtime(LumoErrors::SubscriptOutOfRange);
    return m_items.at(index).first;
}

void Collection::Remove(const QString &key)
{
    const int index = IndexByKey(key);
    if (index < 0)
        throw LumoError(LumoErrors::InvalidArgument, QStringLiteral("Der Schlüssel „%1“ ist nicht vorhanden.").arg(key));
    m_items.removeAt(index);
    // In a non-unique Text collection with keys "a", "b", "A", removing "A" drops item 0; the
    // rebuild then maps "b" to 0 and "a" to 1.
    reindex();
}

void Collection::RemoveAll()
{
    m_items.clear();
    m_index.clear();
}

void Collection::reindex()
{
    m_index.clear();
    for (int i = 0; i < m_items.size(); ++i) {
        const QString folded = fold(m_items.at(i).first);
        if (!m_index.contains(folded))
            m_index.insert(folded, i);
    }
}

} // namespace lumo
