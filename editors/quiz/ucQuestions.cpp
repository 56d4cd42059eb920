#include "editors/quiz/ucQuestions.h"

#include "platform/LumoError.h"
#include "editors/quiz/PictureThumbnail.h"
#include "gui/ProgramContext.h"
#include "quiz/QuestionRecord.h"
#include "document/QuestionRows.h"
#include "editors/quiz/QuestionNotesLabel.h"
#include "editors/quiz/QuestionsForm.h"
#include "quiz/QuestionKinds.h"
#include "quiz/QuestionNotes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QSlider>
#include <QToolButton>

namespace lumo {

using namespace QuestionRecord;

// The window starts on the head page: its first paint does not wait for the
// forty controls of this one.
ucQuestions::ucQuestions(ProgramContext &context, QWidget *parent)
    : RecordEditor(context, RowStore::Table::Body, QStringLiteral("ucQuestions"), parent)
{
    // Until a document is read there is no question to edit.
    SetEnabled(false);
}

ucQuestions::~ucQuestions() = default;

QuestionsForm &ucQuestions::form()
{
    if (m_form)
        return *m_form;
    m_form = std::make_unique<QuestionsForm>(this);
    connect(m_form->cmdImage, &QToolButton::clicked, this, &ucQuestions::ChooseImage);
    connect(m_form->imgImage, &PictureThumbnail::clicked, this, &ucQuestions::ChooseImage);
    connect(m_form->txtImage, &QLineEdit::textChanged, this, &ucQuestions::showThumbnail);
    // The author's own changes, not the program's: they end the chance to
    // put a deleted question back.
    connect(m_form->txtQuestion->document(), &QTextDocument::undoCommandAdded, this, &ExercisePane::Edited);
    for (QLineEdit *edit : {m_form->txtImage, m_form->txtImageAlt})
        connect(edit, &QLineEdit::textEdited, this, &ExercisePane::Edited);
    for (int slot = 0; slot < ResponseSlots; ++slot) {
        connect(m_form->txtResponse[slot], &QLineEdit::textEdited, this, &ExercisePane::Edited);
        connect(m_form->chkResponse[slot], &QCheckBox::clicked, this, &ExercisePane::Edited);
    }
    connect(m_form->sliResponse, &QSlider::actionTriggered, this, &ExercisePane::Edited);
    connect(m_form->cmbKind, &QComboBox::activated, this, [this] {
        Q_EMIT Edited();
        if (const auto entry = shownEntry())
            Q_EMIT EntryChanged(*entry);
    });
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{m_form->chkCase, m_form->optTrue, m_form->optFalse})
        connect(button, &QAbstractButton::clicked, this, &ExercisePane::Edited);
    for (QLineEdit *second : m_form->txtSecond)
        connect(second, &QLineEdit::textEdited, this, &ExercisePane::Edited);
    // The overview follows the shown question as it is typed.
    connect(m_form->lblNotes, &QuestionNotesLabel::NotesChanged, this, [this] {
        if (const auto entry = shownEntry())
            Q_EMIT EntryChanged(*entry);
    });
    connect(m_form->txtQuestion, &QPlainTextEdit::textChanged, this, [this] {
        if (const auto entry = shownEntry())
            Q_EMIT EntryChanged(*entry);
    });
    m_form->fraQuestion->setTitle(m_caption);
    m_sliderTag = m_form->sliResponse->value();
    // Controls made inside a shown page stay hidden until told otherwise.
    if (isVisible()) {
        m_form->fraQuestion->show();
        m_form->fraResponse->show();
    }
    fitWindow();
    connect(m_form->lblNotes, &QuestionNotesLabel::NotesChanged, this, &ucQuestions::fitWindow);
    return *m_form;
}

void ucQuestions::setVisible(bool visible)
{
    if (visible)
        form();
    ExercisePane::setVisible(visible);
}

void ucQuestions::setCaption(const QString &caption)
{
    m_caption = caption;
    if (m_form)
        m_form->fraQuestion->setTitle(caption);
}

void ucQuestions::openRows()
{
    withErrorTag(u" ucQuestions.getQuestions.", [&] {
        // The picture's description and the kind need their columns before a
        // row is written.
        model().AddMissingColumns();
        RecordEditor::openRows();
    });
}

void ucQuestions::Read(bool isNewDB)
{
    withErrorTag(u" ucQuestions.Read.", [&] {
        openIfNeeded(isNewDB);
        if (Count() == 0) {
            SetEnabled(false);
            return;
        }
        SetEnabled(true);
        const Question question = QuestionRows::Read(model(), currentKey()).value_or(Question());
        // Before the fields change: the overview's line of this question
        // follows them, not the line of the one shown before.
        m_guid = question.guid;
        form().Show(question);
        form().SetReadOnly(!model().ReadOnlyReason().isEmpty());
        setCaption(PositionCaption(Position(), Count()));
        SetDataChanged(false);
        Q_EMIT PositionChanged();
    });
}

bool ucQuestions::writeShown()
{
    // A document with a kind this program does not know is only shown.
    if (!m_form || !model().ReadOnlyReason().isEmpty())
        return false;
    EditMarks marks = m_form->Marks();
    marks.responseCount = marks.responseCount || m_sliderTag != m_form->sliResponse->value();
    Question question = m_form->Fields();
    question.guid = currentKey();
    return QuestionRows::Update(model(), question, marks);
}

bool ucQuestions::DataChanged() const
{
    if (!m_form)
        return false;
    return m_form->AnyMarked() || m_sliderTag != m_form->sliResponse->value();
}

void ucQuestions::SetDataChanged(bool changed)
{
    if (!m_form)
        return;
    m_form->SetMarks(changed);
    m_sliderTag = changed ? -1 : m_form->sliResponse->value();
}

bool ucQuestions::Enabled() const
{
    return isEnabled();
}

void ucQuestions::SetEnabled(bool enabled)
{
    const bool was = isEnabled();
    setEnabled(enabled);
    if (enabled) {
        // The first question of an empty editor takes the keyboard; moving
        // between questions leaves it where it is (in the overview, say).
        if (isVisible() && !was)
            form().txtQuestion->setFocus();
        return;
    }
    if (m_form)
        m_form->Show(Question());
    setCaption(EmptyCaption());
    m_guid.clear();
    // Clearing is no edit: an empty editor has nothing to save.
    SetDataChanged(false);
    Q_EMIT PositionChanged();
}

void ucQuestions::beforeMove()
{
    EndUndoOffer();
    if (Enabled())
        Save(false);
}

void ucQuestions::showNoRow()
{
    SetEnabled(false);
}

void ucQuestions::beforeInsert()
{
    EndUndoOffer();
}

void ucQuestions::showInserted()
{
    SetEnabled(true);
    Read(false);
    if (isVisible())
        FocusFirstField();
}

ExercisePane::OverviewEntry ucQuestions::entryOf(const Question &question)
{
    OverviewEntry entry;
    entry.key = question.guid;
    entry.words = firstWords(question.question);
    // Multiple choice, the kind of every older document, goes without saying.
    if (const QuestionKind kind = QuestionKinds::Shown(question); kind != QuestionKind::MultipleChoice)
        entry.kind = QuestionKinds::Name(kind);
    const QuestionNotes::Notes notes = QuestionNotes::Of(question);
    if (!notes.isEmpty()) {
        entry.mark = OverviewEntry::Mark::Warning;
        entry.reason = QuestionNotes::EditorText(notes).replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    return entry;
}

std::optional<ExercisePane::OverviewEntry> ucQuestions::shownEntry() const
{
    if (!m_form || !Enabled() || m_guid.isEmpty())
        return std::nullopt;
    Question shown = m_form->Fields();
    shown.guid = m_guid;
    return entryOf(shown);
}

QList<ExercisePane::OverviewEntry> ucQuestions::OverviewEntries()
{
    QList<OverviewEntry> entries;
    withErrorTag(u" ucQuestions.OverviewEntries.", [&] {
        if (!isOpen())
            return;
        const std::optional<OverviewEntry> shown = shownEntry();
        for (const Question &question : QuestionRows::ReadAll(model()))
            entries.append(shown && shown->key == question.guid ? *shown : entryOf(question));
    });
    return entries;
}

QString ucQuestions::itemName() const
{
    return QStringLiteral("Frage");
}

void ucQuestions::FocusFirstField()
{
    if (isEnabled())
        form().txtQuestion->setFocus(Qt::OtherFocusReason);
}

void ucQuestions::SetDocumentFolder(const QString &folder)
{
    m_documentFolder = folder;
    showThumbnail();
}

void ucQuestions::SetDocumentPath(const QString &path)
{
    SetDocumentFolder(path.isEmpty() ? QString() : QFileInfo(path).absolutePath());
}

QString ucQuestions::Caption() const
{
    return m_caption;
}

void ucQuestions::ChooseImage()
{
    choosePicture(QString(), [this] { return form().txtImage; });
}

void ucQuestions::showThumbnail()
{
    if (!m_form)
        return;
    m_form->imgImage->ShowFile(PictureFile(m_form->txtImage->text(), m_documentFolder));
}

} // namespace lumo
