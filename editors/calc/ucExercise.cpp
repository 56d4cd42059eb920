#include "editors/calc/ucExercise.h"

#include "editors/calc/ExerciseEdit.h"
#include "editors/calc/ExerciseForm.h"
#include "gui/FirstPaint.h"
#include "editors/calc/FunctionList.h"
#include "platform/Guid.h"
#include "platform/LumoError.h"
#include "gui/ProgramContext.h"
#include "gui/StoredField.h"
#include "platform/UserDialogs.h"
#include "editors/calc/VariantStatus.h"
#include "calc/CheckWorker.h"
#include "calc/ExerciseScript.h"
#include "document/cModel.h"
#include "calc/ScriptCheck.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QToolButton>

namespace lumo {

namespace {

const QString Columns[] = {QStringLiteral("exerciseImage"), QStringLiteral("exerciseText"),
                           QStringLiteral("exerciseCode"), QStringLiteral("exerciseLB")};

} // namespace

ucExercise::ucExercise(ProgramContext &context, QWidget *parent)
    : ExercisePane(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("ucExercise"));
}

ExerciseForm &ucExercise::form()
{
    if (m_form)
        return *m_form;
    m_status = new VariantStatus(worker(), [this] {
        return VariantStatus::Variant{m_form->txtText->StoredText(), m_form->txtCode->StoredText()};
    });
    m_form = std::make_unique<ExerciseForm>(this, m_status);

    connect(m_form->imgImage, &QToolButton::clicked, this, &ucExercise::ChooseImage);
    connect(m_form->functions, &FunctionList::InsertRequested, this, &ucExercise::InsertFunction);
    connect(m_form->txtText, &ExerciseEdit::Edited, m_status, &VariantStatus::Schedule);
    connect(m_form->txtCode, &ExerciseEdit::Edited, m_status, &VariantStatus::Schedule);
    connect(m_status, &VariantStatus::LineMarked, m_form->txtCode, &ExerciseEdit::MarkLine);
    connect(m_form->txtText, &ExerciseEdit::Edited, this, &ExercisePane::Edited);
    connect(m_form->txtCode, &ExerciseEdit::Edited, this, &ExercisePane::Edited);
    connect(m_form->txtImage, &QLineEdit::textEdited, this, &ExercisePane::Edited);

    m_form->txtText->SetWrap(m_lineBreak);
    m_form->txtCode->SetWrap(false);
    if (m_initialised)
        m_form->functions->List()->setCurrentRow(0);
    m_form->fraQuestion->setTitle(m_caption);
    if (m_rs && m_rs->RecordCount() > 0 && !m_rs->BOF() && !m_rs->EOF_())
        showRowInForm();
    else
        fingerprint();
    // Controls made inside a shown pane stay hidden until told otherwise.
    if (isVisible())
        m_form->picSP->show();
    // The window was sized before the form existed; it must still fit.
    if (QWidget *top = window(); top != this) {
        const QSize needed = top->minimumSizeHint();
        if (needed.width() > top->minimumWidth() || needed.height() > top->minimumHeight())
            top->setMinimumSize(top->minimumSize().expandedTo(needed));
    }
    return *m_form;
}

VariantStatus &ucExercise::Status() const
{
    const_cast<ucExercise *>(this)->form();
    return *m_status;
}

void ucExercise::setVisible(bool visible)
{
    if (visible)
        form();
    ExercisePane::setVisible(visible);
}

ucExercise::~ucExercise()
{
    if (m_rs)
        m_rs->SetEvents({});
}

CheckWorker &ucExercise::worker()
{
    if (!m_worker)
        m_worker = std::make_unique<CheckWorker>(frameworkScript());
    return *m_worker;
}

QString ucExercise::frameworkScript() const
{
    // Without an archive (a damaged installation) the status line still
    // reports what the compiler finds.
    try {
        return ScriptCheck::FrameworkScript(m_context.archive);
    } catch (...) {
        return {};
    }
}

void ucExercise::Initialisieren()
{
    m_initialised = true;
    // The worker's start costs the first paint nothing; by the time the
    // author opens the exercise page it is ready.
    if (!FirstPaint::ExitRequested())
        FirstPaint::AfterFirstPaint(window(), [this] { worker().Start(); });
    if (m_form) {
        m_form->txtText->SetWrap(false);
        m_form->txtCode->SetWrap(false);
        m_form->functions->List()->setCurrentRow(0);
    }
    SetDataChanged(false);
}

void ucExercise::openVariants()
{
    if (m_rs)
        m_rs->SetEvents({});
    m_rs.reset();
    m_rs = m_context.model->GetRecordset(QStringLiteral("SELECT * FROM exercise ORDER BY exerciseId"), false);
    rc5::cRecordset::Events events;
    events.Move = [this](int row) {
        if (!m_changingRows)
            onMove(row);
    };
    m_rs->SetEvents(std::move(events));
}

void ucExercise::Read(bool isNewDB)
{
    withErrorTag(u" ucExercise.Read.", [&] {
        if (isNewDB)
            ForgetDeleted();
        if (!m_rs || isNewDB)
            openVariants();
        QScopedValueRollback quiet(m_changingRows, true);
        // A document always has a variant to edit; one without any (made
        // elsewhere) gets an empty one, which reaches the store when the
        // author writes into it.
        if (m_rs->RecordCount() == 0) {
            m_rs->AddNew();
            m_rs->SetValue(QStringLiteral("exerciseGUID"), NewGuid());
            m_rs->SetValue(QStringLiteral("exerciseId"), 0);
        }
        if (m_rs->BOF() || m_rs->EOF_())
            m_rs->MoveFirst();
        showRow();
    });
}

void ucExercise::showRow()
{
    m_guid = m_rs->Value(QStringLiteral("exerciseGUID")).toString();
    const QVariant lineBreak = m_rs->Value(QStringLiteral("exerciseLB"));
    SetLineBreak(!lineBreak.isNull() && lineBreak.toLongLong() != 0);
    m_readLineBreak = m_lineBreak;
    m_caption = QStringLiteral("&Aufgabenvariante %1 von %2").arg(m_rs->AbsolutePosition()).arg(m_rs->RecordCount());
    if (m_form)
        showRowInForm();
    Q_EMIT PositionChanged();
}

void ucExercise::showRowInForm()
{
    m_form->txtText->Load(m_rs->Value(QStringLiteral("exerciseText")).toString());
    m_form->txtCode->Load(m_rs->Value(QStringLiteral("exerciseCode")).toString());
    StoredField::Show(m_form->txtImage, m_rs->Value(QStringLiteral("exerciseImage")).toString(),
                      cModel::MaxLengthMetadata);
    m_form->fraQuestion->setTitle(m_caption);
    SetDataChanged(false);
    m_form->txtCode->MarkLine(-1);
    m_status->Schedule();
}

void ucExercise::Save(bool force)
{
    withErrorTag(u" ucExercise.Save.", [&] {
        if (!DataChanged() && !force)
            return;
        if (!m_rs || m_rs->RecordCount() == 0 || m_rs->BOF() || m_rs->EOF_())
            return;
        form();
        // Only what was edited: an untouched column keeps its stored form
        // (a picture path longer than the field takes, a flag of 5, a text
        // the editor would write back in another form).
        const QString text = m_form->txtText->StoredText();
        const QString code = m_form->txtCode->StoredText();
        if (m_form->txtImage->isModified())
            m_rs->SetValue(Columns[0], m_form->txtImage->text());
        if (!m_textPrint || *m_textPrint != text)
            m_rs->SetValue(Columns[1], text);
        if (!m_codePrint || *m_codePrint != code)
            m_rs->SetValue(Columns[2], code);
        if (m_lineBreak != m_readLineBreak)
            m_rs->SetValue(Columns[3], m_lineBreak ? 1 : 0);
        if (m_rs->HasPendingChanges())
            m_context.document.MarkModified();
        m_rs->UpdateBatch();
        m_readLineBreak = m_lineBreak;
        SetDataChanged(false);
    });
}

bool ucExercise::DataChanged() const
{
    if (!m_form)
        return m_lineBreak != m_readLineBreak;
    return m_form->txtImage->isModified() || m_lineBreak != m_readLineBreak || !m_textPrint
        || !m_codePrint || *m_textPrint != m_form->txtText->StoredText()
        || *m_codePrint != m_form->txtCode->StoredText();
}

void ucExercise::SetDataChanged(bool changed)
{
    if (!m_form && !changed) {
        m_readLineBreak = m_lineBreak;
        return;
    }
    form().txtImage->setModified(changed);
    if (changed) {
        m_textPrint.reset();
        m_codePrint.reset();
    } else {
        fingerprint();
        m_readLineBreak = m_lineBreak;
    }
}

void ucExercise::fingerprint()
{
    if (!m_form)
        return;
    // The stored text, not the plain one: that shows a no-break space as a
    // blank, and swapping one for the other is an edit.
    m_textPrint = m_form->txtText->StoredText();
    m_codePrint = m_form->txtCode->StoredText();
}

void ucExercise::MoveFirst()
{
    withErrorTag(u" ucExercise.MoveFirst.", [&] {
        Save(false);
        if (m_rs)
            m_rs->MoveFirst();
    });
}

void ucExercise::MovePrevious()
{
    withErrorTag(u" ucExercise.MovePrevious.", [&] {
        Save(false);
        if (m_rs)
            m_rs->MovePrevious();
    });
}

void ucExercise::MoveNext()
{
    withErrorTag(u" ucExercise.MoveNext.", [&] {
        Save(false);
        if (m_rs)
            m_rs->MoveNext();
    });
}

void ucExercise::MoveLast()
{
    withErrorTag(u" ucExercise.MoveLast.", [&] {
        Save(false);
        if (m_rs)
            m_rs->MoveLast();
    });
}

void ucExercise::onMove(int newRowIdxZeroBased)
{
    withErrorTag(u" ucExercise.rsBody_Move.", [&] {
        if (m_rs->RecordCount() == 0)
            return;
        if (newRowIdxZeroBased == -1)
            m_rs->MoveFirst();
        else if (newRowIdxZeroBased == -2)
            m_rs->MoveLast();
        else
            Read(false);
    });
}

void ucExercise::clearEditors()
{
    form();
    m_form->txtText->Load(QString());
    m_form->txtCode->Load(QString());
    m_form->txtImage->clear();
}

void ucExercise::AddNew()
{
    withErrorTag(u" ucExercise.AddNew.", [&] {
        if (!m_rs)
            openVariants();
        if (m_rs->RecordCount() > 0) {
            MoveLast();
            m_lastNumber = m_rs->Value(QStringLiteral("exerciseId")).toInt();
        }
        {
            QScopedValueRollback quiet(m_changingRows, true);
            m_rs->AddNew();
            clearEditors();
            SetDataChanged(false);
            m_rs->SetValue(QStringLiteral("exerciseGUID"), NewGuid());
            m_rs->SetValue(QStringLiteral("exerciseId"), m_lastNumber + 1);
            // In the store at once, so that a preview of the new variant
            // finds it and closing asks to save the document.
            m_rs->UpdateBatch();
            m_context.document.MarkModified();
        }
        Read(false);
        // A new variant starts with its text, not where the caret was.
        if (m_form)
            m_form->txtText->setFocus(Qt::OtherFocusReason);
    });
}

void ucExercise::Delete()
{
    withErrorTag(u" ucExercise.Delete.", [&] {
        if (!m_rs || m_rs->RecordCount() == 0 || m_rs->BOF() || m_rs->EOF_())
            return;
        // What the author typed last goes with the variant, and comes back
        // with it.
        Save(false);
        DeletedRow deleted{RowSnapshot::Take(*m_rs), m_rs->AbsolutePosition(), m_context.document.IsModified()};
        if (m_rs->RecordCount() >= 2) {
            // The recordset moves to the neighbour and reports it.
            m_rs->Delete();
            m_rs->UpdateBatch();
            m_context.document.MarkModified();
        } else {
            const bool hadImage = !form().txtImage->text().isEmpty();
            clearEditors();
            m_form->txtImage->setModified(hadImage);
            Save(false);
            m_status->Schedule();
        }
        rememberDeleted(std::move(deleted));
    });
}

QString ucExercise::ToHtml(bool PreviewMode) const
{
    return ExerciseScript::ToHtml(*m_context.model, PreviewMode, m_guid);
}

QStringList ucExercise::ToImageList() const
{
    return ExerciseScript::ToImageList(*m_context.model);
}

QString ucExercise::CurrentGuid() const
{
    return m_guid;
}

void ucExercise::ShowRow(const QString &guid)
{
    withErrorTag(u" ucExercise.ShowRow.", [&] {
        if (!m_rs || m_rs->RecordCount() == 0 || guid == m_guid)
            return;
        Save(false);
        {
            QScopedValueRollback quiet(m_changingRows, true);
            const int shown = Position();
            int position = 1;
            for (; position <= m_rs->RecordCount(); ++position) {
                m_rs->SetAbsolutePosition(position);
                if (m_rs->Value(QStringLiteral("exerciseGUID")).toString() == guid)
                    break;
            }
            if (position > m_rs->RecordCount() && shown > 0)
                m_rs->SetAbsolutePosition(shown);
        }
        Read(false);
    });
}

bool ucExercise::LineBreak() const
{
    return m_lineBreak;
}

void ucExercise::SetLineBreak(bool lineBreak)
{
    if (lineBreak == m_lineBreak)
        return;
    m_lineBreak = lineBreak;
    if (m_form)
        m_form->txtText->SetWrap(lineBreak);
    Q_EMIT LineBreakChanged(lineBreak);
}

void ucExercise::SetDocumentPath(const QString &path)
{
    m_documentFolder = path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

int ucExercise::Position() const
{
    if (!m_rs || m_rs->RecordCount() == 0 || m_rs->BOF() || m_rs->EOF_())
        return 0;
    return m_rs->AbsolutePosition();
}

int ucExercise::Count() const
{
    return m_rs ? m_rs->RecordCount() : 0;
}

QString ucExercise::Caption() const
{
    QString caption = m_caption;
    caption.remove(QLatin1Char('&'));
    return caption;
}

void ucExercise::ChooseImage()
{
    try {
        UserDialogs::FileRequest request;
        request.types.append({QStringLiteral("*.JPG; *.GIF; *.PNG; *.SVG"), QStringLiteral("Bilder")});
        request.filterIndex = 1;
        request.title = QStringLiteral("Bild einfügen");
        request.initialDir = m_documentFolder;
        const QString path = UserDialogs::instance().openFile(request).trimmed();
        if (path.isEmpty())
            return;
        form().txtImage->setText(path);
        m_form->txtImage->setModified(true);
        Q_EMIT Edited();
    } catch (...) {
        ShowErrorBox(LumoError::fromCurrent(), QStringLiteral(" ucExercise.imgImage_Click."));
    }
}

void ucExercise::InsertFunction(const QString &syntax)
{
    form().txtCode->InsertAtCaret(syntax);
    m_form->txtCode->setFocus();
}

} // namespace lumo
