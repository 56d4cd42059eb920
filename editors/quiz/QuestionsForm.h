#pragma once

#include "quiz/QuestionRecord.h"

#include <array>

class QPlainTextEdit;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSlider;
class QToolButton;
class QWidget;

namespace lumo {

class PictureThumbnail;
class QuestionNotesLabel;

// The controls of the question editor and their layout. Owns no logic but
// the edit marks of the check boxes (line edits keep their own) and the
// showing of only as many response rows as the slider says.
struct QuestionsForm
{
    explicit QuestionsForm(QWidget *pane);

    QGroupBox *fraQuestion = nullptr;
    QLabel *lblQuestion = nullptr;
    // Several lines; Tab and Shift+Tab leave it. Shows LF, the store holds
    // CR LF (Fields and Show convert).
    QPlainTextEdit *txtQuestion = nullptr;
    QLabel *lblImage = nullptr;
    QLineEdit *txtImage = nullptr;
    QToolButton *cmdImage = nullptr;
    QLabel *lblImageAlt = nullptr;
    QLineEdit *txtImageAlt = nullptr;
    PictureThumbnail *imgImage = nullptr;
    QGroupBox *fraResponse = nullptr;
    QLabel *lblSlider = nullptr;
    QSlider *sliResponse = nullptr;
    QLabel *lblResponses = nullptr;
    QLabel *lblCorrect = nullptr;
    QuestionNotesLabel *lblNotes = nullptr;
    std::array<QCheckBox *, QuestionRecord::ResponseSlots> chkResponse{};
    std::array<QLineEdit *, QuestionRecord::ResponseSlots> txtResponse{};
    // Set when the author toggles a check box; the program's own changes
    // leave it alone.
    std::array<bool, QuestionRecord::ResponseSlots> chkEdited{};
    // While Show fills the fields: the question's typing limit does not cut
    // a stored text, and the notes wait for the whole question.
    bool showing = false;

    // The fields as they stand.
    QuestionRecord::Question Fields() const;
    // Fills the fields; leaves the edit marks alone.
    void Show(const QuestionRecord::Question &question);
    // The response count is the editor's to mark (it knows the count shown).
    QuestionRecord::EditMarks Marks() const;
    // Whether a text box or check box carries an edit mark.
    bool AnyMarked() const;
    void SetMarks(bool edited);
    // Shows the response rows up to the slider's value.
    void ShowResponseRows(int count);
    // The notes under the responses, for the fields as they stand.
    void UpdateNotes();

private:
    // The fields but the question text, for Show.
    void showFields(const QuestionRecord::Question &question);
};

} // namespace lumo
