#include "editors/quiz/QuestionsForm.h"

#include "gui/Icons.h"
#include "editors/quiz/PictureThumbnail.h"
#include "editors/quiz/QuestionNotesLabel.h"
#include "gui/StoredField.h"
#include "document/cModel.h"

#include <QCheckBox>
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
                         const qsizetype over = StoredText(txtQuestion->toPlainText()).size()
                             - cModel::MaxLengthQuestion;
                         if (over <= 0 || added <= 0)
                             return;
                         QTextCursor cursor(txtQuestion->document());
                         const int end = position + added;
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
    questionGrid->addWidget(imgImage, 1, 3, 2, 1, Qt::AlignCenter);
    questionGrid->setColumnStretch(1, 1);
    questionGrid->setRowStretch(0, 1);
    paneLayout->addWidget(fraQuestion, 1);

    fraResponse = new QGroupBox(QStringLiteral("Antworten"), pane);
    fraResponse->setObjectName(QStringLiteral("fraResponse"));
    auto *responseLayout = new QVBoxLayout(fraResponse);
    responseLayout->setSpacing(4);

    auto *sliderRow = new QHBoxLayout;
    lblSlider = new QLabel(QStringLiteral("Anzahl der &Antworten"), fraResponse);
    sliResponse = new QSlider(Qt::Horizontal, fraResponse);
    sliResponse->setObjectName(QStringLiteral("sliResponse"));
    sliResponse->setAccessibleName(QStringLiteral("Anzahl der Antworten"));
    sliResponse->setRange(MinResponses, ResponseSlots);
    sliResponse->setPageStep(1);
    sliResponse->setTickPosition(QSlider::TicksBelow);
    sliResponse->setTickInterval(1);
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

    auto *rows = new QGridLayout;
    rows->setHorizontalSpacing(6);
    rows->setVerticalSpacing(4);
    // The heading of the check box column shares its line with the slider.
    lblCorrect = new QLabel(QStringLiteral("richtig"), fraResponse);
    lblCorrect->setObjectName(QStringLiteral("lblCorrect"));
    rows->addWidget(lblCorrect, 0, 0, Qt::AlignHCenter | Qt::AlignTop);
    rows->addLayout(sliderRow, 0, 1);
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
        rows->addWidget(check, slot + 1, 0, Qt::AlignHCenter);
        rows->addWidget(text, slot + 1, 1);
        chkResponse[slot] = check;
        txtResponse[slot] = text;
        QObject::connect(check, &QCheckBox::clicked, fraResponse, [this, slot] { chkEdited[slot] = true; });
        QObject::connect(check, &QCheckBox::toggled, fraResponse, [this] { UpdateNotes(); });
        QObject::connect(text, &QLineEdit::textChanged, fraResponse, [this] { UpdateNotes(); });
    }
    rows->setColumnStretch(1, 1);
    responseLayout->addLayout(rows);
    lblNotes = new QuestionNotesLabel(fraResponse);
    responseLayout->addWidget(lblNotes);
    paneLayout->addWidget(fraResponse);

    QObject::connect(sliResponse, &QSlider::valueChanged, fraResponse, [this](int count) {
        ShowResponseRows(count);
        UpdateNotes();
    });
    ShowResponseRows(sliResponse->value());
}

Question QuestionsForm::Fields() const
{
    Question question;
    question.question = StoredText(txtQuestion->toPlainText());
    question.image = txtImage->text();
    question.imageAlt = txtImageAlt->text();
    for (int slot = 0; slot < ResponseSlots; ++slot) {
        question.responses[slot] = txtResponse[slot]->text();
        question.correct[slot] = chkResponse[slot]->isChecked();
    }
    question.responseCount = sliResponse->value();
    return question;
}

void QuestionsForm::Show(const Question &question)
{
    {
        // The notes once for the whole question, not for every field.
        QScopedValueRollback whole(showing, true);
        txtQuestion->setPlainText(ShownText(question.question));
        showFields(question);
    }
    UpdateNotes();
}

void QuestionsForm::showFields(const Question &question)
{
    StoredField::Show(txtImage, question.image, cModel::MaxLengthResponse);
    StoredField::Show(txtImageAlt, question.imageAlt, cModel::MaxLengthQuestion);
    for (int slot = 0; slot < ResponseSlots; ++slot) {
        StoredField::Show(txtResponse[slot], question.responses[slot], cModel::MaxLengthResponse);
        chkResponse[slot]->setChecked(question.correct[slot]);
    }
    sliResponse->setValue(question.responseCount);
}

EditMarks QuestionsForm::Marks() const
{
    EditMarks marks;
    marks.question = txtQuestion->document()->isModified();
    marks.image = txtImage->isModified();
    marks.imageAlt = txtImageAlt->isModified();
    for (int slot = 0; slot < ResponseSlots; ++slot) {
        marks.responses[slot] = txtResponse[slot]->isModified();
        marks.flags[slot] = chkEdited[slot];
    }
    return marks;
}

bool QuestionsForm::AnyMarked() const
{
    if (txtQuestion->document()->isModified() || txtImage->isModified() || txtImageAlt->isModified())
        return true;
    for (int slot = 0; slot < ResponseSlots; ++slot) {
        if (txtResponse[slot]->isModified() || chkEdited[slot])
            return true;
    }
    return false;
}

void QuestionsForm::SetMarks(bool edited)
{
    txtQuestion->document()->setModified(edited);
    txtImage->setModified(edited);
    txtImageAlt->setModified(edited);
    for (int slot = 0; slot < ResponseSlots; ++slot) {
        txtResponse[slot]->setModified(edited);
        chkEdited[slot] = edited;
    }
}

void QuestionsForm::ShowResponseRows(int count)
{
    lblResponses->setText(QString::number(count));
    for (int slot = 0; slot < ResponseSlots; ++slot) {
        const bool shown = slot < count;
        chkResponse[slot]->setVisible(shown);
        txtResponse[slot]->setVisible(shown);
    }
}

void QuestionsForm::UpdateNotes()
{
    if (showing)
        return;
    lblNotes->ShowNotes(Fields());
}

} // namespace lumo
