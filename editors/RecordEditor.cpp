/*
 * Implements the shared record editor as a list of row keys in the store's order plus a cursor
 * index into it; moves save the shown row through beforeMove and then Read the row at the clamped
 * index. Structural steps (Duplicate, MoveUp/Down/To, RecordStep) first save the shown row, then
 * record a history snapshot around the change, reread the keys and mark the document modified.
 * Delete adjusts the key list by hand instead of rereading it. UndoStep restores the last
 * snapshot, reopens the rows and returns to the row the history names. Every public procedure runs
 * inside withErrorTag with a tag built from the editor's name.
 */
#include "editors/RecordEditor.h"

#include "document/Document.h"
#include "document/cModel.h"
#include "gui/ProgramContext.h"
#include "platform/Guid.h"
#include "platform/LumoError.h"
#include "platform/TextHelpers.h"
#include "platform/UserDialogs.h"

#include <QLineEdit>

#include <algorithm>
#include <climits>

namespace lumo {

RecordEditor::RecordEditor(ProgramContext &context, RowStore::Table table, QString name, QWidget *parent)
    : ExercisePane(parent)
    , m_context(context)
    , m_table(table)
    , m_name(std::move(name))
{
    setObjectName(m_name);
    // A step undone after later edits or a save no longer brings back the
    // document as its file has it.
    connect(this, &ExercisePane::Edited, this, [this] { m_history.DocumentChanged(); });
    connect(&m_context.document, &Document::modifiedChanged, this, [this](bool modified) {
        // Only the switch to unmodified counts here; becoming modified already comes with the edit
        // or step itself.
        if (!modified)
            m_history.DocumentChanged();
    });
}

RowStore RecordEditor::store() const
{
    // A new RowStore over whatever model the context holds now, so a document replaced by New or
    // Open is picked up without rebinding.
    return RowStore(*m_context.model, m_table);
}

cModel &RecordEditor::model() const
{
    return *m_context.model;
}

QString RecordEditor::tag(QStringView procedure) const
{
    // For name "Editor" and procedure "Save" this gives " Editor.Save.".
    return QLatin1Char(' ') + m_name + QLatin1Char('.') + procedure.toString() + QLatin1Char('.');
}

void RecordEditor::markDocumentModified(bool modified)
{
    m_context.document.SetModified(modified);
}

bool RecordEditor::documentModified() const
{
    return m_context.document.IsModified();
}

void RecordEditor::openIfNeeded(bool isNewDB)
{
    // Snapshots belong to the previous document, so a new one drops the undo offer and the whole
    // history.
    if (isNewDB) {
        EndUndoOffer();
        m_history.Clear();
    }
    if (!m_open || isNewDB)
        openRows();
}

void RecordEditor::openRows()
{
    m_keys = store().Keys();
    // An empty table leaves the cursor at -1, which makes Position 0 and currentKey empty.
    m_cursor = m_keys.isEmpty() ? -1 : 0;
    m_open = true;
    Q_EMIT RowsChanged();
}

QString RecordEditor::currentKey() const
{
    return m_cursor >= 0 && m_cursor < m_keys.size() ? m_keys.at(m_cursor) : QString();
}

bool RecordEditor::moveToKey(const QString &key)
{
    const qsizetype at = m_keys.indexOf(key);
    if (at < 0)
        return false;
    m_cursor = int(at);
    return true;
}

void RecordEditor::appendUnstoredKey(const QString &key)
{
    // The key is not in the store, so the next openRows, which reads keys from the store, drops it
    // again.
    m_keys.append(key);
    m_cursor = int(m_keys.size()) - 1;
    Q_EMIT RowsChanged();
}

int RecordEditor::Position() const
{
    // The cursor is 0-based and Position 1-based: cursor 2 gives 3; -1 or a stale index gives 0.
    return m_cursor >= 0 && m_cursor < m_keys.size() ? m_cursor + 1 : 0;
}

int RecordEditor::Count() const
{
    return int(m_keys.size());
}

QString RecordEditor::CurrentGuid() const
{
    return m_guid;
}

void RecordEditor::Save(bool force)
{
    withErrorTag(tag(u"Save"), [&] {
        // force writes even when no field reports an edit.
        if (!DataChanged() && !force)
            return;
        // An editor without a row has nothing to write into.
        if (Position() == 0)
            return;
        // The document is marked only when writeShown reports a real change, but the edited flag
        // is cleared either way.
        if (writeShown())
            markDocumentModified();
        SetDataChanged(false);
    });
}

void RecordEditor::move(QStringView procedure, int target)
{
    withErrorTag(tag(procedure), [&] {
        // Runs even before the rows are open, so a shown row is saved first.
        beforeMove();
        if (!m_open)
            return;
        withErrorTag(tag(u"rsBody_Move"), [&] {
            if (m_keys.isEmpty()) {
                m_cursor = -1;
                showNoRow();
                return;
            }
            // A move past either end stays on the last or first row.
            m_cursor = std::clamp(target, 0, int(m_keys.size()) - 1);
            Read(false);
        });
    });
}

void RecordEditor::MoveFirst()
{
    move(u"MoveFirst", 0);
}

void RecordEditor::MovePrevious()
{
    // From cursor -1 the target is 0; from the first row the target -1 is clamped back to 0 in
    // move.
    move(u"MovePrevious", m_cursor < 0 ? 0 : m_cursor - 1);
}

void RecordEditor::MoveNext()
{
    move(u"MoveNext", m_cursor + 1);
}

void RecordEditor::MoveLast()
{
    // INT_MAX is clamped in move to the last index, e.g. 4 for 5 rows.
    move(u"MoveLast", INT_MAX);
}

void RecordEditor::AddNew()
{
    withErrorTag(tag(u"AddNew"), [&] {
        if (!m_open)
            openRows();
        // MoveLast saves the shown row and the last row's number seeds the new one: last number 7
        // gives the new row 8. Without that branch m_lastNumber keeps its earlier value, 0 at
        // first.
        if (addAfterLast() && Count() > 0) {
            MoveLast();
            m_lastNumber = store().Number(currentKey());
        }
        beforeInsert();
        const QString key = NewGuid();
        // In the store at once, so that a preview of the new row finds it
        // and closing asks to save the document.
        store().InsertNew(key, m_lastNumber + 1);
        m_keys.append(key);
        m_cursor = int(m_keys.size()) - 1;
        markDocumentModified();
        Q_EMIT RowsChanged();
        showInserted();
    });
}

void RecordEditor::Delete()
{
    withErrorTag(tag(u"Delete"), [&] {
        if (Position() == 0)
            return;
        // What the author typed last goes with the row, and comes back with
        // it.
        Save(false);
        const QString key = currentKey();
        const int position = Position();
        const bool wasModified = documentModified();
        // Where the table must keep a row and only one is left, the row is emptied instead of
        // removed.
        const bool empty = keepsLastRow() && Count() < 2;
        // The history stores the row's snapshot and the modified flag from before, so undo can
        // restore both.
        m_history.Record(model(), m_table, note(position, QStringLiteral("gelöscht")), QStringList{key}, wasModified,
                         [&] {
                             // The deletion goes into the store at once, so
                             // that a page made now leaves the row out and
                             // closing asks to save the document.
                             if (!empty)
                                 store().Remove(key);
                         });
        if (empty) {
            emptyShownRow();
        } else {
            // The neighbour below takes the row's place; after the last row
            // the new last one.
            m_keys.removeAt(m_cursor);
            // Deleting the last of three rows (cursor 2) leaves two keys and clamps the cursor to
            // 1; an emptied list gives -1.
            m_cursor = std::min(m_cursor, int(m_keys.size()) - 1);
            markDocumentModified();
            Q_EMIT RowsChanged();
            if (m_keys.isEmpty())
                showNoRow();
            else
                Read(false);
        }
        // The undo offer is raised for this deletion until EndUndoOffer clears it.
        m_offered = true;
        Q_EMIT UndoNoteChanged(m_history.NextNote());
    });
}

QString RecordEditor::note(int position, const QString &what) const
{
    return itemName() + QLatin1Char(' ') + QString::number(position) + QLatin1Char(' ') + what + QLatin1Char('.');
}

void RecordEditor::step(QStringView procedure, const QString &note, const std::optional<QStringList> &touched,
                        const std::function<QString()> &change)
{
    withErrorTag(tag(procedure), [&] {
        // A step that names touched rows, even an empty list, needs a shown row; RecordStep passes
        // none and so runs without one.
        if (Position() == 0 && touched)
            return;
        Save(false);
        QString show = currentKey();
        // change may return a key to show afterwards; an empty key keeps the row shown before.
        m_history.Record(model(), m_table, note, touched, documentModified(), [&] {
            if (const QString key = change(); !key.isEmpty())
                show = key;
        }, currentKey());
        m_keys = store().Keys();
        // A key no longer present gives indexOf -1, which max turns into the first row.
        m_cursor = m_keys.isEmpty() ? -1 : std::max(0, int(m_keys.indexOf(show)));
        markDocumentModified();
        m_offered = true;
        Q_EMIT RowsChanged();
        Q_EMIT UndoNoteChanged(note);
    });
}

void RecordEditor::Duplicate()
{
    // A row not stored yet (the empty variant of a document without any)
    // has nothing to copy.
    if (Position() == 0 || store().Take(currentKey()).isEmpty())
        return;
    const int position = Position();
    step(u"Duplicate", note(position, QStringLiteral("dupliziert")), QStringList(),
         [&] { return store().Duplicate(currentKey()); });
    withErrorTag(tag(u"Duplicate"), [&] {
        showInserted();
        FocusFirstField();
    });
}

void RecordEditor::moveShown(QStringView procedure, int target, const QString &note)
{
    // Nothing happens with no shown row, a target outside 0..Count-1, the row's own place, or a
    // row not yet stored.
    if (Position() == 0 || target < 0 || target >= Count() || target == m_cursor
        || store().Take(currentKey()).isEmpty())
        return;
    step(procedure, note, QStringList(), [&] {
        store().MoveTo(currentKey(), target);
        return QString();
    });
    withErrorTag(tag(procedure), [&] { showMoved(); });
}

void RecordEditor::MoveUp()
{
    moveShown(u"MoveUp", m_cursor - 1, note(Position(), QStringLiteral("nach oben verschoben")));
}

void RecordEditor::MoveDown()
{
    moveShown(u"MoveDown", m_cursor + 1, note(Position(), QStringLiteral("nach unten verschoben")));
}

void RecordEditor::MoveTo(int position)
{
    moveShown(u"MoveTo", position,
              note(Position(), QStringLiteral("an Stelle %1 verschoben").arg(std::clamp(position, 0, Count() - 1) + 1)));
}

void RecordEditor::RecordStep(const QString &note, const std::function<QString()> &change)
{
    step(u"RecordStep", note, std::nullopt, change);
    withErrorTag(tag(u"RecordStep"), [&] {
        if (m_keys.isEmpty())
            showNoRow();
        else
            Read(false);
    });
}

bool RecordEditor::CanUndoStep() const
{
    return m_history.CanUndo();
}

void RecordEditor::UndoStep()
{
    withErrorTag(tag(u"UndoStep"), [&] {
        if (!m_history.CanUndo())
            return;
        EndUndoOffer();
        // The shown row's edits reach the store first, so that undoing keeps
        // them where the step did not touch the row.
        if (Position() > 0 && !store().Take(currentKey()).isEmpty())
            Save(false);
        const QString shown = currentKey();
        const auto undone = m_history.Undo(model());
        openRows();
        // When the history's key is gone, the previously shown row is tried; if neither exists the
        // cursor stays where openRows put it.
        if (!moveToKey(undone->showAfterUndo))
            moveToKey(shown);
        if (m_keys.isEmpty())
            showNoRow();
        else
            Read(false);
        // The modified flag returns to what it was when the step was recorded.
        markDocumentModified(undone->documentModified);
    });
}

void RecordEditor::ShowPosition(int position)
{
    // The same row or an index outside 0..Count-1 is ignored, so no save or Read happens.
    if (position == m_cursor || position < 0 || position >= Count())
        return;
    move(u"ShowPosition", position);
}

QString RecordEditor::firstWords(const QString &text)
{
    const QString words = TextHelpers::FirstWords(text, OverviewWordsLength);
    return words.isEmpty() ? QStringLiteral("(leer)") : words;
}

void RecordEditor::choosePicture(const QString &initialDir, const std::function<QLineEdit *()> &field)
{
    try {
        UserDialogs::FileRequest request;
        // One filter, chosen through filterIndex 1.
        request.types.append({QStringLiteral("*.JPG; *.GIF; *.PNG; *.SVG"), QStringLiteral("Bilder")});
        request.filterIndex = 1;
        request.title = QStringLiteral("Bild einfügen");
        request.initialDir = initialDir;
        const QString path = UserDialogs::instance().openFile(request).trimmed();
        // An empty path leaves the field untouched and emits nothing.
        if (path.isEmpty())
            return;
        QLineEdit *edit = field();
        edit->setText(path);
        // The field counts as edited, and Edited also tells the history that the document changed.
        edit->setModified(true);
        Q_EMIT Edited();
    } catch (...) {
        // Errors are shown in a box here instead of being thrown on to the caller.
        ShowErrorBox(LumoError::fromCurrent(), tag(u"imgImage_Click"));
    }
}

void RecordEditor::fitWindow()
{
    // Only when the editor sits inside a separate top-level window.
    if (QWidget *top = window(); top != this) {
        const QSize needed = top->minimumSizeHint();
        if (needed.width() > top->minimumWidth() || needed.height() > top->minimumHeight())
            top->setMinimumSize(top->minimumSize().expandedTo(needed));
    }
}

void RecordEditor::EndUndoOffer()
{
    // Without an offer no signal goes out, so repeated calls stay quiet.
    if (!m_offered)
        return;
    m_offered = false;
    Q_EMIT UndoNoteChanged(QString());
}

} // namespace lumo
