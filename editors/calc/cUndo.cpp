#include "editors/calc/cUndo.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace lumo {

namespace {

void toLineFeeds(QString &text)
{
    for (QChar &c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
}

int wrapSlot(int slot)
{
    if (slot < 0)
        return cUndo::Slots - 1;
    if (slot > cUndo::Slots - 1)
        return 0;
    return slot;
}

}

cUndo::cUndo()
{
    Init();
}

cUndo::~cUndo()
{
    QObject::disconnect(mWatch);
}

void cUndo::Init()
{
    mOldest = -1;
    mCurrent = -1;
    mRing.fill(State{});
    mRedoCount = 0;
    mRestoring = false;
    mPending = Pending{};
}

void cUndo::SetRtfBox(QPlainTextEdit *newRichTextBox)
{
    QObject::disconnect(mWatch);
    mBox = newRichTextBox;
    mPending = Pending{};
    if (!mBox) {
        mMirror.Reset({});
        return;
    }
    mMirror.Reset(BoxText(mBox));
    mWatch = QObject::connect(mBox->document(), &QTextDocument::contentsChange, mBox,
                              [this](int position, int removed, int added) { BoxChanged(position, removed, added); });
}

QString cUndo::BoxText(const QPlainTextEdit *box)
{
    // Not toPlainText: that turns no-break spaces into blanks, which would
    // change the author's text on every undo.
    QString text = box->document()->toRawText();
    toLineFeeds(text);
    return text;
}

void cUndo::BoxChanged(int position, int removed, int added)
{
    const qsizetype before = mMirror.Size();
    const qsizetype after = mBox->document()->characterCount() - 1;
    // The counts may include the document's closing separator, which the
    // text does not; the change in length is what counts.
    const qsizetype gone = qMin<qsizetype>(removed, before - position);
    const qsizetype come = gone + (after - before);
    if (position < 0 || position > before || gone < 0 || come < 0 || position + come > after) {
        Resync();
        return;
    }
    QString inserted;
    if (come <= 16) {
        // A keystroke's worth: read without setting up a cursor.
        inserted.resize(come);
        for (qsizetype i = 0; i < come; ++i)
            inserted[i] = mBox->document()->characterAt(int(position + i));
    } else {
        QTextCursor cursor(mBox->document());
        cursor.setPosition(position);
        cursor.setPosition(int(position + come), QTextCursor::KeepAnchor);
        inserted = cursor.selectedText();
    }
    toLineFeeds(inserted);
    if (inserted.size() != come) {
        Resync();
        return;
    }
    if (!mRestoring) {
        if (!mPending.any) {
            mPending = {position, mMirror.Mid(position, gone), come, true};
        } else {
            const qsizetype from = qMin<qsizetype>(mPending.start, position);
            const qsizetype pendingEnd = mPending.start + mPending.newLength;
            const qsizetype to = qMax<qsizetype>(pendingEnd, position + gone);
            QString old = mMirror.Mid(from, mPending.start - from);
            old += mPending.old;
            old += mMirror.Mid(pendingEnd, to - pendingEnd);
            mPending = {from, old, (to - from) + (come - gone), true};
        }
    }
    mMirror.Replace(position, gone, inserted);
}

void cUndo::Resync()
{
    // Not expected from a text document; taking the whole text as changed
    // keeps the history right at the cost of one copy.
    const QString now = BoxText(mBox);
    if (!mRestoring) {
        if (!mPending.any) {
            mPending = {0, mMirror.Text(), now.size(), true};
        } else {
            QString old = mMirror.Mid(0, mPending.start) + mPending.old
                + mMirror.Mid(mPending.start + mPending.newLength,
                              mMirror.Size() - mPending.start - mPending.newLength);
            mPending = {0, old, now.size(), true};
        }
    }
    mMirror.Reset(now);
}

void cUndo::Add(qint32 selStart, qint32 selLength, qint32 firstLine)
{
    if (mRestoring)
        return;
    const int previous = mCurrent;
    ++mCurrent;
    mRedoCount = 0;
    if (mCurrent > Slots - 1)
        mCurrent = 0;
    if (mCurrent == mOldest) {
        ++mOldest;
        if (mOldest > Slots - 1)
            mOldest = 0;
    }
    if (previous >= 0) {
        Patch &patch = mRing[size_t(previous)].toNext;
        patch.valid = true;
        patch.start = mPending.any ? mPending.start : 0;
        patch.here = mPending.old;
        patch.next = mPending.any ? mMirror.Mid(mPending.start, mPending.newLength) : QString();
    }
    State &slot = mRing[size_t(mCurrent)];
    slot.selStart = selStart;
    slot.selLength = selLength;
    slot.firstLine = firstLine;
    slot.toNext = Patch{};
    mPending = Pending{};
    if (mOldest < 0)
        mOldest = 0;
}

void cUndo::Extend(qint32 selStart, qint32 selLength, qint32 firstLine)
{
    if (mRestoring)
        return;
    Patch &patch = mRing[size_t(wrapSlot(mCurrent - 1))].toNext;
    if (mRedoCount != 0 || !CanUndo() || !patch.valid) {
        Add(selStart, selLength, firstLine);
        return;
    }
    if (mPending.any) {
        // The patch from the state before leads to the current text; the
        // pending edits lead on from there to the box's text. One patch over
        // the stretch both touch leads from the state before to the box.
        const Pending &q = mPending;
        const qsizetype patchEnd = patch.start + patch.next.size();
        const qsizetype pendingEnd = q.start + q.old.size();
        if (q.start >= patch.start && pendingEnd <= patchEnd) {
            // Typing on within what the run typed: the state before stays,
            // only the run's own stretch changes.
            patch.next.replace(q.start - patch.start, q.old.size(), mMirror.Mid(q.start, q.newLength));
            finishExtend(selStart, selLength, firstLine);
            return;
        }
        const qsizetype from = qMin(patch.start, q.start);
        const qsizetype to = qMax(patchEnd, pendingEnd);
        const QString current = mMirror.Mid(from, q.start - from) + q.old
            + mMirror.Mid(q.start + q.newLength, to - pendingEnd);
        const QString before = current.left(patch.start - from) + patch.here + current.mid(patchEnd - from);
        patch.start = from;
        patch.here = before;
        patch.next = mMirror.Mid(from, (to - from) + (q.newLength - q.old.size()));
    }
    finishExtend(selStart, selLength, firstLine);
}

void cUndo::finishExtend(qint32 selStart, qint32 selLength, qint32 firstLine)
{
    State &state = mRing[size_t(mCurrent)];
    state.selStart = selStart;
    state.selLength = selLength;
    state.firstLine = firstLine;
    mPending = Pending{};
}

bool cUndo::CanUndo() const
{
    return mCurrent >= 0 && mCurrent != mOldest;
}

bool cUndo::CanRedo() const
{
    return mRedoCount != 0;
}

void cUndo::Undo()
{
    const int from = mCurrent;
    mCurrent = qint16(wrapSlot(mCurrent - 1));
    mRestoring = true;
    Restore(from, mCurrent);
    ++mRedoCount;
    mRestoring = false;
}

void cUndo::Redo()
{
    const int from = mCurrent;
    mCurrent = qint16(wrapSlot(mCurrent + 1));
    mRestoring = true;
    Restore(from, mCurrent);
    --mRedoCount;
    mRestoring = false;
}

QString cUndo::StateText(int slot) const
{
    if (slot < 0 || slot >= Slots || mCurrent < 0)
        return {};
    // The current state: the box's text without the edits made since.
    QString text = mMirror.Text();
    if (mPending.any)
        text.replace(mPending.start, mPending.newLength, mPending.old);
    // Older states lie behind it, undone ones ahead of it, each one patch
    // from its neighbour.
    const int behind = (mCurrent - slot + Slots) % Slots;
    const int oldestBehind = mOldest < 0 ? 0 : (mCurrent - mOldest + Slots) % Slots;
    if (behind <= oldestBehind) {
        for (int k = mCurrent; k != slot;) {
            k = wrapSlot(k - 1);
            const Patch &patch = mRing[size_t(k)].toNext;
            if (!patch.valid)
                return {};
            text.replace(patch.start, patch.next.size(), patch.here);
        }
        return text;
    }
    const int ahead = (slot - mCurrent + Slots) % Slots;
    if (ahead <= mRedoCount) {
        for (int k = mCurrent; k != slot; k = wrapSlot(k + 1)) {
            const Patch &patch = mRing[size_t(k)].toNext;
            if (!patch.valid)
                return {};
            text.replace(patch.start, patch.here.size(), patch.next);
        }
        return text;
    }
    // Outside the recorded history: what Init left there.
    return {};
}

void cUndo::Restore(int from, int to)
{
    if (!mBox)
        return;
    const State &state = mRing[size_t(to)];
    const QTextCursor::MoveMode keep = QTextCursor::KeepAnchor;
    QTextCursor cursor(mBox->document());
    // The neighbour of the shown state differs by one stretch: only that
    // is replaced, so the editor recolours a few lines rather than the
    // whole text. The outcome is that of setting the whole text.
    const Patch *patch = nullptr;
    bool backwards = false;
    if (from >= 0 && wrapSlot(from - 1) == to && mRing[size_t(to)].toNext.valid) {
        patch = &mRing[size_t(to)].toNext;
        backwards = true;
    } else if (from >= 0 && wrapSlot(from + 1) == to && mRing[size_t(from)].toNext.valid) {
        patch = &mRing[size_t(from)].toNext;
    }
    if (patch && mPending.any) {
        // Edits made after the shown state was recorded go first.
        const Pending pending = mPending;
        cursor.setPosition(int(pending.start));
        cursor.setPosition(int(pending.start + pending.newLength), keep);
        cursor.insertText(pending.old);
    }
    if (patch) {
        const QString &shown = backwards ? patch->next : patch->here;
        const QString &wanted = backwards ? patch->here : patch->next;
        if (shown != wanted) {
            cursor.setPosition(int(patch->start));
            cursor.setPosition(int(patch->start + shown.size()), keep);
            cursor.insertText(wanted);
        }
    } else {
        ShowText(QString());
    }
    mPending = Pending{};

    const int end = mBox->document()->characterCount() - 1;
    const int anchor = qBound(0, int(state.selStart), end);
    const int position = qBound(0, int(state.selStart) + qMax(0, int(state.selLength)), end);
    cursor.setPosition(anchor);
    cursor.setPosition(position, keep);
    mBox->setTextCursor(cursor);
    mBox->verticalScrollBar()->setValue(state.firstLine);
}

void cUndo::ShowText(const QString &text)
{
    QTextCursor cursor(mBox->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
}

} // namespace lumo
