/*
 * Shows a question's editor notes as plain, wrapped text in the warning colour, hidden while
 * empty. ShowNotes acts only when the text differs. It then updates the accessible name and
 * visibility, emits NotesChanged, and tells screen readers about a non-empty new name.
 */
#include "editors/quiz/QuestionNotesLabel.h"

#include "quiz/QuestionNotes.h"
#include "gui/WarningColour.h"

#include <QAccessible>

namespace lumo {

QuestionNotesLabel::QuestionNotesLabel(QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("lblNotes"));
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, WarningColour());
    setPalette(colours);
    hide();
}

void QuestionNotesLabel::ShowNotes(const QuestionRecord::Question &question)
{
    const QString notes = QuestionNotes::EditorText(QuestionNotes::Of(question));
    if (notes == text())
        return;
    setText(notes);
    setAccessibleName(notes);
    setVisible(!notes.isEmpty());
    Q_EMIT NotesChanged();
    if (!notes.isEmpty()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace lumo
