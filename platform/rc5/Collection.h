#pragma once
#include "platform/rc5/RichClient.h"
#include <QHash>
#include <QList>

namespace lumo {

// Keeps the order of adding; keys compare without case in text mode.
class Collection final : public rc5::cCollection
{
public:
    Collection(bool uniqueKeys, rc5::CompareMode mode);

    bool Exists(const QString &key) const override;
    void Add(const QVariant &item, const QString &key) override;
    QVariant Item(const QString &key) const override;
    QVariant ItemByIndex(int index) const override;
    QString KeyByIndex(int index) const override;
    int IndexByKey(const QString &key) const override;
    void Remove(const QString &key) override;
    void RemoveAll() override;
    int Count() const override { return int(m_items.size()); }

private:
    QString fold(const QString &key) const;
    void reindex();

    bool m_unique;
    rc5::CompareMode m_mode;
    QList<QPair<QString, QVariant>> m_items;
    QHash<QString, int> m_index; // folded key -> first index
};

} // namespace lumo
