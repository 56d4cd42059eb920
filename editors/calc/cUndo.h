#pragma once

#include "calc/TextMirror.h"

#include <QMetaObject>
#include <QString>

#include <array>

class QPlainTextEdit;

namespace lumo {

// The undo history of one editor: a ring of 51 states (text, selection and
// first visible line), so that 50 steps can be undone. The editor records a
// state after every change of its text; restoring a state is not recorded
// again.
//
// A state's text is not copied whole on every change, which would cost the
// length of the text per keystroke: the history follows the box's edits,
// and each state keeps only the stretch by which it differs from the next
// one. The newest state's text is the box's own.
class cUndo
{
public:
    static constexpr int Slots = 51;

    cUndo();
    ~cUndo();
    cUndo(const cUndo &) = delete;
    cUndo &operator=(const cUndo &) = delete;

    void Init();

    void SetRtfBox(QPlainTextEdit *newRichTextBox);
    QPlainTextEdit *RtfBox() const { return mBox; }

    void Add(qint32 selStart, qint32 selLength, qint32 firstLine);
    // Records the box's current text into the current state rather than a
    // new one, so that a run of typing undoes in one step. Adds a state
    // when there is none before the current one or something was undone.
    void Extend(qint32 selStart, qint32 selLength, qint32 firstLine);
    bool CanUndo() const;
    void Undo();
    bool CanRedo() const;
    void Redo();

    // Set while Undo or Redo writes a state into the box.
    bool Restoring() const { return mRestoring; }

    // The text of a recorded state, as Undo or Redo would show it; slot 0
    // to 50.
    QString StateText(int slot) const;

    // The box's text as the history records it: lines joined by LF, every
    // other character as typed.
    static QString BoxText(const QPlainTextEdit *box);

private:
    // How one state's text differs from the next state's: at start, this
    // state holds here where the next holds next.
    struct Patch
    {
        qsizetype start = 0;
        QString here;
        QString next;
        bool valid = false;
    };

    struct State
    {
        qint32 selStart = 0;
        qint32 selLength = 0;
        qint32 firstLine = 0;
        Patch toNext;
    };

    // The box's edits since the current state was recorded: the stretch
    // from start held old in the current state and is newLength long now.
    struct Pending
    {
        qsizetype start = 0;
        QString old;
        qsizetype newLength = 0;
        bool any = false;
    };

    void finishExtend(qint32 selStart, qint32 selLength, qint32 firstLine);
    void BoxChanged(int position, int removed, int added);
    void Resync();
    void Restore(int from, int to);
    void ShowText(const QString &text);

    QPlainTextEdit *mBox = nullptr;
    QMetaObject::Connection mWatch;
    TextMirror mMirror;
    Pending mPending;
    std::array<State, Slots> mRing;
    qint16 mOldest = -1;
    qint16 mCurrent = -1;
    qint16 mRedoCount = 0;
    bool mRestoring = false;
};

} // namespace lumo
