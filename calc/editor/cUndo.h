#pragma once

#include <QString>

#include <array>

class QPlainTextEdit;

// The undo history of one editor: a ring of 51 states (text, selection and
// first visible line), so that 50 steps can be undone. The editor records a
// state after every change of its text; restoring a state is not recorded
// again.
class cUndo
{
public:
    static constexpr int Slots = 51;

    cUndo();

    void Init();

    void SetRtfBox(QPlainTextEdit *newRichTextBox);
    QPlainTextEdit *RtfBox() const { return mBox; }

    void Add(qint32 selStart, qint32 selLength, qint32 firstLine);
    bool CanUndo() const;
    void Undo();
    bool CanRedo() const;
    void Redo();

    // Set while Undo or Redo writes a state into the box.
    bool Restoring() const { return mRestoring; }

    // The box's text as the history records it: lines joined by LF, every
    // other character as typed.
    static QString BoxText(const QPlainTextEdit *box);

private:
    struct State
    {
        QString text;
        qint32 selStart = 0;
        qint32 selLength = 0;
        qint32 firstLine = 0;
    };

    void Restore(const State &state);

    QPlainTextEdit *mBox = nullptr;
    std::array<State, Slots> mRing;
    qint16 mOldest = -1;
    qint16 mCurrent = -1;
    qint16 mRedoCount = 0;
    bool mRestoring = false;
};
