#include "editors/quiz/ucQuestions.h"

#include "platform/Guid.h"
#include "platform/LumoError.h"
#include "editors/quiz/PictureThumbnail.h"
#include "gui/ProgramContext.h"
#include "quiz/QuestionRecord.h"
#include "editors/quiz/QuestionNotesLabel.h"
#include "editors/quiz/QuestionsForm.h"
#include "document/StoredValue.h"
#include "platform/UserDialogs.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QScopedValueRollback>
#include <QSlider>
#include <QToolButton>

namespace lumo {

using namespace QuestionRecord;

// The window starts on the head page: its first paint does not wait for the
// forty controls of this one.
ucQuestions::ucQuestions(ProgramContext &context, QWidget *parent)
    : ExercisePane(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("ucQuestions"));
    // Until a document is read there is no question to edit.
    SetEnabled(false);
}

ucQuestions::~ucQuestions()
{
    if (m_body)
        m_body->SetEvents({});
}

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
    m_form->fraQuestion->setTitle(m_caption);
    m_sliderTag = m_form->sliResponse->value();
    // Controls made inside a shown page stay hidden until told otherwise.
    if (isVisible()) {
        m_form->fraQuestion->show();
        m_form->fraResponse->show();
    }
    // The window was sized before the form existed; it must still fit.
    fitWindow();
    connect(m_form->lblNotes, &QuestionNotesLabel::NotesChanged, this, &ucQuestions::fitWindow);
    return *m_form;
}

void ucQuestions::fitWindow()
{
    if (QWidget *top = window(); top != this) {
        const QSize needed = top->minimumSizeHint();
        if (needed.width() > top->minimumWidth() || needed.height() > top->minimumHeight())
            top->setMinimumSize(top->minimumSize().expandedTo(needed));
    }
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

void ucQuestions::openQuestions()
{
    withErrorTag(u" ucQuestions.getQuestions.", [&] {
        if (m_body)
            m_body->SetEvents({});
        m_body.reset();
        // The picture's description needs its column before a row is written.
        m_context.model->AddMissingImageAltColumn();
        m_body = m_context.model->GetRecordset(QStringLiteral("SELECT * FROM body ORDER BY bodyId"), false);
        rc5::cRecordset::Events events;
        events.Move = [this](int row) {
            if (!m_changingRows)
                onMove(row);
        };
        m_body->SetEvents(std::move(events));
    });
}

void ucQuestions::Read(bool isNewDB)
{
    withErrorTag(u" ucQuestions.Read.", [&] {
        if (isNewDB)
            ForgetDeleted();
        if (!m_body || isNewDB)
            openQuestions();
        if (m_body->RecordCount() == 0) {
            SetEnabled(false);
            return;
        }
        if (m_body->BOF() || m_body->EOF_()) {
            QScopedValueRollback quiet(m_changingRows, true);
            m_body->MoveFirst();
        }
        SetEnabled(true);
        const Question question = ReadQuestion(*m_body);
        form().Show(question);
        setCaption(PositionCaption(m_body->AbsolutePosition(), m_body->RecordCount()));
        m_guid = question.guid;
        SetDataChanged(false);
        Q_EMIT PositionChanged();
    });
}

void ucQuestions::Save(bool force)
{
    withErrorTag(u" ucQuestions.Save.", [&] {
        if (!DataChanged() && !force)
            return;
        // The empty editor has no row to write into.
        if (!m_form || !m_body || m_body->RecordCount() == 0 || m_body->BOF() || m_body->EOF_())
            return;
        EditMarks marks = m_form->Marks();
        marks.responseCount = m_sliderTag != m_form->sliResponse->value();
        WriteQuestion(*m_body, m_form->Fields(), marks);
        if (m_body->HasPendingChanges())
            m_context.document.MarkModified();
        m_body->UpdateBatch();
        SetDataChanged(false);
    });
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
    setEnabled(enabled);
    if (enabled) {
        if (isVisible())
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

void ucQuestions::MoveFirst()
{
    withErrorTag(u" ucQuestions.MoveFirst.", [&] {
        ForgetDeleted();
        if (Enabled())
            Save(false);
        if (m_body)
            m_body->MoveFirst();
    });
}

void ucQuestions::MovePrevious()
{
    withErrorTag(u" ucQuestions.MovePrevious.", [&] {
        ForgetDeleted();
        if (Enabled())
            Save(false);
        if (m_body)
            m_body->MovePrevious();
    });
}

void ucQuestions::MoveNext()
{
    withErrorTag(u" ucQuestions.MoveNext.", [&] {
        ForgetDeleted();
        if (Enabled())
            Save(false);
        if (m_body)
            m_body->MoveNext();
    });
}

void ucQuestions::MoveLast()
{
    withErrorTag(u" ucQuestions.MoveLast.", [&] {
        ForgetDeleted();
        if (Enabled())
            Save(false);
        if (m_body)
            m_body->MoveLast();
    });
}

void ucQuestions::onMove(int newRowIdxZeroBased)
{
    withErrorTag(u" ucQuestions.rsBody_Move.", [&] {
        // Without rows, moving to the first or last row would only report
        // "before the first" again, for ever.
        if (m_body->RecordCount() == 0) {
            SetEnabled(false);
            return;
        }
        if (newRowIdxZeroBased == -1)
            m_body->MoveFirst();
        else if (newRowIdxZeroBased == -2)
            m_body->MoveLast();
        else
            Read(false);
    });
}

void ucQuestions::AddNew()
{
    withErrorTag(u" ucQuestions.AddNew.", [&] {
        ForgetDeleted();
        if (!m_body)
            openQuestions();
        if (Enabled() && m_body->RecordCount() > 0) {
            MoveLast();
            m_lastBodyId = m_body->Value(QStringLiteral("bodyId")).toInt();
        }
        {
            QScopedValueRollback quiet(m_changingRows, true);
            m_body->AddNew();
        }
        afterAddNew();
    });
}

void ucQuestions::afterAddNew()
{
    withErrorTag(u" ucQuestions.rsBody_AddNew.", [&] {
        m_body->SetValue(QStringLiteral("bodyId"), m_lastBodyId + 1);
        m_body->SetValue(QStringLiteral("bodyGUID"), NewGuid());
        m_body->UpdateBatch();
        // The new row is in the store now; the file does not have it yet.
        m_context.document.MarkModified();
        if (m_body->RecordCount() > 0)
            SetEnabled(true);
        Read(false);
    });
}

void ucQuestions::Delete()
{
    withErrorTag(u" ucQuestions.Delete.", [&] {
        if (!m_body || m_body->RecordCount() < 1 || m_body->BOF() || m_body->EOF_())
            return;
        // What the author typed last goes with the question, and comes back
        // with it.
        Save(false);
        DeletedRow deleted{RowSnapshot::Take(*m_body), m_body->AbsolutePosition(), m_context.document.IsModified()};
        {
            QScopedValueRollback quiet(m_changingRows, true);
            m_body->Delete();
        }
        afterDelete();
        const int position = deleted.position;
        m_deleted = std::move(deleted);
        Q_EMIT DeletedNoteChanged(QStringLiteral("Frage %1 gelöscht.").arg(position));
    });
}

bool ucQuestions::CanRestoreDeleted() const
{
    return m_deleted.has_value();
}

void ucQuestions::RestoreDeleted()
{
    withErrorTag(u" ucQuestions.RestoreDeleted.", [&] {
        if (!m_deleted)
            return;
        const DeletedRow deleted = std::move(*m_deleted);
        m_deleted.reset();
        Q_EMIT DeletedNoteChanged(QString());
        const QString guid = StoredValue::Text(deleted.row.Value(QStringLiteral("bodyGUID")));
        deleted.row.Restore(*m_context.model, QStringLiteral("body"), QStringLiteral("bodyGUID"));
        openQuestions();
        {
            QScopedValueRollback quiet(m_changingRows, true);
            RowSnapshot::MoveTo(*m_body, QStringLiteral("bodyGUID"), guid);
        }
        Read(false);
        m_context.document.SetModified(deleted.documentModified);
    });
}

void ucQuestions::ForgetDeleted()
{
    if (!m_deleted)
        return;
    m_deleted.reset();
    Q_EMIT DeletedNoteChanged(QString());
}

void ucQuestions::FocusFirstField()
{
    if (isEnabled())
        form().txtQuestion->setFocus(Qt::OtherFocusReason);
}

void ucQuestions::afterDelete()
{
    withErrorTag(u" ucQuestions.rsBody_Delete.", [&] {
        // The deletion goes into the store at once, so that a page made now
        // leaves the question out and closing asks to save the document.
        m_body->UpdateBatch();
        m_context.document.MarkModified();
        if (m_body->RecordCount() < 1)
            SetEnabled(false);
        else
            Read(false);
    });
}

QString ucQuestions::CurrentGuid() const
{
    return m_guid;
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

int ucQuestions::Position() const
{
    if (!m_body || m_body->RecordCount() == 0 || m_body->BOF() || m_body->EOF_())
        return 0;
    return m_body->AbsolutePosition();
}

int ucQuestions::Count() const
{
    return m_body ? m_body->RecordCount() : 0;
}

QString ucQuestions::Caption() const
{
    return m_caption;
}

void ucQuestions::ChooseImage()
{
    try {
        UserDialogs::FileRequest request;
        request.types.append({QStringLiteral("*.JPG; *.GIF; *.PNG; *.SVG"), QStringLiteral("Bilder")});
        request.filterIndex = 1;
        request.title = QStringLiteral("Bild einfügen");
        const QString path = UserDialogs::instance().openFile(request).trimmed();
        if (path.isEmpty())
            return;
        form().txtImage->setText(path);
        m_form->txtImage->setModified(true);
        Q_EMIT Edited();
    } catch (...) {
        ShowErrorBox(LumoError::fromCurrent(), QStringLiteral(" ucQuestions.imgImage_Click."));
    }
}

void ucQuestions::showThumbnail()
{
    if (!m_form)
        return;
    m_form->imgImage->ShowFile(PictureFile(m_form->txtImage->text(), m_documentFolder));
}

} // namespace lumo
