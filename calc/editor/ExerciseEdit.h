#pragma once

#include <QPlainTextEdit>

#include <memory>

// One of the variant editor's two editors, the exercise text or the
// calculation code: a plain-text editor coloured block by block by the
// highlighter of its language, with an undo history of its own (the
// editor's built-in undo is off), its edit menu on the right mouse button,
// and a fixed-width font.
//
// The text inside the editor has LF line ends; documents keep CR LF. Load
// and StoredText convert at that boundary.
class ExerciseEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    enum class Language { Text, Code };

    explicit ExerciseEdit(Language language, QWidget *parent = nullptr);
    ~ExerciseEdit() override;

    Language language() const { return mLanguage; }

    // Shows a variant's stored text as a fresh start: caret at the top,
    // undo history emptied, this text recorded as its first state. Emits
    // no Edited.
    void Load(const QString &storedText);
    // The text with CR LF line ends.
    QString StoredText() const;

    // Inserts at the caret, replacing the selection, as one change.
    void InsertAtCaret(const QString &text);

    // Wrapping at the editor's right edge, or no wrapping at all.
    void SetWrap(bool wrap);
    bool Wrap() const;

    // Underlines one line (0-based) to point at a message; -1 removes it.
    void MarkLine(int line);
    int MarkedLine() const { return mMarkedLine; }

    bool CanUndo() const;
    bool CanRedo() const;

public Q_SLOTS:
    void UndoStep();
    void RedoStep();

Q_SIGNALS:
    // The editor got the focus, a Ctrl command or a right click: the edit
    // menu works on it.
    void Activated();
    // The text changed by typing, pasting, the edit menu, undo or redo;
    // not by Load.
    void Edited();

private:
    Language mLanguage;
    int mMarkedLine = -1;
};
