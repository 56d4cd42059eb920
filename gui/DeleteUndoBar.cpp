/*
 * The bar starts hidden and becomes visible only through SetNote with a non-empty text. A click on
 * its button is passed on as UndoRequested, so the editor that owns the bar decides what to put
 * back. Note reports the label's text only while the bar is shown. The palette gives the bar its
 * pale yellow background and dark text.
 */
#include "gui/DeleteUndoBar.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace lumo {

DeleteUndoBar::DeleteUndoBar(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("DeleteUndoBar"));
    setFrameShape(QFrame::StyledPanel);
    // Without auto-fill the panel would not paint the Window colour set below, and the parent
    // would show through.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xff, 0xf4, 0xce));
    colours.setColor(QPalette::WindowText, QColor(0x3d, 0x32, 0x00));
    setPalette(colours);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 4, 2);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("lblDeleted"));
    m_undo = new QPushButton(QStringLiteral("&Rückgängig"), this);
    m_undo->setObjectName(QStringLiteral("cmdUndoDelete"));
    m_undo->setAccessibleName(QStringLiteral("Rückgängig"));
    // Keeps the button from becoming a dialog's default button, so Enter typed elsewhere is not
    // taken as an undo.
    m_undo->setAutoDefault(false);
    layout->addWidget(m_note, 1);
    layout->addWidget(m_undo);
    connect(m_undo, &QPushButton::clicked, this, &DeleteUndoBar::UndoRequested);
    hide();
}

void DeleteUndoBar::SetNote(const QString &note)
{
    m_note->setText(note);
    setAccessibleName(note);
    if (note.isEmpty()) {
        hide();
        return;
    }
    show();
    // A screen reader hears what happened without the focus moving here.
    QAccessibleEvent event(m_note, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QString DeleteUndoBar::Note() const
{
    // isHidden checks the bar's own hide flag, so a bar hidden directly reports no note even if
    // the label still holds text.
    return isHidden() ? QString() : m_note->text();
}

} // namespace lumo
