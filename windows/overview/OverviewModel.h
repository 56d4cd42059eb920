#pragma once

#include "gui/ExercisePane.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>

namespace lumo {

// The rows of the overview: every question or variant in order, as
// "3  Welche Zahl ist…" with its mark (a picture, its words for a screen
// reader and the reason as tooltip). A row's words and mark change alone,
// without the list being built again.
class OverviewModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        // "✓", "⚠" or empty.
        MarkRole,
    };

    using Entry = ExercisePane::OverviewEntry;

    explicit OverviewModel(QObject *parent = nullptr);

    void SetEntries(QList<Entry> entries);
    // A known row takes the entry's words and mark; an unknown one is left.
    void UpdateEntry(const Entry &entry);
    // The row of the GUID; -1 when there is none.
    int RowOf(const QString &key) const;
    const Entry &At(int row) const { return m_entries.at(row); }

    // "3  Welche Zahl ist…"
    static QString Caption(int row, const Entry &entry);
    // The caption with the mark in words: ", in Ordnung" or ", Warnung: …".
    static QString AccessibleText(int row, const Entry &entry);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override;

private:
    QList<Entry> m_entries;
    QHash<QString, int> m_rows;
};

} // namespace lumo
