/*
 * Builds the question editor inside a given pane and moves one question between its widgets and a
 * Question value. The constructor lays out a question box (text, image path, picker button and
 * thumbnail) and a response box. The slider in the response box sets how many of the fixed
 * response rows are visible. Fields and Show copy every slot in both directions. Marks, AnyMarked
 * and SetMarks read and reset which fields were changed, using the line edits' modified flags for
 * text and chkEdited for the check boxes.
 */
#include "QuestionsForm.h"

#include "PictureThumbnail.h"
#include "DrawnIcons.h"
#include "cModel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

using namespace QuestionRecord;

QuestionsForm::QuestionsForm(QWidget *pane)
{
    auto *paneLayout = new QVBoxLayout(pane);
    paneLayout->setContentsMargins(6, 4, 6, 4);
    paneLayout->setSpacing(6);

    // Every widget is given the pane or a group box as parent, so Qt deletes it together with the
    // pane.
    fraQuestion = new QGroupBox(EmptyCaption(), pane);
    fraQuestion->setObjectName(QStringLiteral("fraQuestion"));
    auto *questionGrid = new QGridLayout(fraQuestion);
    questionGrid->setHorizontalSpacing(6);
    questionGrid->setVerticalSpacing(6);

    txtQuestion = new QLineEdit(fraQuestion);
    txtQuestion->setObjectName(QStringLiteral("txtQuestion"));
    txtQuestion->setAccessibleName(QStringLiteral("Frage"));
    txtQuestion->setMaxLength(cModel::MaxLengthQuestion);
    // The question text spans the first three columns; column 3 is left to the thumbnail, which
    // spans both rows.
    questionGrid->addWidget(txtQuestion, 0, 0, 1, 3);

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
    cmdImage->setIcon(DrawnIcons::FolderIcon());
    cmdImage->setToolTip(QStringLiteral("Bild einfügen"));
    cmdImage->setAccessibleName(QStringLiteral("Bild einfügen"));
    cmdImage->setFocusPolicy(Qt::StrongFocus);
    questionGrid->addWidget(lblImage, 1, 0);
    questionGrid->addWidget(txtImage, 1, 1);
    questionGrid->addWidget(cmdImage, 1, 2);

    imgImage = new PictureThumbnail(fraQuestion);
    imgImage->setObjectName(QStringLiteral("imgImage"));
    imgImage->setToolTip(QStringLiteral("Bild einfügen"));
    questionGrid->addWidget(imgImage, 0, 3, 2, 1, Qt::AlignCenter);
    // Only the image path column stretches, so widening the pane widens that field and not the
    // label or the button.
    questionGrid->setColumnStretch(1, 1);
    paneLayout->addWidget(fraQuestion);

    fraResponse = new QGroupBox(QStringLiteral("Antworten"), pane);
    fraResponse->setObjectName(QStringLiteral("fraResponse"));
    auto *responseLayout = new QVBoxLayout(fraResponse);
    responseLayout->setSpacing(4);

    auto *sliderRow = new QHBoxLayout;
    sliResponse = new QSlider(Qt::Horizontal, fraResponse);
    sliResponse->setObjectName(QStringLiteral("sliResponse"));
    sliResponse->setAccessibleName(QStringLiteral("Anzahl der Antworten"));
    sliResponse->setRange(MinResponses, ResponseSlots);
    // A page step and tick interval of 1 make each click on the groove move by exactly one
    // response, with one tick for each count from MinResponses to ResponseSlots.
    sliResponse->setPageStep(1);
    sliResponse->setTickPosition(QSlider::TicksBelow);
    sliResponse->setTickInterval(1);
    sliResponse->setValue(DefaultResponses);
    lblResponses = new QLabel(fraResponse);
    // Room for "10" so the slider does not jump when the number grows.
    lblResponses->setMinimumWidth(lblResponses->fontMetrics().horizontalAdvance(QStringLiteral("10")) + 4);
    lblResponses->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sliderRow->addWidget(sliResponse, 1);
    // Beside the groove, not beside the tick marks below it.
    sliderRow->addWidget(lblResponses, 0, Qt::AlignTop);
    responseLayout->addLayout(sliderRow);

    auto *rows = new QGridLayout;
    rows->setHorizontalSpacing(6);
    rows->setVerticalSpacing(4);
    for (int slot = 0; slot < ResponseSlots; ++slot) {
        // The accessible name counts from 1 ("Antwort 1" for slot 0), while the object names keep
        // the zero-based slot.
        const QString name = QStringLiteral("Antwort ") + QString::number(slot + 1);
        auto *check = new QCheckBox(fraResponse);
        check->setObjectName(QStringLiteral("chkResponse") + QString::number(slot));
        check->setAccessibleName(name + QStringLiteral(" richtig"));
        check->setToolTip(name + QStringLiteral(" richtig"));
        auto *text = new QLineEdit(fraResponse);
        text->setObjectName(QStringLiteral("txtResponse") + QString::number(slot));
        text->setAccessibleName(name);
        text->setMaxLength(cModel::MaxLengthResponse);
        rows->addWidget(check, slot, 0);
        rows->addWidget(text, slot, 1);
        chkResponse[slot] = check;
        txtResponse[slot] = text;
        // Only a user click sets the flag, because setChecked does not emit clicked, so Show never
        // marks a box as edited. The connection is bound to fraResponse and ends with it.
        QObject::connect(check, &QCheckBox::clicked, fraResponse, [this, slot] { chkEdited[slot] = true; });
    }
    rows->setColumnStretch(1, 1);
    responseLayout->addLayout(rows);
    paneLayout->addWidget(fraResponse);
    paneLayout->addStretch(1);

    QObject::connect(sliResponse, &QSlider::valueChanged, fraResponse, [this](int count) { ShowResponseRows(count); });
    // The slider received its default value before this connection existed, so the rows are shown
    // once by hand for that value.
    ShowResponseRows(sliResponse->value());
}

// Copies every slot, including rows the slider hides; responseCount tells how many of them are in
// use.
Question QuestionsForm::Fields() const
{
    Question question;
    question.question = txtQuestion->text();
    question.image = txtImage->text();
    for (int slot = 0; slot < ResponseSlots; ++slot) {
        question.responses[slot] = txtResponse[slot]->text();
        question.correct[slot] = chkResponse[slot]->isChecked();
    }
    question.responseCount = sliResponse->value();
    return question;
}

// setText resets each line edit's modified flag, while the check boxes' chkEdited flags stay as
// they were. The rows follow the slider through valueChanged, which fires only when the count
// differs from the current one.
void QuestionsForm::Show(const Question &question)
{
    txtQuestion->setText(question.question);
    txtImage->setText(question.image);
    for (int slot = 0; slot < ResponseSlots; ++slot) {
        txtResponse[slot]->setText(question.responses[slot]);
        chkResponse[slot]->setChecked(question.correct[slot]);
    }
    sliResponse->setValue(question.responseCount);
}

// Per slot, whether the response text was edited and whether its box was clicked. The question and
// image fields are left out here but do count in AnyMarked.
EditMarks QuestionsForm::Marks() const
{
    EditMarks marks;
    for (int slot = 0; slot < ResponseSlots; ++slot) {
        marks.responses[slot] = txtResponse[slot]->isModified();
        marks.flags[slot] = chkEdited[slot];
    }
    return marks;
}

bool QuestionsForm::AnyMarked() const
{
    if (txtQuestion->isModified() || txtImage->isModified())
        return true;
    for (int slot = 0; slot < ResponseSlots; ++slot) {
        if (txtResponse[slot]->isModified() || chkEdited[slot])
            return true;
    }
    return false;
}

// With false, AnyMarked returns false until the user edits again; with true, every field counts as
// changed.
void QuestionsForm::SetMarks(bool edited)
{
    txtQuestion->setModified(edited);
    txtImage->setModified(edited);
    for (int slot = 0; slot < ResponseSlots; ++slot) {
        txtResponse[slot]->setModified(edited);
        chkEdited[slot] = edited;
    }
}

// Rows from slot count upward are only hidden: their text and check state stay and still go into
// Fields. For example, a count of 3 shows slots 0 to 2.
void QuestionsForm::ShowResponseRows(int count)
{
    lblResponses->setText(QString::number(count));
    for (int slot = 0; slot < ResponseSlots; ++slot) {
        const bool shown = slot < count;
        chkResponse[slot]->setVisible(shown);
        txtResponse[slot]->setVisible(shown);
    }
}
