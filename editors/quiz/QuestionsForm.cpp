/*
 * Builds the question editor's controls in a pane and moves a question between them and the
 * record. Show fills the fields with showing set, so the typing limit and the notes stay quiet.
 * Fields reads the fields back in the stored form of the combo box's kind, and ChangeKind shows
 * the rows again in a new kind's form. Edit marks combine the line edits' own modified flags with
 * kindEdited and chkEdited, which only the author's clicks set. Each change that can alter the
 * notes goes through UpdateNotes, which rebuilds the question from Fields.
 */
#include "editors/quiz/QuestionsForm.h"

#include "gui/Icons.h"
#include "editors/quiz/PictureThumbnail.h"
#include "editors/quiz/QuestionNotesLabel.h"
#include "gui/StoredField.h"
#include "document/cModel.h"
#include "quiz/QuestionKinds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace lumo {

using namespace QuestionRecord;

QuestionsForm::QuestionsForm(QWidget *pane)
{
    auto *paneLayout = new QVBoxLayout(pane);
    paneLayout->setContentsMargins(6, 4, 6, 4);
    paneLayout->setSpacing(6);

    fraQuestion = new QGroupBox(EmptyCaption(), pane);
    fraQuestion->setObjectName(QStringLiteral("fraQuestion"));
    auto *questionGrid = new QGridLayout(fraQuestion);
    questionGrid->setHorizontalSpacing(6);
    questionGrid->setVerticalSpacing(6);

    lblQuestion = new QLabel(QStringLiteral("&Frage:"), fraQuestion);
    txtQuestion = new QPlainTextEdit(fraQuestion);
    txtQuestion->setObjectName(QStringLiteral("txtQuestion"));
    txtQuestion->setAccessibleName(QStringLiteral("Frage"));
    txtQuestion->setTabChangesFocus(true);
    txtQuestion->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // About four lines; the field takes what the window gives beyond that.
    const QMargins frame = txtQuestion->contentsMargins();
    // The minimum counts the document margin twice, for top and bottom, plus the frame insets, so
    // four full lines fit without scrolling.
    const int lines = txtQuestion->fontMetrics().lineSpacing() * 4
        + int(2 * txtQuestion->document()->documentMargin()) + frame.top() + frame.bottom();
    txtQuestion->setMinimumHeight(lines);
    txtQuestion->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    lblQuestion->setBuddy(txtQuestion);
    // The limit counts the stored text, where a line end takes two
    // characters; what is typed beyond it is not taken, as in a line edit.
    // A longer text read from a document is shown whole.
    QObject::connect(txtQuestion->document(), &QTextDocument::contentsChange, txtQuestion,
                     [this](int position, int, int added) {
                         if (showing)
                             return;
                         // Counted against the stored text, so each line break weighs two; over is
                         // how many characters exceed the limit.
                         const qsizetype over = StoredText(txtQuestion->toPlainText()).size()
                             - cModel::MaxLengthQuestion;
                         // Deletions pass, and so do texts within the limit. A change that only
                         // removed text from an over-long stored text also passes, so such a text
                         // can still be shortened.
                         if (over <= 0 || added <= 0)
                             return;
                         QTextCursor cursor(txtQuestion->document());
                         const int end = position + added;
                         // Cuts the tail of what was just inserted, never more than the insert.
                         // Example: pasting 10 characters at 5 with over 3 removes 12 to 15. With
                         // over 20, the start is clamped to 5 and the whole paste goes. The
                         // removal fires contentsChange again with nothing added, which the check
                         // above lets pass.
                         cursor.setPosition(std::max(position, int(end - over)));
                         cursor.setPosition(end, QTextCursor::KeepAnchor);
                         cursor.removeSelectedText();
                     });
    questionGrid->addWidget(lblQuestion, 0, 0, Qt::AlignTop);
    questionGrid->addWidget(txtQuestion, 0, 1, 1, 2);

    lblImage = new QLabel(QStringLiteral("&Bild:"), fraQuestion);
    txtImage = new QLineEdit(fraQuestion);
    txtImage->setObjectName(QStringLiteral("txtImage"));
    txtImage->setAccessibleName(QStringLiteral("Bild:"));
    txtImage->setMaxLength(cModel::MaxLengthResponse);
    lblImage->setBuddy(txtImage);
    cmdImage = new QToolButton(fraQuestion);
    cmdImage->setObjectName(QStringLiteral("cmdImage"));
    // The toolbar's own folder rather than the style's, whose lookup in the
    // desktop's icon themes costs the start more than this whole form.
    cmdImage->setIcon(Icons::Icon(QStringLiteral("folder")));
    cmdImage->setToolTip(QStringLiteral("Bild einfügen"));
    cmdImage->setAccessibleName(QStringLiteral("Bild einfügen"));
    cmdImage->setFocusPolicy(Qt::StrongFocus);
    questionGrid->addWidget(lblImage, 1, 0);
    questionGrid->addWidget(txtImage, 1, 1);
    questionGrid->addWidget(cmdImage, 1, 2);

    lblImageAlt = new QLabel(QStringLiteral("Bildbe&schreibung:"), fraQuestion);
    txtImageAlt = new QLineEdit(fraQuestion);
    txtImageAlt->setObjectName(QStringLiteral("txtImageAlt"));
    txtImageAlt->setAccessibleName(QStringLiteral("Bildbeschreibung"));
    txtImageAlt->setToolTip(QStringLiteral("Was das Bild zeigt, für Lernende, die es nicht sehen"));
    txtImageAlt->setMaxLength(cModel::MaxLengthQuestion);
    lblImageAlt->setBuddy(txtImageAlt);
    questionGrid->addWidget(lblImageAlt, 2, 0);
    questionGrid->addWidget(txtImageAlt, 2, 1, 1, 2);

    imgImage = new PictureThumbnail(fraQuestion);
    imgImage->setObjectName(QStringLiteral("imgImage"));
    imgImage->setToolTip(QStringLiteral("Bild einfügen"));
    // The thumbnail spans the image and description rows in a fourth column.
    questionGrid->addWidget(imgImage, 1, 3, 2, 1, Qt::AlignCenter);
    questionGrid->setColumnStretch(1, 1);
    // Row 0 holds the question text, so only it grows with the window.
    questionGrid->setRowStretch(0, 1);
    paneLayout->addWidget(fraQuestion, 1);

    fraResponse = new QGroupBox(QStringLiteral("Antworten"), pane);
    fraResponse->setObjectName(QStringLiteral("fraResponse"));
    auto *responseLayout = new QVBoxLayout(fraResponse);
    responseLayout->setSpacing(4);

    // The kind stands at the start of the slider's line: the ten rows keep
    // their room.
    auto *kindRow = new QHBoxLayout;
    lblKind = new QLabel(QStringLiteral("Frage&typ:"), fraResponse);
    cmbKind = new QComboBox(fraResponse);
    cmbKind->setObjectName(QStringLiteral("cmbKind"));
    cmbKind->setAccessibleName(QStringLiteral("Fragetyp"));
    cmbKind->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Each item's data holds its kind as an int. Kind and ChangeKind find entries by that value,
    // so the list order only affects display.
    for (const QuestionKind kind : {QuestionKind::MultipleChoice, QuestionKind::TrueFalse, QuestionKind::ShortAnswer,
                                    QuestionKind::Number, QuestionKind::Matching})
        cmbKind->addItem(QuestionKinds::Name(kind), int(kind));
    lblKind->setBuddy(cmbKind);
    kindRow->addWidget(lblKind, 0, Qt::AlignTop);
    kindRow->addWidget(cmbKind, 0, Qt::AlignTop);
    // activated fires only for the author's choices, not for setCurrentIndex, so showing a
    // question never goes through ChangeKind.
    QObject::connect(cmbKind, &QComboBox::activated, fraResponse, [this](int index) {
        ChangeKind(QuestionKind(cmbKind->itemData(index).toInt()));
    });

    picTrueFalse = new QWidget(fraResponse);
    auto *trueFalse = new QHBoxLayout(picTrueFalse);
    trueFalse->setContentsMargins(0, 0, 0, 0);
    auto *lblStatement = new QLabel(QStringLiteral("Die Aussage ist"), picTrueFalse);
    optTrue = new QRadioButton(QStringLiteral("&wahr"), picTrueFalse);
    optTrue->setObjectName(QStringLiteral("optTrue"));
    optTrue->setAccessibleName(QStringLiteral("Die Aussage ist wahr"));
    optFalse = new QRadioButton(QStringLiteral("fa&lsch"), picTrueFalse);
    optFalse->setObjectName(QStringLiteral("optFalse"));
    optFalse->setAccessibleName(QStringLiteral("Die Aussage ist falsch"));
    optTrue->setChecked(true);
    trueFalse->addWidget(lblStatement);
    trueFalse->addWidget(optTrue);
    trueFalse->addWidget(optFalse);
    trueFalse->addStretch(1);
    for (QRadioButton *option : {optTrue, optFalse}) {
        QObject::connect(option, &QRadioButton::clicked, fraResponse, [this, option] {
            kindEdited = true;
            // A document may mark both statements right, and a click on the
            // second of two checked buttons would uncheck it: the author's
            // choice is the one clicked.
            showTrueFalse(option == optTrue, option == optFalse);
        });
        // toggled also follows the program's own setChecked; UpdateNotes ignores those while
        // showing.
        QObject::connect(option, &QRadioButton::toggled, fraResponse, [this] { UpdateNotes(); });
    }

    // The slider shares the kind's row; the second name only marks the second half of that one
    // layout.
    auto *sliderRow = kindRow;
    sliderRow->addSpacing(12);
    lblSlider = new QLabel(QStringLiteral("Anzahl der &Antworten"), fraResponse);
    sliResponse = new QSlider(Qt::Horizontal, fraResponse);
    sliResponse->setObjectName(QStringLiteral("sliResponse"));
    sliResponse->setAccessibleName(QStringLiteral("Anzahl der Antworten"));
    sliResponse->setRange(MinResponses, ResponseSlots);
    sliResponse->setPageStep(1);
    sliResponse->setTickPosition(QSlider::TicksBelow);
    sliResponse->setTickInterval(1);
    // DefaultResponses rows show until a question sets the count.
    sliResponse->setValue(DefaultResponses);
    lblSlider->setBuddy(sliResponse);
    lblResponses = new QLabel(fraResponse);
    // Room for "10" so the slider does not jump when the number grows.
    lblResponses->setMinimumWidth(lblResponses->fontMetrics().horizontalAdvance(QStringLiteral("10")) + 4);
    lblResponses->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Beside the groove, not beside the tick marks below it.
    sliderRow->addWidget(lblSlider, 0, Qt::AlignTop);
    sliderRow->addWidget(sliResponse, 1);
    sliderRow->addWidget(lblResponses, 0, Qt::AlignTop);
    // Without the slider (true or false) the kind stays at the start.
    sliderRow->addStretch(0);

    auto *rows = new QGridLayout;
    rows->setHorizontalSpacing(6);
    rows->setVerticalSpacing(4);
    // The heading of the check box column shares its line with the slider.
    lblCorrect = new QLabel(QStringLiteral("richtig"), fraResponse);
    lblCorrect->setObjectName(QStringLiteral("lblCorrect"));
    rows->addWidget(lblCorrect, 0, 0, Qt::AlignHCenter | Qt::AlignTop);
    // Grid row 0 holds the column heading and the kind and slider line; response slot n sits in
    // grid row n + 1.
    rows->addLayout(sliderRow, 0, 1, 1, 3);
    // Every slot is built once; the count only hides and shows rows.
    for (int slot = 0; slot < ResponseSlots; ++slot) {
        const QString name = QStringLiteral("Antwort ") + QString::number(slot + 1);
        auto *check = new QCheckBox(fraResponse);
        check->setObjectName(QStringLiteral("chkResponse") + QString::number(slot));
        check->setAccessibleName(name + QStringLiteral(" richtig"));
        check->setToolTip(name + QStringLiteral(" richtig"));
        auto *text = new QLineEdit(fraResponse);
        text->setObjectName(QStringLiteral("txtResponse") + QString::number(slot));
        text->setAccessibleName(name);
        text->setMaxLength(cModel::MaxLengthResponse);
        auto *separator = new QLabel(fraResponse);
        separator->setAlignment(Qt::AlignCenter);
        // Wide enough for either separator sign, so switching between numbers and matching does
        // not shift the columns.
        separator->setMinimumWidth(separator->fontMetrics().horizontalAdvance(QStringLiteral("→±")) + 4);
        auto *second = new QLineEdit(fraResponse);
        second->setObjectName(QStringLiteral("txtSecond") + QString::number(slot));
        second->setMaxLength(cModel::MaxLengthResponse);
        rows->addWidget(check, slot + 1, 0, Qt::AlignHCenter);
        rows->addWidget(text, slot + 1, 1);
        rows->addWidget(separator, slot + 1, 2);
        rows->addWidget(second, slot + 1, 3);
        chkResponse[slot] = check;
        txtResponse[slot] = text;
        lblSecond[slot] = separator;
        txtSecond[slot] = second;
        QObject::connect(second, &QLineEdit::textChanged, fraResponse, [this] { UpdateNotes(); });
        // clicked marks an author edit. toggled, below, also follows showRows' setChecked and only
        // refreshes the notes.
        QObject::connect(check, &QCheckBox::clicked, fraResponse, [this, slot] { chkEdited[slot] = true; });
        QObject::connect(check, &QCheckBox::toggled, fraResponse, [this] { UpdateNotes(); });
        QObject::connect(text, &QLineEdit::textChanged, fraResponse, [this] { UpdateNotes(); });
    }
    rows->setColumnStretch(1, 1);
    rows->setColumnStretch(3, 1);
    responseLayout->addLayout(rows);
    responseLayout->addWidget(picTrueFalse);
    chkCase = new QCheckBox(QStringLiteral("&Groß- und Kleinschreibung beachten"), fraResponse);
    chkCase->setObjectName(QStringLiteral("chkCase"));
    responseLayout->addWidget(chkCase);
    // Only the author's click marks the kind edited; showRows' setChecked does not.
    QObject::connect(chkCase, &QCheckBox::clicked, fraResponse, [this] { kindEdited = true; });
    lblNotes = new QuestionNotesLabel(fraResponse);
    responseLayout->addWidget(lblNotes);
    paneLayout->addWidget(fraResponse);

    // When showRows sets the value while showing, UpdateNotes returns at once and the caller
    // refreshes the notes afterwards.
    QObject::connect(sliResponse, &QSlider::valueChanged, fraResponse, [this](int count) {
        ShowResponseRows(count);
        UpdateNotes();
    });
    // Applies the first kind's captions and row visibility before any question is shown.
    layoutKind();
}

// Builds the record in the stored form of the kind the combo box shows, not the one the rows were
// last shown in.
Question QuestionsForm::Fields() const
{
    Question question;
    question.question = StoredText(txtQuestion->toPlainText());
    question.image = txtImage->text();
    question.imageAlt = txtImageAlt->text();
    question.kind = Kind();
    question.storedKind = qint64(question.kind);
    // Case sensitivity is kept only for short answers, whatever the hidden box holds.
    question.caseSensitive = question.kind == QuestionKind::ShortAnswer && chkCase->isChecked();
    for (int slot = 0; slot < ResponseSlots; ++slot) {
        const QString first = txtResponse[slot]->text();
        const QString second = txtSecond[slot]->text().trimmed();
        QString &response = question.responses[slot];
        switch (question.kind) {
        case QuestionKind::Number:
            // A row with neither value nor tolerance stays an empty response.
            if (first.trimmed().isEmpty() && second.isEmpty())
                break;
            // Value and tolerance are joined with ± and parsed. A number that parses is stored
            // through NumberText; text that does not parse is kept as typed, with " ± " between
            // the parts.
            if (const auto number = QuestionKinds::ReadNumber(
                    first + (second.isEmpty() ? QString() : QString(QChar(0x00B1)) + second)))
                response = QuestionKinds::NumberText(*number);
            else
                response = second.isEmpty() ? first.trimmed() : first.trimmed() + QStringLiteral(" ± ") + second;
            break;
        case QuestionKind::Matching:
            // A pair is stored when either side has text; a row with only a right side is a
            // distractor, as the group title says.
            if (!first.trimmed().isEmpty() || !second.isEmpty())
                response = QuestionKinds::PairText({first.trimmed(), second});
            break;
        default:
            // The other kinds store the first box untrimmed.
            response = first;
            break;
        }
        // Every accepted answer counts as right, so that a program that
        // knows only multiple choice shows them as such; of matching the
        // pairs, not the extra right items.
        if (question.kind == QuestionKind::MultipleChoice)
            question.correct[slot] = chkResponse[slot]->isChecked();
        else if (question.kind == QuestionKind::Matching)
            question.correct[slot] = !first.trimmed().isEmpty();
        else
            question.correct[slot] = !response.isEmpty();
    }
    question.responseCount = sliResponse->value();
    // True or false ignores the rows. It stores the two fixed statements, the radio buttons'
    // states and a count of two.
    if (question.kind == QuestionKind::TrueFalse) {
        question.responses[0] = QStringLiteral("Wahr");
        question.responses[1] = QStringLiteral("Falsch");
        question.correct[0] = optTrue->isChecked();
        question.correct[1] = optFalse->isChecked();
        question.responseCount = 2;
    }
    question.storedResponseCount = question.responseCount;
    return question;
}

QuestionKind QuestionsForm::Kind() const
{
    return QuestionKind(cmbKind->currentData().toInt());
}

void QuestionsForm::ChangeKind(QuestionKind kind)
{
    // Choosing the kind already shown changes nothing and sets no mark.
    if (kind == shownKind)
        return;
    // What the rows hold now, read in the form they were shown in, then
    // shown in the new kind's form.
    cmbKind->setCurrentIndex(cmbKind->findData(int(shownKind)));
    Question question = Fields();
    const bool wasTrueFalse = question.kind == QuestionKind::TrueFalse;
    if (wasTrueFalse) {
        // Its hidden rows and count are kept for a change back.
        for (int slot = 0; slot < 2; ++slot) {
            question.responses[slot] = txtResponse[slot]->text();
            question.correct[slot] = chkResponse[slot]->isChecked();
        }
        question.responseCount = sliResponse->value();
    }
    question.kind = kind;
    // Coming to true or false from another kind starts with true marked.
    if (kind == QuestionKind::TrueFalse && !wasTrueFalse) {
        question.correct[0] = true;
        question.correct[1] = false;
    }
    cmbKind->setCurrentIndex(cmbKind->findData(int(kind)));
    {
        // showing suppresses the typing-limit cut and the per-field notes while the rows refill;
        // the notes are computed once at the end.
        QScopedValueRollback whole(showing, true);
        showRows(question);
    }
    // Marks treats a kind edit as every row, flag and the count being written.
    kindEdited = true;
    UpdateNotes();
}

void QuestionsForm::Show(const Question &question)
{
    {
        // The notes once for the whole question, not for every field.
        QScopedValueRollback whole(showing, true);
        txtQuestion->setPlainText(ShownText(question.question));
        showFields(question);
    }
    // Runs after the rollback has restored showing, so UpdateNotes is not skipped.
    UpdateNotes();
}

void QuestionsForm::showFields(const Question &question)
{
    StoredField::Show(txtImage, question.image, cModel::MaxLengthResponse);
    StoredField::Show(txtImageAlt, question.imageAlt, cModel::MaxLengthQuestion);
    Question shown = question;
    // The kind shown comes from QuestionKinds::Shown and may differ from question.kind. The combo
    // is set before showRows because layoutKind reads the kind from it.
    shown.kind = QuestionKinds::Shown(question);
    cmbKind->setCurrentIndex(cmbKind->findData(int(shown.kind)));
    showRows(shown);
}

void QuestionsForm::showRows(const Question &question)
{
    // Recorded first, so a later ChangeKind knows which form the rows are in.
    shownKind = question.kind;
    chkCase->setChecked(question.caseSensitive);
    // The radio buttons take the first two flags for every kind; they are visible only for true or
    // false.
    showTrueFalse(question.correct[0], question.correct[1]);
    for (int slot = 0; slot < ResponseSlots; ++slot) {
        const QString &stored = question.responses[slot];
        QString first = stored, second;
        if (question.kind == QuestionKind::Number) {
            // A number that parses is split into value and tolerance; a tolerance of "0" leaves
            // the second box empty. Text that does not parse stays whole in the first box.
            if (const auto number = QuestionKinds::ReadNumber(stored)) {
                first = QuestionKinds::ShownDecimal(number->value);
                if (number->tolerance != QLatin1String("0"))
                    second = QuestionKinds::ShownDecimal(number->tolerance);
            }
        } else if (question.kind == QuestionKind::Matching) {
            // Unreadable pair text likewise stays whole in the first box.
            if (const auto pair = QuestionKinds::ReadPair(stored)) {
                first = pair->left;
                second = pair->right;
            }
        }
        StoredField::Show(txtResponse[slot], first, cModel::MaxLengthResponse);
        StoredField::Show(txtSecond[slot], second, cModel::MaxLengthResponse);
        chkResponse[slot]->setChecked(question.correct[slot]);
    }
    // True or false has no rows: the count stays for a change back.
    if (question.kind != QuestionKind::TrueFalse)
        sliResponse->setValue(question.responseCount);
    // layoutKind reads the combo, which both callers set to this kind beforehand.
    layoutKind();
}

void QuestionsForm::showTrueFalse(bool isTrue, bool isFalse)
{
    // As the document has it, also neither or both, so that the editor, its
    // note and the page agree; the buttons are exclusive again for the
    // author's next choice.
    for (QRadioButton *option : {optTrue, optFalse})
        option->setAutoExclusive(false);
    optTrue->setChecked(isTrue);
    optFalse->setChecked(isFalse);
    for (QRadioButton *option : {optTrue, optFalse})
        option->setAutoExclusive(true);
}

void QuestionsForm::layoutKind()
{
    const QuestionKind kind = Kind();
    const bool choice = kind == QuestionKind::MultipleChoice;
    const bool trueFalse = kind == QuestionKind::TrueFalse;
    picTrueFalse->setVisible(trueFalse);
    chkCase->setVisible(kind == QuestionKind::ShortAnswer);
    lblCorrect->setVisible(choice);
    lblSlider->setVisible(!trueFalse);
    sliResponse->setVisible(!trueFalse);
    lblResponses->setVisible(!trueFalse);
    lblSlider->setText(kind == QuestionKind::Number     ? QStringLiteral("Anzahl der &Werte")
                       : kind == QuestionKind::Matching ? QStringLiteral("Anzahl der &Zeilen")
                                                        : QStringLiteral("Anzahl der &Antworten"));
    // The accessible name follows the caption without its mnemonic ampersand.
    sliResponse->setAccessibleName(lblSlider->text().remove(QLatin1Char('&')));
    fraResponse->setTitle(kind == QuestionKind::Number     ? QStringLiteral("Akzeptierte Werte")
                          : kind == QuestionKind::Matching ? QStringLiteral("Paare (links → rechts; ohne links: Ablenker)")
                          : kind == QuestionKind::ShortAnswer ? QStringLiteral("Akzeptierte Antworten")
                                                              : QStringLiteral("Antworten"));
    for (int slot = 0; slot < ResponseSlots; ++slot) {
        const QString n = QString::number(slot + 1);
        QString name = QStringLiteral("Antwort ") + n;
        QString secondName, placeholder, secondPlaceholder;
        // Multiple choice and true or false keep plain names and no placeholders. Their separators
        // keep their last text but stay hidden.
        if (kind == QuestionKind::ShortAnswer) {
            name = QStringLiteral("Akzeptierte Antwort ") + n;
        } else if (kind == QuestionKind::Number) {
            name = QStringLiteral("Wert ") + n;
            secondName = QStringLiteral("Toleranz ") + n;
            placeholder = QStringLiteral("Wert");
            secondPlaceholder = QStringLiteral("0");
            lblSecond[slot]->setText(QStringLiteral("±"));
        } else if (kind == QuestionKind::Matching) {
            name = QStringLiteral("Zeile ") + n + QStringLiteral(" links");
            secondName = QStringLiteral("Zeile ") + n + QStringLiteral(" rechts");
            placeholder = QStringLiteral("links (leer: Ablenker)");
            secondPlaceholder = QStringLiteral("rechts");
            lblSecond[slot]->setText(QStringLiteral("→"));
        }
        txtResponse[slot]->setAccessibleName(name);
        txtResponse[slot]->setPlaceholderText(placeholder);
        txtSecond[slot]->setAccessibleName(secondName);
        txtSecond[slot]->setPlaceholderText(secondPlaceholder);
    }
    // Which rows show depends on the kind, so they are applied again for the current count.
    ShowResponseRows(sliResponse->value());
}

EditMarks QuestionsForm::Marks() const
{
    EditMarks marks;
    marks.question = txtQuestion->document()->isModified();
    marks.image = txtImage->isModified();
    marks.imageAlt = txtImageAlt->isModified();
    marks.kind = kindEdited;
    const bool choice = Kind() == QuestionKind::MultipleChoice;
    for (int slot = 0; slot < ResponseSlots; ++slot) {
        // Another kind writes every row in its form; the kinds' flags follow
        // their rows.
        marks.responses[slot] = kindEdited || txtResponse[slot]->isModified() || txtSecond[slot]->isModified();
        // Without a kind change, multiple choice marks a flag only when its box was clicked.
        // Otherwise the flag follows its row: a short answer whose row 3 text was edited marks
        // flag 3 too, since Fields derives that flag from the text.
        marks.flags[slot] = choice && !kindEdited ? chkEdited[slot] : marks.responses[slot];
    }
    // Without a kind change the count mark stays unset here.
    if (kindEdited)
        marks.responseCount = true;
    return marks;
}

bool QuestionsForm::AnyMarked() const
{
    // Checks the same sources as Marks: the three question fields, the kind and each row's two
    // boxes and check box.
    if (txtQuestion->document()->isModified() || txtImage->isModified() || txtImageAlt->isModified() || kindEdited)
        return true;
    for (int slot = 0; slot < ResponseSlots; ++slot) {
        if (txtResponse[slot]->isModified() || txtSecond[slot]->isModified() || chkEdited[slot])
            return true;
    }
    return false;
}

void QuestionsForm::SetMarks(bool edited)
{
    // Show leaves the marks alone; this sets or clears every one at once, including the per-row
    // check box marks.
    txtQuestion->document()->setModified(edited);
    txtImage->setModified(edited);
    txtImageAlt->setModified(edited);
    kindEdited = edited;
    for (int slot = 0; slot < ResponseSlots; ++slot) {
        txtResponse[slot]->setModified(edited);
        txtSecond[slot]->setModified(edited);
        chkEdited[slot] = edited;
    }
}

void QuestionsForm::SetReadOnly(bool readOnly)
{
    // Text fields stay selectable while read-only; buttons, slider, combo box and check boxes are
    // disabled instead.
    txtQuestion->setReadOnly(readOnly);
    txtImage->setReadOnly(readOnly);
    txtImageAlt->setReadOnly(readOnly);
    cmdImage->setEnabled(!readOnly);
    sliResponse->setEnabled(!readOnly);
    cmbKind->setEnabled(!readOnly);
    picTrueFalse->setEnabled(!readOnly);
    chkCase->setEnabled(!readOnly);
    for (int slot = 0; slot < ResponseSlots; ++slot) {
        txtResponse[slot]->setReadOnly(readOnly);
        txtSecond[slot]->setReadOnly(readOnly);
        chkResponse[slot]->setEnabled(!readOnly);
    }
}

void QuestionsForm::ShowResponseRows(int count)
{
    lblResponses->setText(QString::number(count));
    const QuestionKind kind = Kind();
    const bool rows = kind != QuestionKind::TrueFalse;
    const bool second = kind == QuestionKind::Number || kind == QuestionKind::Matching;
    for (int slot = 0; slot < ResponseSlots; ++slot) {
        // Example: count 4 with matching shows slots 0 to 3 with separator and right box and no
        // check boxes. True or false hides every row whatever the count.
        const bool shown = rows && slot < count;
        chkResponse[slot]->setVisible(shown && kind == QuestionKind::MultipleChoice);
        txtResponse[slot]->setVisible(shown);
        lblSecond[slot]->setVisible(shown && second);
        txtSecond[slot]->setVisible(shown && second);
    }
}

void QuestionsForm::UpdateNotes()
{
    // Skipped while showing; Show and ChangeKind call it once when they are done.
    if (showing)
        return;
    lblNotes->ShowNotes(Fields());
}

} // namespace lumo
