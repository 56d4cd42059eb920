#include "editors/calc/ExerciseEdit.h"

#include "editors/calc/ExerciseHighlighter.h"
#include "gui/Icons.h"
#include "editors/calc/cUndo.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>

namespace lumo {

// A change is recorded once the event or command that made it is over, so
// the state holds the caret and the scroll position the editor settles on
// (typing a line end at the bottom scrolls after the text has changed).
class EditScope
{
public:
    explicit EditScope(ExerciseEdit *edit)
        : mEdit(edit)
    {
        ++mEdit->mEditDepth;
    }
    ~EditScope()
    {
        if (--mEdit->mEditDepth == 0)
            mEdit->FinishChange();
    }
    EditScope(const EditScope &) = delete;
    EditScope &operator=(const EditScope &) = delete;

private:
    ExerciseEdit *mEdit;
};

namespace {

bool isCommandKey(const QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier)
        return e->key() == Qt::Key_A || e->key() == Qt::Key_Z || e->key() == Qt::Key_Y;
    return mods == (Qt::ControlModifier | Qt::ShiftModifier) && e->key() == Qt::Key_Z;
}

// A keystroke that types one character or deletes one at the caret.
bool isRunKey(const QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete)
        return mods == Qt::NoModifier;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->text().isEmpty())
        return false;
    // Ctrl alone makes a command; with Alt it is AltGr on some systems.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier))
        return false;
    for (const QChar c : e->text()) {
        if (!c.isPrint() && c != QLatin1Char('\t'))
            return false;
    }
    return true;
}

}

ExerciseEdit::ExerciseEdit(Language language, QWidget *parent)
    : QPlainTextEdit(parent)
    , mLanguage(language)
    , mUndo(std::make_unique<cUndo>())
{
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(EditorFont());
    // The colours are those of the RTF styles, drawn on white; a dark theme
    // must not turn the plain text white.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    mHighlighter = new ExerciseHighlighter(
        language == Language::Code ? ExerciseHighlighter::Language::Code : ExerciseHighlighter::Language::Text,
        document());
    mUndo->SetRtfBox(this);
    mUndo->Add(0, 0, 0);
    connect(this, &QPlainTextEdit::textChanged, this, &ExerciseEdit::TextChanged);
    // The caret moved by anything but the keystroke of a run: the run ends,
    // even if the caret comes back to where it was.
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (mStep == Step::Single)
            mRunOpen = false;
    });
}

ExerciseEdit::~ExerciseEdit() = default;

QFont ExerciseEdit::EditorFont()
{
    static const bool courier = QFontDatabase::families().contains(QStringLiteral("Courier New"));
    QFont font = courier ? QFont(QStringLiteral("Courier New"), 10) : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Fixed-width text needs no ligatures or kerning; without shaping Qt lays
    // out a long line in half the time (scripts that need shaping still get it).
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

void ExerciseEdit::Load(const QString &storedText)
{
    QString text = storedText;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    mLoading = true;
    mHighlighter->ColourInSteps();
    setPlainText(text);
    mLoading = false;
    mRecordPending = mEditedPending = false;
    mRunOpen = false;
    mUndo->Init();
    mUndo->Add(0, 0, 0);
    UpdateMarkedLine();
}

QString ExerciseEdit::StoredText() const
{
    QString text = cUndo::BoxText(this);
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

QString ExerciseEdit::Beginning(qsizetype characters) const
{
    QString lines;
    qsizetype counted = 0;
    for (QTextBlock block = document()->begin(); block.isValid() && counted <= characters; block = block.next()) {
        const QString line = block.text();
        if (!lines.isEmpty())
            lines += QLatin1Char(' ');
        lines += line;
        counted += line.simplified().size();
    }
    return lines;
}

void ExerciseEdit::InsertAtCaret(const QString &text)
{
    EditScope scope(this);
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void ExerciseEdit::DeleteSelection()
{
    EditScope scope(this);
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    cursor.removeSelectedText();
    setTextCursor(cursor);
}

void ExerciseEdit::SetWrap(bool wrap)
{
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

bool ExerciseEdit::Wrap() const
{
    return lineWrapMode() != QPlainTextEdit::NoWrap;
}

void ExerciseEdit::MarkLine(int line)
{
    mMarkedLine = line;
    UpdateMarkedLine();
}

void ExerciseEdit::UpdateMarkedLine()
{
    QList<QTextEdit::ExtraSelection> marks;
    const QTextBlock block = document()->findBlockByNumber(mMarkedLine);
    if (mMarkedLine >= 0 && block.isValid()) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(block);
        mark.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        mark.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        mark.format.setUnderlineColor(Qt::red);
        marks.append(mark);
    }
    setExtraSelections(marks);
}

bool ExerciseEdit::CanUndo() const
{
    return mUndo->CanUndo();
}

bool ExerciseEdit::CanRedo() const
{
    return mUndo->CanRedo();
}

int ExerciseEdit::FirstVisibleLine() const
{
    return verticalScrollBar()->value();
}

void ExerciseEdit::UndoStep()
{
    EditScope scope(this);
    mRunOpen = false;
    if (mUndo->CanUndo())
        mUndo->Undo();
}

void ExerciseEdit::RedoStep()
{
    EditScope scope(this);
    mRunOpen = false;
    if (mUndo->CanRedo())
        mUndo->Redo();
}

void ExerciseEdit::TextChanged()
{
    if (mLoading || mHighlighter->Stepping())
        return;
    // Writing a state back is no change of its own to record.
    if (!mUndo->Restoring())
        mRecordPending = true;
    mEditedPending = true;
    if (mEditDepth == 0)
        FinishChange();
}

void ExerciseEdit::FinishChange()
{
    if (mRecordPending) {
        mRecordPending = false;
        const QTextCursor cursor = textCursor();
        const qint32 selStart = qMin(cursor.anchor(), cursor.position());
        const qint32 selLength = qAbs(cursor.position() - cursor.anchor());
        if (mStep == Step::ContinueRun)
            mUndo->Extend(selStart, selLength, FirstVisibleLine());
        else
            mUndo->Add(selStart, selLength, FirstVisibleLine());
        mRunOpen = mStep != Step::Single;
        mRunCaret = cursor.position();
    }
    mStep = Step::Single;
    if (mEditedPending) {
        mEditedPending = false;
        Q_EMIT Edited();
    }
}

bool ExerciseEdit::event(QEvent *e)
{
    if (e->type() == QEvent::ShortcutOverride && isCommandKey(static_cast<QKeyEvent *>(e))) {
        e->accept();
        return true;
    }
    EditScope scope(this);
    return QPlainTextEdit::event(e);
}

bool ExerciseEdit::viewportEvent(QEvent *e)
{
    EditScope scope(this);
    return QPlainTextEdit::viewportEvent(e);
}

void ExerciseEdit::keyPressEvent(QKeyEvent *e)
{
    if (isCommandKey(e)) {
        Q_EMIT Activated();
        if (e->key() == Qt::Key_A)
            selectAll();
        else if (e->key() == Qt::Key_Z && !(e->modifiers() & Qt::ShiftModifier))
            UndoStep();
        else
            RedoStep();
        e->accept();
        return;
    }
    // Tab belongs to the text; Ctrl+Tab and Ctrl+Shift+Tab leave the editor,
    // so the keyboard alone gets past it.
    if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && (e->modifiers() & Qt::ControlModifier)) {
        const bool back = e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier);
        // The plain-text editor refuses to pass the focus on while it takes Tab.
        QWidget::focusNextPrevChild(!back);
        e->accept();
        return;
    }
    // Shift+Return would put a line separator inside the line, which the
    // stored text and the colouring see differently; a line end it is.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & Qt::ShiftModifier)) {
        QKeyEvent plain(e->type(), e->key(), e->modifiers() & ~Qt::ShiftModifier, e->text(), e->isAutoRepeat(),
                        ushort(e->count()));
        QPlainTextEdit::keyPressEvent(&plain);
        e->setAccepted(plain.isAccepted());
        return;
    }
    if (isRunKey(e)) {
        // The run goes on only where the last keystroke left the caret.
        // Deleting a selection is a change of its own; typing over one starts
        // a run.
        const QTextCursor cursor = textCursor();
        const bool deletes = e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete;
        if (cursor.hasSelection())
            mStep = deletes ? Step::Single : Step::StartRun;
        else
            mStep = mRunOpen && cursor.position() == mRunCaret ? Step::ContinueRun : Step::StartRun;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void ExerciseEdit::focusInEvent(QFocusEvent *e)
{
    QPlainTextEdit::focusInEvent(e);
    Q_EMIT Activated();
}

QMenu *ExerciseEdit::CreateEditMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("mnuEdit"));
    menu->setAccessibleName(QStringLiteral("Bearbeiten"));
    const bool selection = textCursor().hasSelection();
    const QMimeData *clip = QGuiApplication::clipboard()->mimeData();
    const bool clipText = clip && clip->hasText();
    auto add = [&](const char *name, const QString &text, const char *icon, const QKeySequence &keys, bool enabled,
                   auto &&run) {
        QAction *action = menu->addAction(Icons::Icon(QString::fromLatin1(icon)), text);
        action->setObjectName(QString::fromLatin1(name));
        if (!keys.isEmpty()) {
            action->setShortcut(keys);
            action->setShortcutContext(Qt::WidgetShortcut);
        }
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, [this, run] {
            EditScope scope(this);
            run();
        });
        return action;
    };
    add("mnuUndo", QStringLiteral("Rückgängig"), "undo", QKeySequence(Qt::CTRL | Qt::Key_Z), CanUndo(),
        [this] { UndoStep(); });
    add("mnuRedo", QStringLiteral("Wiederherstellen"), "redo", QKeySequence(Qt::CTRL | Qt::Key_Y), CanRedo(),
        [this] { RedoStep(); });
    menu->addSeparator();
    add("mnuCut", QStringLiteral("Ausschneiden"), "cut", QKeySequence(Qt::CTRL | Qt::Key_X), selection,
        [this] { cut(); });
    add("mnuCopy", QStringLiteral("Kopieren"), "copy", QKeySequence(Qt::CTRL | Qt::Key_C), selection,
        [this] { copy(); });
    add("mnuPaste", QStringLiteral("Einfügen"), "paste", QKeySequence(Qt::CTRL | Qt::Key_V), clipText,
        [this] { paste(); });
    add("mnuDelete", QStringLiteral("Löschen\tEntf"), "erase", QKeySequence(), selection,
        [this] { DeleteSelection(); });
    menu->addSeparator();
    add("mnuSelectAll", QStringLiteral("Alles auswählen"), "", QKeySequence(Qt::CTRL | Qt::Key_A), true,
        [this] { selectAll(); });
    return menu;
}

void ExerciseEdit::contextMenuEvent(QContextMenuEvent *e)
{
    Q_EMIT Activated();
    const std::unique_ptr<QMenu> menu(CreateEditMenu(this));
    menu->exec(e->globalPos());
    e->accept();
}

} // namespace lumo
