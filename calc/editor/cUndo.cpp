/*
 * Keeps a ring of states for one QPlainTextEdit. Add writes the box's text, selection and scroll
 * position into the next slot. Undo and Redo move mCurrent around the ring and write that slot
 * back into the box. mOldest marks the earliest slot still reachable, and mRedoCount counts the
 * steps that Redo may take again.
 */
#include "cUndo.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

cUndo::cUndo()
{
    Init();
}

void cUndo::Init()
{
    // Both at -1 means nothing has been recorded yet.
    mOldest = -1;
    mCurrent = -1;
    mRing.fill(State{});
    mRedoCount = 0;
    mRestoring = false;
}

void cUndo::SetRtfBox(QPlainTextEdit *newRichTextBox)
{
    mBox = newRichTextBox;
}

QString cUndo::BoxText(const QPlainTextEdit *box)
{
    // Not toPlainText: that turns no-break spaces into blanks, which would
    // change the author's text on every undo.
    QString text = box->document()->toRawText();
    // toRawText separates blocks with Unicode separators; turning them into LF gives the same line
    // ends as the editor's plain text.
    for (QChar &c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    return text;
}

void cUndo::Add(qint32 selStart, qint32 selLength, qint32 firstLine)
{
    if (mRestoring)
        return;
    // Advances around the ring, from 50 back to 0.
    ++mCurrent;
    // A new state drops whatever could have been redone.
    mRedoCount = 0;
    if (mCurrent > Slots - 1)
        mCurrent = 0;
    // The ring is full, so the oldest state is overwritten. After 51 Adds mCurrent is 50 and
    // mOldest is 0; the 52nd sets mCurrent to 0, and mOldest moves to 1.
    if (mCurrent == mOldest) {
        ++mOldest;
        if (mOldest > Slots - 1)
            mOldest = 0;
    }
    State &slot = mRing[size_t(mCurrent)];
    slot.text = mBox ? BoxText(mBox) : QString();
    slot.selStart = selStart;
    slot.selLength = selLength;
    slot.firstLine = firstLine;
    // The first Add sets mCurrent to 0 while mOldest is still -1, so the check above does not
    // fire.
    if (mOldest < 0)
        mOldest = 0;
}

bool cUndo::CanUndo() const
{
    // At least one state must lie before the current one; a lone first state cannot be undone.
    return mCurrent >= 0 && mCurrent != mOldest;
}

bool cUndo::CanRedo() const
{
    return mRedoCount != 0;
}

void cUndo::Undo()
{
    // Does not check CanUndo itself; callers are expected to check it first.
    --mCurrent;
    if (mCurrent < 0)
        mCurrent = Slots - 1;
    // While the text is written, any Add does nothing, so the restore is not recorded as a new
    // state.
    mRestoring = true;
    Restore(mRing[size_t(mCurrent)]);
    ++mRedoCount;
    mRestoring = false;
}

void cUndo::Redo()
{
    // Expects CanRedo to be true; it steps forward to the slot that Undo left.
    ++mCurrent;
    if (mCurrent > Slots - 1)
        mCurrent = 0;
    mRestoring = true;
    Restore(mRing[size_t(mCurrent)]);
    --mRedoCount;
    mRestoring = false;
}

void cUndo::Restore(const State &state)
{
    if (!mBox)
        return;
    // Only the stretch that differs is replaced, so the editor recolours a
    // few lines rather than the whole text; the outcome is the same as
    // setting the whole text.
    const QString shown = BoxText(mBox);
    const QString &target = state.text;
    // Example: shown "abcXdef" and target "abcdef" give prefix 3, and then suffix 3 ("def").
    qsizetype prefix = 0;
    const qsizetype common = qMin(shown.size(), target.size());
    while (prefix < common && shown[prefix] == target[prefix])
        ++prefix;
    qsizetype suffix = 0;
    // The suffix is limited to what the prefix left, so the two never overlap.
    while (suffix < common - prefix && shown[shown.size() - 1 - suffix] == target[target.size() - 1 - suffix])
        ++suffix;
    QTextCursor cursor(mBox->document());
    // When the texts are equal, nothing is edited.
    if (prefix != shown.size() || prefix != target.size()) {
        cursor.setPosition(int(prefix));
        cursor.setPosition(int(shown.size() - suffix), QTextCursor::KeepAnchor);
        // In the example, the stretch from 3 to 4 ("X") is replaced by target.mid(3, 0), which is
        // empty.
        cursor.insertText(target.mid(prefix, target.size() - prefix - suffix));
    }
    // characterCount includes the final paragraph separator, so the last position a cursor may
    // take is one less.
    const int end = mBox->document()->characterCount() - 1;
    const int anchor = qBound(0, int(state.selStart), end);
    // A recorded selection longer than the current text is cut down to its end.
    const int position = qBound(0, int(state.selStart) + qMax(0, int(state.selLength)), end);
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    mBox->setTextCursor(cursor);
    // firstLine is written back as the vertical scroll bar's value.
    mBox->verticalScrollBar()->setValue(state.firstLine);
}
