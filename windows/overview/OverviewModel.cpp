/*
 * Holds the overview's rows as a list of entries plus a hash from each entry's key to its row. The
 * hash is rebuilt on every SetEntries, so RowOf is a single lookup. SetEntries replaces every row
 * with a model reset, while UpdateEntry changes one known row in place and signals only when a
 * shown field differs. data turns each entry into a caption, accessible text, a tooltip, a drawn
 * mark icon, its key and the mark as a character.
 */
#include "windows/overview/OverviewModel.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace lumo {

namespace {

// The marks are drawn, not taken from a font, so that they look the same
// wherever the program runs.
QIcon markIcon(ExercisePane::OverviewEntry::Mark mark)
{
    // Drawn on a 32 px canvas; the view scales it to its icon size.
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    if (mark == ExercisePane::OverviewEntry::Mark::None) {
        // Empty, so that every line's words start at the same place.
    } else if (mark == ExercisePane::OverviewEntry::Mark::Ok) {
        // A green tick: one round-capped polyline, 4 px wide.
        painter.setPen(QPen(QColor(0x1b, 0x7f, 0x3b), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({QPointF(6, 17), QPointF(13, 24), QPointF(26, 8)}));
    } else {
        // The warning: an orange triangle with a white stroke and dot inside.
        QPainterPath triangle;
        triangle.moveTo(16, 3);
        triangle.lineTo(30, 28);
        triangle.lineTo(2, 28);
        triangle.closeSubpath();
        painter.fillPath(triangle, QColor(0xc7, 0x7c, 0x02));
        painter.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(16, 11), QPointF(16, 19));
        painter.drawPoint(QPointF(16, 24));
    }
    painter.end();
    return QIcon(picture);
}

}

OverviewModel::OverviewModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void OverviewModel::SetEntries(QList<Entry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    // When two entries share a key, insert keeps the later row, so RowOf finds that one.
    m_rows.clear();
    m_rows.reserve(m_entries.size());
    for (qsizetype row = 0; row < m_entries.size(); ++row)
        m_rows.insert(m_entries.at(row).key, int(row));
    endResetModel();
}

void OverviewModel::UpdateEntry(const Entry &entry)
{
    const int row = RowOf(entry.key);
    if (row < 0)
        return;
    Entry &known = m_entries[row];
    // Only these four fields are compared; when they match, nothing is stored or signalled, so the
    // view repaints only rows that changed.
    if (known.words == entry.words && known.kind == entry.kind && known.mark == entry.mark
        && known.reason == entry.reason)
        return;
    known = entry;
    const QModelIndex changed = index(row);
    Q_EMIT dataChanged(changed, changed);
}

int OverviewModel::RowOf(const QString &key) const
{
    return m_rows.value(key, -1);
}

QString OverviewModel::Caption(int row, const Entry &entry)
{
    const QString kind = entry.kind.isEmpty() ? QString() : entry.kind + QStringLiteral(": ");
    // Row 2, kind "Frage", words "Welche Zahl ist…" gives "3  Frage: Welche Zahl ist…"; an empty
    // kind leaves out the colon as well.
    return QString::number(row + 1) + QStringLiteral("  ") + kind + entry.words;
}

QString OverviewModel::AccessibleText(int row, const Entry &entry)
{
    const QString caption = Caption(row, entry);
    switch (entry.mark) {
    case Entry::Mark::Ok:
        return caption + QStringLiteral(", in Ordnung");
    case Entry::Mark::Warning:
        return caption + QStringLiteral(", Warnung: ") + entry.reason;
    case Entry::Mark::None:
        break;
    }
    return caption;
}

int OverviewModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant OverviewModel::data(const QModelIndex &index, int role) const
{
    // A row past the end yields an empty variant.
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const Entry &entry = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return Caption(index.row(), entry);
    case Qt::AccessibleTextRole:
        return AccessibleText(index.row(), entry);
    case Qt::ToolTipRole:
        return entry.mark == Entry::Mark::Warning ? entry.reason : QVariant();
    case Qt::DecorationRole: {
        // Each icon is drawn once, on first use, and shared by every row.
        static const QIcon none = markIcon(Entry::Mark::None);
        static const QIcon ok = markIcon(Entry::Mark::Ok);
        static const QIcon warning = markIcon(Entry::Mark::Warning);
        return entry.mark == Entry::Mark::Ok ? ok : entry.mark == Entry::Mark::Warning ? warning : none;
    }
    case KeyRole:
        return entry.key;
    case MarkRole:
        // Mark Ok gives "✓", Warning gives "⚠", None an empty string.
        return entry.mark == Entry::Mark::Ok ? QStringLiteral("✓")
            : entry.mark == Entry::Mark::Warning ? QStringLiteral("⚠")
                                                 : QString();
    default:
        return {};
    }
}

Qt::ItemFlags OverviewModel::flags(const QModelIndex &index) const
{
    // Items are dragged and dropped between others, never onto one.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

Qt::DropActions OverviewModel::supportedDropActions() const
{
    // Moves only, matching the list's InternalMove mode.
    return Qt::MoveAction;
}

} // namespace lumo
