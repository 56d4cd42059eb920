#include "editors/RecordEditor.h"

#include "document/cModel.h"
#include "gui/ProgramContext.h"
#include "platform/Guid.h"
#include "platform/LumoError.h"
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
}

RowStore RecordEditor::store() const
{
    return RowStore(*m_context.model, m_table);
}

cModel &RecordEditor::model() const
{
    return *m_context.model;
}

QString RecordEditor::tag(QStringView procedure) const
{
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
    if (isNewDB)
        ForgetDeleted();
    if (!m_open || isNewDB)
        openRows();
}

void RecordEditor::openRows()
{
    m_keys = store().Keys();
    m_cursor = m_keys.isEmpty() ? -1 : 0;
    m_open = true;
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
    m_keys.append(key);
    m_cursor = int(m_keys.size()) - 1;
}

int RecordEditor::Position() const
{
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
        if (!DataChanged() && !force)
            return;
        // An editor without a row has nothing to write into.
        if (Position() == 0)
            return;
        if (writeShown())
            markDocumentModified();
        SetDataChanged(false);
    });
}

void RecordEditor::move(QStringView procedure, int target)
{
    withErrorTag(tag(procedure), [&] {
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
    move(u"MovePrevious", m_cursor < 0 ? 0 : m_cursor - 1);
}

void RecordEditor::MoveNext()
{
    move(u"MoveNext", m_cursor + 1);
}

void RecordEditor::MoveLast()
{
    move(u"MoveLast", INT_MAX);
}

void RecordEditor::AddNew()
{
    withErrorTag(tag(u"AddNew"), [&] {
        if (!m_open)
            openRows();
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
        DeletedRow deleted{store().Take(currentKey()), Position(), documentModified()};
        if (keepsLastRow() && Count() < 2) {
            emptyShownRow();
        } else {
            // The deletion goes into the store at once, so that a page made
            // now leaves the row out and closing asks to save the document.
            // The neighbour below takes the row's place; after the last row
            // the new last one.
            store().Remove(currentKey());
            m_keys.removeAt(m_cursor);
            m_cursor = std::min(m_cursor, int(m_keys.size()) - 1);
            markDocumentModified();
            if (m_keys.isEmpty())
                showNoRow();
            else
                Read(false);
        }
        rememberDeleted(std::move(deleted));
    });
}

void RecordEditor::rememberDeleted(DeletedRow deleted)
{
    const int position = deleted.position;
    m_deleted = std::move(deleted);
    Q_EMIT DeletedNoteChanged(deletedNote(position));
}

bool RecordEditor::CanRestoreDeleted() const
{
    return m_deleted.has_value();
}

void RecordEditor::RestoreDeleted()
{
    withErrorTag(tag(u"RestoreDeleted"), [&] {
        if (!m_deleted)
            return;
        const DeletedRow deleted = std::move(*m_deleted);
        m_deleted.reset();
        Q_EMIT DeletedNoteChanged(QString());
        // A row deleted as the only one of a table that keeps one was
        // emptied, not removed: it takes the old fields again. Any other
        // comes back under its old key and number, so at its old place.
        const RowStore rows = store();
        rows.Restore(deleted.row);
        openRows();
        moveToKey(rows.KeyOf(deleted.row));
        Read(false);
        markDocumentModified(deleted.documentModified);
    });
}

void RecordEditor::choosePicture(const QString &initialDir, const std::function<QLineEdit *()> &field)
{
    try {
        UserDialogs::FileRequest request;
        request.types.append({QStringLiteral("*.JPG; *.GIF; *.PNG; *.SVG"), QStringLiteral("Bilder")});
        request.filterIndex = 1;
        request.title = QStringLiteral("Bild einfügen");
        request.initialDir = initialDir;
        const QString path = UserDialogs::instance().openFile(request).trimmed();
        if (path.isEmpty())
            return;
        QLineEdit *edit = field();
        edit->setText(path);
        edit->setModified(true);
        Q_EMIT Edited();
    } catch (...) {
        ShowErrorBox(LumoError::fromCurrent(), tag(u"imgImage_Click"));
    }
}

void RecordEditor::fitWindow()
{
    if (QWidget *top = window(); top != this) {
        const QSize needed = top->minimumSizeHint();
        if (needed.width() > top->minimumWidth() || needed.height() > top->minimumHeight())
            top->setMinimumSize(top->minimumSize().expandedTo(needed));
    }
}

void RecordEditor::ForgetDeleted()
{
    if (!m_deleted)
        return;
    m_deleted.reset();
    Q_EMIT DeletedNoteChanged(QString());
}

} // namespace lumo
