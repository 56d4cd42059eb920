#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace lumo {

// The slim bar above an exercise editor after a delete: what was deleted and
// a button that puts it back. Hidden while there is nothing to put back.
class DeleteUndoBar : public QFrame
{
    Q_OBJECT
public:
    explicit DeleteUndoBar(QWidget *parent = nullptr);

    // Shows the note ("Frage 3 gelöscht."); an empty note hides the bar.
    void SetNote(const QString &note);
    QString Note() const;
    QPushButton *UndoButton() const { return m_undo; }

Q_SIGNALS:
    void UndoRequested();

private:
    QLabel *m_note = nullptr;
    QPushButton *m_undo = nullptr;
};

} // namespace lumo
