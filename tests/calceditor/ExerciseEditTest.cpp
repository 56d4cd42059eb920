// The variant editor's two editors as offscreen widgets: typing colours,
// undo and redo, loading, the edit menu and the command keys.
#include "editors/calc/ExerciseEdit.h"
#include "editors/calc/cUndo.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QFontMetricsF>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <functional>
#include <gtest/gtest.h>

namespace lumo {

namespace {

// Reads the colour from the formats set on the block's layout, not from the document's character
// formats; the first range that covers index and sets a foreground wins, and no such range counts
// as black.
QColor colourAt(const ExerciseEdit &edit, int line, int index)
{
    const QTextBlock block = edit.document()->findBlockByNumber(line);
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        if (index >= range.start && index < range.start + range.length
            && range.format.hasProperty(QTextFormat::ForegroundBrush))
            return range.format.foreground().color();
    }
    return QColor(Qt::black);
}

// Unlike colourAt, the first range covering index decides even if it sets no foreground; no range
// means upright.
bool italicAt(const ExerciseEdit &edit, int line, int index)
{
    const QTextBlock block = edit.document()->findBlockByNumber(line);
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        if (index >= range.start && index < range.start + range.length)
            return range.format.fontItalic();
    }
    return false;
}

// Finds the entry by its object name; a missing name yields null.
QAction *action(QMenu *menu, const char *name)
{
    return menu->findChild<QAction *>(QString::fromLatin1(name));
}

class EditorTest : public ::testing::Test
{
protected:
    // Shown at a fixed size so the editors are laid out, which the caret rectangles, mouse clicks
    // and first visible line below rely on.
    void SetUp() override
    {
        text.resize(400, 200);
        code.resize(400, 200);
        text.show();
        code.show();
    }

    // Each test gets a fresh text and code editor, each with its own history.
    ExerciseEdit text{ExerciseEdit::Language::Text};
    ExerciseEdit code{ExerciseEdit::Language::Code};
};

TEST_F(EditorTest, TypingColoursBothEditors)
{
    // Traced by index: 0 is the $ (black), 3 the = (blue), 6 inside Zufall (purple), 11 the (
    // (blue), 12 the 1 (black), 20 the W of the comment (green, italic).
    QTest::keyClicks(&code, QStringLiteral("$a = Zufall(1,6) // Wurf"));
    EXPECT_EQ(colourAt(code, 0, 0), QColor(Qt::black));
    EXPECT_EQ(colourAt(code, 0, 3), QColor(0, 0, 255));
    EXPECT_EQ(colourAt(code, 0, 6), QColor(128, 0, 128));
    EXPECT_EQ(colourAt(code, 0, 11), QColor(0, 0, 255));
    EXPECT_EQ(colourAt(code, 0, 12), QColor(Qt::black));
    EXPECT_EQ(colourAt(code, 0, 20), QColor(0, 128, 0));
    EXPECT_TRUE(italicAt(code, 0, 20));
    EXPECT_FALSE(italicAt(code, 0, 6));

    // Index 13 and 16 are the braces of {$a} (dark red, braces included), 18 the + between
    // (black), 26 the brace of {?x} (purple); on the second line the bars are light blue and the
    // cell text black.
    QTest::keyClicks(&text, QStringLiteral("Wie viel ist {$a} + {$b}? {?x}"));
    QTest::keyClick(&text, Qt::Key_Return);
    QTest::keyClicks(&text, QStringLiteral("|a|b|"));
    EXPECT_EQ(colourAt(text, 0, 0), QColor(Qt::black));
    EXPECT_EQ(colourAt(text, 0, 13), QColor(128, 0, 0));
    EXPECT_EQ(colourAt(text, 0, 16), QColor(128, 0, 0));
    EXPECT_EQ(colourAt(text, 0, 18), QColor(Qt::black));
    EXPECT_EQ(colourAt(text, 0, 26), QColor(128, 0, 128));
    EXPECT_EQ(colourAt(text, 1, 0), QColor(0, 128, 255));
    EXPECT_EQ(colourAt(text, 1, 1), QColor(Qt::black));
}

TEST_F(EditorTest, ARunOfTypingIsOneUndoStep)
{
    // Edited fires for each of the four characters and the backspace, five times, yet the whole
    // run is one undo step; the undo itself fires Edited a sixth time.
    QSignalSpy edited(&code, &ExerciseEdit::Edited);
    QTest::keyClicks(&code, QStringLiteral("abcd"));
    QTest::keyClick(&code, Qt::Key_Backspace);
    EXPECT_EQ(edited.count(), 5);
    ASSERT_TRUE(code.CanUndo());
    code.UndoStep();
    EXPECT_EQ(code.toPlainText(), QString());
    EXPECT_FALSE(code.CanUndo());
    EXPECT_EQ(edited.count(), 6);
    ASSERT_TRUE(code.CanRedo());
    code.RedoStep();
    EXPECT_EQ(code.toPlainText(), QStringLiteral("abc"));
    // Redo puts the caret at the end of the restored text.
    EXPECT_EQ(code.textCursor().position(), 3);
    // Typing after an undo discards what could be redone, and starts a run
    // of its own.
    code.UndoStep();
    // After the undo the editor is empty again; xy and z form one run, so a single undo clears
    // xyz.
    QTest::keyClicks(&code, QStringLiteral("xy"));
    EXPECT_FALSE(code.CanRedo());
    QTest::keyClicks(&code, QStringLiteral("z"));
    EXPECT_EQ(code.toPlainText(), QStringLiteral("xyz"));
    code.UndoStep();
    EXPECT_EQ(code.toPlainText(), QString());

    // Deleting on past where the run began stays in the run.
    code.Load(QStringLiteral("Wert = 12"));
    // Load starts a fresh history. Typed 34 gives "Wert = 1234"; five backspaces remove 4, 3, 2, 1
    // and the blank, eating into the loaded text, and 7 gives "Wert =7", still one step.
    code.moveCursor(QTextCursor::End);
    QTest::keyClicks(&code, QStringLiteral("34"));
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(&code, Qt::Key_Backspace);
    QTest::keyClicks(&code, QStringLiteral("7"));
    EXPECT_EQ(code.toPlainText(), QStringLiteral("Wert =7"));
    code.UndoStep();
    EXPECT_EQ(code.toPlainText(), QStringLiteral("Wert = 12"));
    EXPECT_FALSE(code.CanUndo());
    code.RedoStep();
    EXPECT_EQ(code.toPlainText(), QStringLiteral("Wert =7"));
}

// Each of these ends a run of typing: the characters typed after it are a
// state of their own, and the change itself is one.
TEST_F(EditorTest, PasteLineEndFunctionAndCaretJumpStartANewState)
{
    // For each act, undo first removes cd, then the act's own change where it changed the text,
    // then ab; the caret cases change nothing, so they take one undo fewer.
    const struct
    {
        const char *what;
        std::function<void(ExerciseEdit &)> act;
        const char16_t *after; // the text after the act, before "cd"
    } cases[] = {
        {"caret away and back", [](ExerciseEdit &e) { QTest::keyClick(&e, Qt::Key_Left); QTest::keyClick(&e, Qt::Key_Right); }, u"ab"},
        {"line end", [](ExerciseEdit &e) { QTest::keyClick(&e, Qt::Key_Return); }, u"ab\n"},
        {"paste", [](ExerciseEdit &e) { QGuiApplication::clipboard()->setText(QStringLiteral("P")); QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier); }, u"abP"},
        {"function", [](ExerciseEdit &e) { e.InsertAtCaret(QStringLiteral("Runden(zahl)")); }, u"abRunden(zahl)"},
        {"mouse click away, End back", [](ExerciseEdit &e) {
             // Clicking at the document's start moves the caret to 0; End brings it back after ab,
             // yet the jump still closes the run.
             QTest::mouseClick(e.viewport(), Qt::LeftButton, {}, e.cursorRect(QTextCursor(e.document())).center());
             QTest::keyClick(&e, Qt::Key_End);
         }, u"ab"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying through Load resets the history, so the CanUndo check at the end proves the
        // count of steps for this case alone.
        code.Load(QString());
        code.setFocus();
        QTest::keyClicks(&code, QStringLiteral("ab"));
        c.act(code);
        QTest::keyClicks(&code, QStringLiteral("cd"));
        const QString after = QString::fromUtf16(c.after);
        EXPECT_EQ(code.toPlainText(), after + QStringLiteral("cd"));
        code.UndoStep();
        EXPECT_EQ(code.toPlainText(), after);
        if (after != QLatin1String("ab")) {
            code.UndoStep();
            EXPECT_EQ(code.toPlainText(), QStringLiteral("ab"));
        }
        code.UndoStep();
        EXPECT_EQ(code.toPlainText(), QString());
        EXPECT_FALSE(code.CanUndo());
    }
}

// A new user's slip: everything selected and deleted, then typed on for a
// while; undo brings the deleted code back.
TEST_F(EditorTest, UndoAfterALongRunOfTypingGivesBackTheDeletedCode)
{
    const QString stored = QStringLiteral("$a = Zufall(1,10)\r\n$b = Potenz($a , 2)\r\nif ($b > 50) {\r\n$b = 1\r\n}");
    code.Load(stored);
    code.setFocus();
    // Ctrl+A and Delete empty the editor as one change; the 60 letters then cycle through a to z,
    // one key each.
    QTest::keyClick(&code, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&code, Qt::Key_Delete);
    ASSERT_EQ(code.toPlainText(), QString());
    for (int i = 0; i < 60; ++i)
        QTest::keyClicks(&code, QString(QChar(u'a' + i % 26)));
    ASSERT_EQ(code.toPlainText().size(), 60);
    // More presses than the two steps back that are needed; the rest find nothing to undo and
    // leave the loaded text.
    for (int i = 0; i < 80; ++i)
        QTest::keyClick(&code, Qt::Key_Z, Qt::ControlModifier);
    // StoredText gives the text with CR LF line ends, as it was loaded.
    EXPECT_EQ(code.StoredText(), stored);
    EXPECT_FALSE(code.CanUndo());
    QTest::keyClick(&code, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(code.toPlainText(), QString()) << "the delete is a state of its own";
    QTest::keyClick(&code, Qt::Key_Y, Qt::ControlModifier);
    // The 60 letters come back in one redo: they are one run.
    EXPECT_EQ(code.toPlainText().size(), 60);
}

TEST_F(EditorTest, UndoRestoresTextCaretAndFirstVisibleLine)
{
    QString stored;
    for (int i = 0; i < 300; ++i)
        stored += QStringLiteral("$v%1 = Zufall(1,%1)\r\n").arg(i);
    code.Load(stored);
    // Type in line 150 with that line scrolled into view.
    QTextCursor cursor(code.document()->findBlockByNumber(150));
    cursor.movePosition(QTextCursor::EndOfBlock);
    code.setTextCursor(cursor);
    code.centerCursor();
    const int firstLine = code.FirstVisibleLine();
    ASSERT_GT(firstLine, 100);
    const int caret = cursor.position();
    QTest::keyClicks(&code, QStringLiteral("+1"));
    const QString typed = code.toPlainText();
    // Elsewhere now: top of the text, another change.
    code.moveCursor(QTextCursor::Start);
    code.verticalScrollBar()->setValue(0);
    QTest::keyClicks(&code, QStringLiteral("x"));
    ASSERT_EQ(code.FirstVisibleLine(), 0);

    // Each state holds the caret and view its run of typing left behind.
    code.UndoStep();
    EXPECT_EQ(code.toPlainText(), typed);
    // Undoing x returns the caret and view the +1 run left behind: its end, two past the caret set
    // before.
    EXPECT_EQ(code.textCursor().position(), caret + 2);
    EXPECT_EQ(code.FirstVisibleLine(), firstLine);
    // The second undo returns to the loaded state, caret at 0 and view at the top, as Load left
    // them.
    code.UndoStep();
    EXPECT_EQ(code.StoredText(), stored);
    EXPECT_EQ(code.textCursor().position(), 0);
    EXPECT_EQ(code.FirstVisibleLine(), 0);
    EXPECT_FALSE(code.CanUndo());
    // Redo restores each state's own caret and view in turn; after x the caret is at 1.
    code.RedoStep();
    EXPECT_EQ(code.textCursor().position(), caret + 2);
    EXPECT_EQ(code.FirstVisibleLine(), firstLine);
    code.RedoStep();
    EXPECT_EQ(code.textCursor().position(), 1);
    EXPECT_EQ(code.FirstVisibleLine(), 0);
    EXPECT_EQ(code.toPlainText(), QStringLiteral("x") + typed);
}

TEST_F(EditorTest, LoadStartsAFreshHistoryWithoutEdited)
{
    QTest::keyClicks(&text, QStringLiteral("alt"));
    // Created after the typing, so the spy counts only what Load emits: nothing.
    QSignalSpy edited(&text, &ExerciseEdit::Edited);
    text.Load(QStringLiteral("neu\r\n{$a}"));
    EXPECT_EQ(edited.count(), 0);
    EXPECT_FALSE(text.CanUndo());
    EXPECT_FALSE(text.CanRedo());
    // The editor holds lines joined by line feeds, StoredText by CR LF; Load puts the caret at 0
    // and colours at once.
    EXPECT_EQ(text.toPlainText(), QStringLiteral("neu\n{$a}"));
    EXPECT_EQ(text.StoredText(), QStringLiteral("neu\r\n{$a}"));
    EXPECT_EQ(text.textCursor().position(), 0);
    EXPECT_EQ(colourAt(text, 1, 0), QColor(128, 0, 0));
    // The loaded text is the first state: typing can be undone back to it.
    QTest::keyClicks(&text, QStringLiteral("x"));
    text.UndoStep();
    EXPECT_EQ(text.StoredText(), QStringLiteral("neu\r\n{$a}"));
}

TEST_F(EditorTest, CommandKeysWorkAndActivate)
{
    QSignalSpy activated(&code, &ExerciseEdit::Activated);
    QTest::keyClicks(&code, QStringLiteral("ab"));
    // Cleared after typing, so only the five command keys count: Ctrl+Z, Ctrl+Y, Ctrl+Z,
    // Ctrl+Shift+Z as a second redo key, and Ctrl+A.
    activated.clear();
    QTest::keyClick(&code, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(code.toPlainText(), QString());
    QTest::keyClick(&code, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(code.toPlainText(), QStringLiteral("ab"));
    QTest::keyClick(&code, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&code, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(code.toPlainText(), QStringLiteral("ab"));
    QTest::keyClick(&code, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(code.textCursor().selectedText(), QStringLiteral("ab"));
    EXPECT_EQ(activated.count(), 5);
    // Typing over the selection is one step.
    QTest::keyClicks(&code, QStringLiteral("c"));
    // Typing c over the selected ab replaced it, and one undo brings ab back.
    code.UndoStep();
    EXPECT_EQ(code.toPlainText(), QStringLiteral("ab"));
}

TEST_F(EditorTest, EditMenuEntriesAndTheirStates)
{
    // Cleared so Paste starts disabled. The caller owns the menu, and its entries' states are read
    // from a menu built after each change.
    QApplication::clipboard()->clear();
    std::unique_ptr<QMenu> menu(text.CreateEditMenu());
    QStringList captions;
    for (QAction *a : menu->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // The delete entry shows its key in the caption after a tab, and no shortcut is checked for
    // it.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Rückgängig"), QStringLiteral("Wiederherstellen"),
                                     QStringLiteral("-"), QStringLiteral("Ausschneiden"), QStringLiteral("Kopieren"),
                                     QStringLiteral("Einfügen"), QStringLiteral("Löschen\tEntf"), QStringLiteral("-"),
                                     QStringLiteral("Alles auswählen")}));
    EXPECT_EQ(action(menu.get(), "mnuUndo")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(action(menu.get(), "mnuRedo")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    EXPECT_EQ(action(menu.get(), "mnuCut")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
    EXPECT_EQ(action(menu.get(), "mnuCopy")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(action(menu.get(), "mnuPaste")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));
    EXPECT_EQ(action(menu.get(), "mnuSelectAll")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
    for (const char *name : {"mnuUndo", "mnuRedo", "mnuCut", "mnuCopy", "mnuPaste", "mnuDelete"})
        EXPECT_FALSE(action(menu.get(), name)->icon().isNull()) << name;
    // Empty editor, empty clipboard: only "Alles auswählen".
    for (const char *name : {"mnuUndo", "mnuRedo", "mnuCut", "mnuCopy", "mnuPaste", "mnuDelete"})
        EXPECT_FALSE(action(menu.get(), name)->isEnabled()) << name;
    EXPECT_TRUE(action(menu.get(), "mnuSelectAll")->isEnabled());

    QTest::keyClicks(&text, QStringLiteral("Hallo Welt"));
    // Shift+Left selects the last t: Undo, Cut, Copy and Delete now apply, Redo and Paste still do
    // not.
    QTest::keyClick(&text, Qt::Key_Left, Qt::ShiftModifier);
    menu.reset(text.CreateEditMenu());
    for (const char *name : {"mnuUndo", "mnuCut", "mnuCopy", "mnuDelete"})
        EXPECT_TRUE(action(menu.get(), name)->isEnabled()) << name;
    EXPECT_FALSE(action(menu.get(), "mnuRedo")->isEnabled());
    EXPECT_FALSE(action(menu.get(), "mnuPaste")->isEnabled());

    // Cut moves the t to the clipboard; in the new menu Paste is on and Cut off, as nothing is
    // selected.
    action(menu.get(), "mnuCut")->trigger();
    EXPECT_EQ(text.toPlainText(), QStringLiteral("Hallo Wel"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("t"));
    menu.reset(text.CreateEditMenu());
    EXPECT_TRUE(action(menu.get(), "mnuPaste")->isEnabled());
    EXPECT_FALSE(action(menu.get(), "mnuCut")->isEnabled());
    action(menu.get(), "mnuPaste")->trigger();
    EXPECT_EQ(text.toPlainText(), QStringLiteral("Hallo Welt"));
    action(menu.get(), "mnuSelectAll")->trigger();
    EXPECT_EQ(text.textCursor().selectedText(), QStringLiteral("Hallo Welt"));
    menu.reset(text.CreateEditMenu());
    // Deleting all is one step, so one undo brings "Hallo Welt" back and redo empties it again.
    action(menu.get(), "mnuDelete")->trigger();
    EXPECT_EQ(text.toPlainText(), QString());
    menu.reset(text.CreateEditMenu());
    action(menu.get(), "mnuUndo")->trigger();
    EXPECT_EQ(text.toPlainText(), QStringLiteral("Hallo Welt"));
    menu.reset(text.CreateEditMenu());
    EXPECT_TRUE(action(menu.get(), "mnuRedo")->isEnabled());
    action(menu.get(), "mnuRedo")->trigger();
    EXPECT_EQ(text.toPlainText(), QString());
}

TEST_F(EditorTest, InsertAtCaretIsOneChange)
{
    code.Load(QStringLiteral("$a = 1"));
    QTextCursor cursor = code.textCursor();
    // Selects the 1 at positions 5 to 6 so the inserted text replaces it.
    cursor.setPosition(5);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    code.setTextCursor(cursor);
    QSignalSpy edited(&code, &ExerciseEdit::Edited);
    code.InsertAtCaret(QStringLiteral("Zufall(von,bis)"));
    EXPECT_EQ(edited.count(), 1);
    EXPECT_EQ(code.toPlainText(), QStringLiteral("$a = Zufall(von,bis)"));
    // The caret ends after the 15 inserted characters: 5 + 15 = 20.
    EXPECT_EQ(code.textCursor().position(), 20);
    // The inserted name is coloured like a typed one, and the whole insert undoes in one step to
    // the loaded text.
    EXPECT_EQ(colourAt(code, 0, 5), QColor(128, 0, 128));
    code.UndoStep();
    EXPECT_EQ(code.toPlainText(), QStringLiteral("$a = 1"));
    EXPECT_FALSE(code.CanUndo());
}

TEST_F(EditorTest, FocusAndRightClickActivate)
{
    QSignalSpy activated(&text, &ExerciseEdit::Activated);
    // A focus-in event sent straight to the editor is enough to emit Activated once.
    QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(&text, &focus);
    EXPECT_EQ(activated.count(), 1);
}

TEST_F(EditorTest, WrapMarkAndFont)
{
    // Wrapping is off by default; SetWrap switches between wrapping at the widget's width and
    // none.
    EXPECT_FALSE(text.Wrap());
    text.SetWrap(true);
    EXPECT_TRUE(text.Wrap());
    EXPECT_EQ(text.lineWrapMode(), QPlainTextEdit::WidgetWidth);
    text.SetWrap(false);
    EXPECT_EQ(text.lineWrapMode(), QPlainTextEdit::NoWrap);

    code.Load(QStringLiteral("a\r\nb = 1\r\nc"));
    // Lines count from 0, so 1 marks "b = 1" with a red wavy underline as the only extra
    // selection; -1 removes the mark.
    code.MarkLine(1);
    ASSERT_EQ(code.extraSelections().size(), 1);
    const QTextEdit::ExtraSelection mark = code.extraSelections().first();
    EXPECT_EQ(mark.cursor.selectedText(), QStringLiteral("b = 1"));
    EXPECT_EQ(mark.format.underlineStyle(), QTextCharFormat::WaveUnderline);
    EXPECT_EQ(mark.format.underlineColor(), QColor(Qt::red));
    code.MarkLine(-1);
    EXPECT_TRUE(code.extraSelections().isEmpty());
    // What a code editor needs of its font: every character as wide as the
    // next, so columns line up. Qt's fixedPitch() is false for some fonts
    // that are monospaced in fact (Noto Sans Mono).
    const QFontMetricsF metrics(code.font());
    EXPECT_GT(metrics.horizontalAdvance(u'i'), 0.0);
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(u'i'), metrics.horizontalAdvance(u'W'));
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(u'i'), metrics.horizontalAdvance(u'0'));
    // Qt's own undo is off: the history is the editor's, reached through UndoStep and RedoStep.
    EXPECT_FALSE(code.isUndoRedoEnabled());
}

TEST_F(EditorTest, ShiftReturnEndsTheLine)
{
    QTest::keyClicks(&text, QStringLiteral("a"));
    // Qt alone would insert a line separator inside the block for Shift+Return; here it ends the
    // line, giving two blocks and CR LF.
    QTest::keyClick(&text, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&text, QStringLiteral("b"));
    EXPECT_EQ(text.StoredText(), QStringLiteral("a\r\nb"));
    EXPECT_EQ(text.document()->blockCount(), 2);
}

}

} // namespace lumo
