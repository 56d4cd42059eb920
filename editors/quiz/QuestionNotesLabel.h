#pragma once

#include "quiz/QuestionRecord.h"

#include <QLabel>

namespace lumo {

// The line under the responses that says where the page will differ from
// what the editor shows (a response after an empty one, no right answer), in
// the window's warning colour; hidden while there is nothing to say.
class QuestionNotesLabel : public QLabel
{
    Q_OBJECT
public:
    explicit QuestionNotesLabel(QWidget *parent = nullptr);

    // The notes of the question as the fields show it.
    void ShowNotes(const QuestionRecord::Question &question);

Q_SIGNALS:
    // The notes appeared, went or changed; the window may need more room.
    void NotesChanged();
};

} // namespace lumo
