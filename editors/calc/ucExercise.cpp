#include "editors/calc/ucExercise.h"

#include "editors/calc/ExerciseEdit.h"
#include "editors/calc/ExerciseForm.h"
#include "gui/FirstPaint.h"
#include "editors/calc/FunctionList.h"
#include "platform/Guid.h"
#include "platform/LumoError.h"
#include "gui/ProgramContext.h"
#include "gui/StoredField.h"
#include "editors/calc/VariantMarks.h"
#include "editors/calc/VariantStatus.h"
#include "calc/CheckWorker.h"
#include "calc/ExerciseScript.h"
#include "document/VariantRows.h"
#include "document/cModel.h"
#include "calc/ScriptCheck.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTextDocument>
#include <QToolButton>

namespace lumo {

ucExercise::ucExercise(ProgramContext &context, QWidget *parent)
    : RecordEditor(context, RowStore::Table::Exercise, QStringLiteral("ucExercise"), parent)
{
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
    // The overview's words follow the typing in either editor (the code's
    // words stand for an empty text), its mark the status line.
    for (ExerciseEdit *edit : {m_form->txtText, m_form->txtCode})
        connect(edit, &ExerciseEdit::Edited, this, &ucExercise::typed);
    connect(m_status, &VariantStatus::Checked, this, [this] {
        if (!m_status->LastResult() || m_guid.isEmpty())
            return;
        Marks().SetResult(m_guid, m_form->txtText->StoredText(), m_form->txtCode->StoredText(), *m_status->LastResult());
    });

    m_form->txtText->SetWrap(m_lineBreak);
    m_form->txtCode->SetWrap(false);
    if (m_initialised)
        m_form->functions->List()->setCurrentRow(0);
    m_form->fraQuestion->setTitle(m_caption);
    if (Position() > 0)
        showRowInForm();
    else
        fingerprint();
    // Controls made inside a shown pane stay hidden until told otherwise.
    if (isVisible())
        m_form->picSP->show();
    fitWindow();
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

ucExercise::~ucExercise() = default;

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
        return ScriptCheck::FrameworkScript(context().archive);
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

void ucExercise::openRows()
{
    m_unstored.reset();
    RecordEditor::openRows();
}

void ucExercise::Read(bool isNewDB)
{
    withErrorTag(u" ucExercise.Read.", [&] {
        openIfNeeded(isNewDB);
        // A document always has a variant to edit; one without any (made
        // elsewhere) gets an empty one, which reaches the store when the
        // author writes into it.
        if (Count() == 0) {
            Variant empty;
            empty.guid = NewGuid();
            empty.numberText = QStringLiteral("0");
            m_unstored = empty;
            appendUnstoredKey(empty.guid);
        }
        showRow();
    });
}

void ucExercise::showRow()
{
    const QString key = currentKey();
    if (m_unstored && m_unstored->guid == key)
        m_shown = *m_unstored;
    else
        m_shown = VariantRows::Read(model(), key).value_or(Variant());
    m_guid = m_shown.guid;
    SetLineBreak(m_shown.lineBreak);
    m_readLineBreak = m_lineBreak;
    m_caption = QStringLiteral("&Aufgabenvariante %1 von %2").arg(Position()).arg(Count());
    if (m_form)
        showRowInForm();
    Q_EMIT PositionChanged();
}

void ucExercise::showRowInForm()
{
    m_form->txtText->Load(m_shown.text);
    m_form->txtCode->Load(m_shown.code);
    StoredField::Show(m_form->txtImage, m_shown.image, cModel::MaxLengthMetadata);
    m_form->fraQuestion->setTitle(m_caption);
    SetDataChanged(false);
    m_form->txtCode->MarkLine(-1);
    m_status->Schedule();
}

bool ucExercise::writeShown()
{
    form();
    // Only what was edited: an untouched column keeps its stored form (a
    // picture path longer than the field takes, a flag of 5, a text the
    // editor would write back in another form).
    Variant shown = m_shown;
    shown.text = m_form->txtText->StoredText();
    shown.code = m_form->txtCode->StoredText();
    shown.image = m_form->txtImage->text();
    shown.lineBreak = m_lineBreak;
    VariantEdits edits;
    edits.image = m_form->txtImage->isModified();
    edits.text = !m_textPrint || *m_textPrint != shown.text;
    edits.code = !m_codePrint || *m_codePrint != shown.code;
    edits.lineBreak = m_lineBreak != m_readLineBreak;
    const bool inserted = m_unstored && m_unstored->guid == shown.guid;
    if (inserted)
        storeUnstored();
    const bool changed = VariantRows::Update(model(), shown, edits);
    m_shown = shown;
    return changed || inserted;
}

void ucExercise::storeUnstored()
{
    if (!m_unstored)
        return;
    store().InsertNew(m_unstored->guid, 0);
    m_unstored.reset();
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

void ucExercise::clearEditors()
{
    form();
    m_form->txtText->Load(QString());
    m_form->txtCode->Load(QString());
    m_form->txtImage->clear();
}

void ucExercise::beforeInsert()
{
    // The variant left is in the store; its line no longer follows the
    // editors, which are emptied for the new one.
    m_guid.clear();
    storeUnstored();
    clearEditors();
    SetDataChanged(false);
}

void ucExercise::showInserted()
{
    Read(false);
    // A new variant starts with its text, not where the caret was.
    if (m_form)
        m_form->txtText->setFocus(Qt::OtherFocusReason);
}

void ucExercise::emptyShownRow()
{
    const bool hadImage = !form().txtImage->text().isEmpty();
    clearEditors();
    m_form->txtImage->setModified(hadImage);
    Save(false);
    m_status->Schedule();
    if (const auto entry = shownEntry())
        Q_EMIT EntryChanged(*entry);
}

VariantMarks &ucExercise::Marks()
{
    if (!m_marks) {
        m_marks = new VariantMarks([this] { return frameworkScript(); }, this);
        connect(m_marks, &VariantMarks::Marked, this, [this](const QString &key) {
            if (key == m_guid) {
                if (const auto entry = shownEntry())
                    Q_EMIT EntryChanged(*entry);
                return;
            }
            if (const auto variant = VariantRows::Read(model(), key))
                Q_EMIT EntryChanged(entryOf(key, variant->text, variant->code));
        });
    }
    return *m_marks;
}

ExercisePane::OverviewEntry ucExercise::entryOf(const QString &key, const QString &text, const QString &code, bool run)
{
    OverviewEntry entry;
    entry.key = key;
    entry.words = firstWords(text.isEmpty() ? code : text);
    const VariantMarks::Verdict verdict = Marks().Of(key, text, code, run);
    entry.mark = verdict.mark;
    entry.reason = verdict.reason;
    return entry;
}

std::optional<ExercisePane::OverviewEntry> ucExercise::shownEntry()
{
    if (m_guid.isEmpty())
        return std::nullopt;
    if (!m_form)
        return entryOf(m_guid, m_shown.text, m_shown.code, true);
    return entryOf(m_guid, m_form->txtText->StoredText(), m_form->txtCode->StoredText(), false);
}

void ucExercise::typed()
{
    if (m_guid.isEmpty() || !m_form)
        return;
    // Only the beginning of a long text, and the mark as last known: a
    // keystroke costs the overview no copy of the text and no compile.
    OverviewEntry entry;
    entry.key = m_guid;
    const ExerciseEdit *source = m_form->txtText->document()->isEmpty() ? m_form->txtCode : m_form->txtText;
    entry.words = firstWords(source->Beginning(OverviewWordsLength));
    const VariantMarks::Verdict verdict = Marks().Last(m_guid);
    entry.mark = verdict.mark;
    entry.reason = verdict.reason;
    Q_EMIT EntryChanged(entry);
}

QList<ExercisePane::OverviewEntry> ucExercise::OverviewEntries()
{
    QList<OverviewEntry> entries;
    withErrorTag(u" ucExercise.OverviewEntries.", [&] {
        if (!isOpen())
            return;
        for (const Variant &variant : VariantRows::ReadAll(model())) {
            if (variant.guid == m_guid) {
                if (const auto shown = shownEntry()) {
                    entries.append(*shown);
                    continue;
                }
            }
            entries.append(entryOf(variant.guid, variant.text, variant.code));
        }
        // The empty variant of a document without any is shown before it is
        // stored.
        if (m_unstored)
            entries.append(entryOf(m_unstored->guid, QString(), QString()));
    });
    return entries;
}

QString ucExercise::itemName() const
{
    return QStringLiteral("Variante");
}

void ucExercise::FocusFirstField()
{
    form().txtText->setFocus(Qt::OtherFocusReason);
}

QWidget *ucExercise::EditorInSight()
{
    return form().txtCode;
}

QString ucExercise::ToHtml(bool PreviewMode) const
{
    return ExerciseScript::ToHtml(model(), PreviewMode, m_guid);
}

QStringList ucExercise::ToImageList() const
{
    return ExerciseScript::ToImageList(model());
}

void ucExercise::ShowRow(const QString &guid)
{
    withErrorTag(u" ucExercise.ShowRow.", [&] {
        if (!isOpen() || Count() == 0 || guid == m_guid)
            return;
        Save(false);
        // An unknown GUID leaves the shown variant.
        moveToKey(guid);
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

QString ucExercise::Caption() const
{
    QString caption = m_caption;
    caption.remove(QLatin1Char('&'));
    return caption;
}

void ucExercise::ChooseImage()
{
    choosePicture(m_documentFolder, [this] { return form().txtImage; });
}

void ucExercise::InsertFunction(const QString &syntax)
{
    form().txtCode->InsertAtCaret(syntax);
    m_form->txtCode->setFocus();
}

} // namespace lumo
