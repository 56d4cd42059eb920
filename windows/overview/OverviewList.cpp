/*
 * A list view that turns user input into requests: current-item changes, Enter, Undo, Delete and
 * drops become signals, and the view itself neither moves nor edits rows. SelectRow raises
 * m_selecting around its change, so a selection the editor causes does not come back as
 * ShowRequested. Drags are accepted only when they come from this list or have no source, and
 * carry the model's first MIME format.
 */
#include "windows/overview/OverviewList.h"

#include "windows/overview/OverviewModel.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace lumo {

OverviewList::OverviewList(OverviewModel *model, QWidget *parent)
    : QListView(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("lstOverview"));
    setAccessibleName(QStringLiteral("Übersicht"));
    setModel(model);
    // Every line the same height: a list of 500 is laid out without
    // measuring each.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideRight);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The marks as high as a line of text, at every scale.
    const int mark = fontMetrics().height();
    setIconSize(QSize(mark, mark));
    setWordWrap(false);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void OverviewList::SelectRow(int row)
{
    // m_selecting is true only during this call; currentChanged reads it.
    m_selecting = true;
    // Out of range, including -1 for no shown row, clears the selection.
    if (row < 0 || row >= m_model->rowCount()) {
        selectionModel()->clear();
    } else {
        const QModelIndex index = m_model->index(row);
        // ClearAndSelect makes the row current and the only one selected; scrollTo keeps it in
        // view.
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        scrollTo(index);
    }
    m_selecting = false;
}

void OverviewList::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QListView::currentChanged(current, previous);
    // An invalid current index, as after a clear or a reset, asks for nothing.
    if (!m_selecting && current.isValid())
        Q_EMIT ShowRequested(current.row());
}

void OverviewList::keyPressEvent(QKeyEvent *event)
{
    // The keypad modifier is masked, so the keypad's Enter counts as plain Enter.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        // Enter first asks for the current row (ExercisePage drops the row already shown), then
        // hands the keyboard over.
        if (currentIndex().isValid())
            Q_EMIT ShowRequested(currentIndex().row());
        Q_EMIT EnterPressed();
        return;
    }
    // Matched against the platform's Undo sequence, not a fixed key.
    if (event->matches(QKeySequence::Undo)) {
        Q_EMIT UndoRequested();
        return;
    }
    if (event->key() == Qt::Key_Delete && modifiers == Qt::NoModifier) {
        Q_EMIT DeleteRequested();
        return;
    }
    // Arrow keys and all other keys go to the base view, whose changes of the current item reach
    // currentChanged.
    QListView::keyPressEvent(event);
}

bool OverviewList::ownDrag(const QDropEvent *event) const
{
    // Only the list's own items, dragged inside it.
    const QStringList formats = m_model->mimeTypes();
    return (event->source() == this || !event->source()) && event->mimeData() && !formats.isEmpty()
        && event->mimeData()->hasFormat(formats.first());
}

void OverviewList::dragEnterEvent(QDragEnterEvent *event)
{
    if (!ownDrag(event)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void OverviewList::dragMoveEvent(QDragMoveEvent *event)
{
    if (!ownDrag(event)) {
        event->ignore();
        return;
    }
    // The base draws the line where the item would go.
    QListView::dragMoveEvent(event);
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void OverviewList::dropEvent(QDropEvent *event)
{
    // The window moves the item in the document and the list follows it;
    // the view itself takes nothing away.
    if (!ownDrag(event) || !currentIndex().isValid()) {
        event->ignore();
        return;
    }
    // Upper half of an item: before it; lower half: after it; beside every item: after the last.
    // With rows 30 px high, a drop at y 50 over row 1 (30–60, centre 45) gives to = 2.
    const QModelIndex target = indexAt(event->position().toPoint());
    int to = m_model->rowCount();
    if (target.isValid()) {
        const QRect rect = visualRect(target);
        to = event->position().y() < rect.center().y() ? target.row() : target.row() + 1;
    }
    // Pressing an item to drag it makes it current, so the current row is the dragged one.
    const int from = currentIndex().row();
    // Accepted with IgnoreAction, so the drag ends as handled while the model keeps all its rows.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    Q_EMIT MoveRequested(from, to);
}

} // namespace lumo
