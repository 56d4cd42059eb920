#pragma once

#include <QListView>

namespace lumo {

class OverviewModel;

// The overview beside the exercise editor ("Übersicht"): one line per
// question or variant. The arrow keys and a click show the item at once,
// Enter hands the keyboard to the editor; Ctrl+Z here undoes the last
// structural step (in the editor it stays with the text), Delete deletes
// the item; dragging an item moves it. The list only asks: the window does
// the steps.
class OverviewList : public QListView
{
    Q_OBJECT
public:
    explicit OverviewList(OverviewModel *model, QWidget *parent = nullptr);

    OverviewModel *Model() const { return m_model; }
    // Selects the row without asking to show it (the editor moved there).
    void SelectRow(int row);

Q_SIGNALS:
    void ShowRequested(int row);
    void EnterPressed();
    void UndoRequested();
    void DeleteRequested();
    // Drop the item of row from before the item now at position to (rows
    // from 0; the count: after the last).
    void MoveRequested(int from, int to);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;

private:
    bool ownDrag(const QDropEvent *event) const;

    OverviewModel *m_model;
    bool m_selecting = false;
};

} // namespace lumo
