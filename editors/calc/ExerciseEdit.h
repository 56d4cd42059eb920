#pragma once

#include <QPlainTextEdit>

#include <memory>

class QMenu;

namespace lumo {

class ExerciseHighlighter;
class cUndo;

// One of the variant editor's two editors, the exercise text or the
// calculation code: a plain-text editor coloured block by block by the
// highlighter of its language, with an undo history of its own (the
// editor's built-in undo is off; a run of typing at the caret is one state,
// every other change one of its own), its edit menu on the right mouse
// button, and a fixed-width font.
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
    // The first lines, joined by blanks, until they hold more than
    // characters characters besides blanks: what the overview's words need,
    // without copying a long text on every keystroke.
    QString Beginning(qsizetype characters) const;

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

    // The index of the first visible line, as the undo history records it.
    int FirstVisibleLine() const;
    cUndo &History() { return *mUndo; }
    ExerciseHighlighter *Highlighter() const { return mHighlighter; }

    // The edit menu as the right mouse button shows it, its entries enabled
    // for the editor's present state; the caller owns it.
    QMenu *CreateEditMenu(QWidget *parent = nullptr);
    // The removal behind the menu's "Löschen".
    void DeleteSelection();

    // "Courier New" where installed, else the system's fixed-width font.
    static QFont EditorFont();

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

protected:
    bool event(QEvent *e) override;
    bool viewportEvent(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    friend class EditScope;
    void TextChanged();
    void FinishChange();
    void UpdateMarkedLine();

    Language mLanguage;
    int mMarkedLine = -1;
    ExerciseHighlighter *mHighlighter = nullptr;
    std::unique_ptr<cUndo> mUndo;
    int mEditDepth = 0;
    // Consecutive characters typed or deleted at the caret form one state
    // of the history: the keystroke being handled starts such a run or
    // continues the open one; anything else is a state of its own and ends
    // the run.
    enum class Step { Single, StartRun, ContinueRun };
    Step mStep = Step::Single;
    bool mRunOpen = false;
    int mRunCaret = -1;
    bool mLoading = false;
    bool mRecordPending = false;
    bool mEditedPending = false;
};

} // namespace lumo
