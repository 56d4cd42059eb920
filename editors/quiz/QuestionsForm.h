#pragma once

#include "quiz/QuestionRecord.h"

#include <array>

class QPlainTextEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;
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
    // The question's kind; the rows below adapt to it.
    QLabel *lblKind = nullptr;
    QComboBox *cmbKind = nullptr;
    // True or false: which the statement is.
    QWidget *picTrueFalse = nullptr;
    QRadioButton *optTrue = nullptr;
    QRadioButton *optFalse = nullptr;
    // Short answers: whether case counts.
    QCheckBox *chkCase = nullptr;
    QLabel *lblSlider = nullptr;
    QSlider *sliResponse = nullptr;
    QLabel *lblResponses = nullptr;
    QLabel *lblCorrect = nullptr;
    QuestionNotesLabel *lblNotes = nullptr;
    std::array<QCheckBox *, QuestionRecord::ResponseSlots> chkResponse{};
    std::array<QLineEdit *, QuestionRecord::ResponseSlots> txtResponse{};
    // Numbers: "±" and the tolerance; matching: "→" and the right item.
    // txtResponse holds the value or the left item then.
    std::array<QLabel *, QuestionRecord::ResponseSlots> lblSecond{};
    std::array<QLineEdit *, QuestionRecord::ResponseSlots> txtSecond{};
    // Set when the author chose another kind or changed the kind's options.
    bool kindEdited = false;
    // The kind the rows were last shown in; the combo box may already show
    // another when the author picks one.
    QuestionKind shownKind = QuestionKind::MultipleChoice;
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
    // The kind the combo box shows.
    QuestionKind Kind() const;
    // The author chose another kind: the rows show what they held in the
    // new kind's form.
    void ChangeKind(QuestionKind kind);

    // Fields that show but take no edits, for a document that is only read.
    void SetReadOnly(bool readOnly);
    // Shows the response rows up to the slider's value.
    void ShowResponseRows(int count);
    // The notes under the responses, for the fields as they stand.
    void UpdateNotes();

private:
    // The fields but the question text, for Show.
    void showFields(const QuestionRecord::Question &question);
    // The response rows in the form of the question's kind.
    void showRows(const QuestionRecord::Question &question);
    // Captions, names and visible parts of the kind shown.
    void layoutKind();
    void showTrueFalse(bool isTrue, bool isFalse);
};

} // namespace lumo
