// The undo history's ring on a real editor box.
#include "editors/calc/cUndo.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <array>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace lumo {

namespace {

// Each test drives a fresh cUndo attached to a real QPlainTextEdit.
class UndoRing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Turning off the box's own undo leaves restoring to cUndo alone.
        box.setUndoRedoEnabled(false);
        undo.SetRtfBox(&box);
    }

    // Shows a text and records it with a caret at its end.
    void record(const QString &text)
    {
        box.setPlainText(text);
        // The three numbers are the selection start, the selection length and the scroll position,
        // as the selection test below checks. Here there is no selection, the caret is at the end
        // and there is no scrolling.
        undo.Add(qint32(text.size()), 0, 0);
    }

    int caret() const { return box.textCursor().position(); }

    QPlainTextEdit box;
    cUndo undo;
};

TEST_F(UndoRing, EmptyHistoryHasNothingToStepTo)
{
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(undo.CanRedo());
    EXPECT_EQ(undo.RtfBox(), &box);
}

// A single state has no earlier state to go back to.
TEST_F(UndoRing, OneAddCannotBeUndone)
{
    record(QStringLiteral("a"));
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(undo.CanRedo());
}

TEST_F(UndoRing, TwoAddsUndoToTheFirst)
{
    record(QStringLiteral("a"));
    record(QStringLiteral("ab"));
    ASSERT_TRUE(undo.CanUndo());
    undo.Undo();
    EXPECT_EQ(box.toPlainText(), QStringLiteral("a"));
    EXPECT_EQ(caret(), 1);
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_TRUE(undo.CanRedo());
    undo.Redo();
    EXPECT_EQ(box.toPlainText(), QStringLiteral("ab"));
    EXPECT_TRUE(undo.CanUndo());
    EXPECT_FALSE(undo.CanRedo());
}

// The ring holds 51 states. After 60 adds, 50 undos reach the oldest, which is the state recorded
// with text "9": 60 − 51 = 9 states were overwritten.
TEST_F(UndoRing, SixtyAddsKeepTheLast51)
{
    for (int i = 0; i < 60; ++i)
        record(QString::number(i));
    int steps = 0;
    while (undo.CanUndo()) {
        undo.Undo();
        ++steps;
    }
    EXPECT_EQ(steps, 50);
    // The oldest kept state is the tenth recorded.
    EXPECT_EQ(box.toPlainText(), QStringLiteral("9"));
    int redos = 0;
    while (undo.CanRedo()) {
        undo.Redo();
        ++redos;
    }
    EXPECT_EQ(redos, 50);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("59"));
}

// Adding "ax" while "ab" and "abc" wait for redo discards both, so "ax" follows "a" directly.
TEST_F(UndoRing, AddAfterUndoDropsTheRedoStates)
{
    record(QStringLiteral("a"));
    record(QStringLiteral("ab"));
    record(QStringLiteral("abc"));
    undo.Undo();
    undo.Undo();
    ASSERT_TRUE(undo.CanRedo());
    record(QStringLiteral("ax"));
    EXPECT_FALSE(undo.CanRedo());
    ASSERT_TRUE(undo.CanUndo());
    undo.Undo();
    EXPECT_EQ(box.toPlainText(), QStringLiteral("a"));
    EXPECT_FALSE(undo.CanUndo());
}

// Init clears the history in both directions, even with redo states pending.
TEST_F(UndoRing, InitAfterUndosEmptiesTheHistory)
{
    record(QStringLiteral("a"));
    record(QStringLiteral("ab"));
    record(QStringLiteral("abc"));
    undo.Undo();
    undo.Init();
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(undo.CanRedo());
}

TEST_F(UndoRing, RestoringIsNotRecordedAgain)
{
    // Every text change records a state, so the three setPlainText calls give three states.
    QObject::connect(&box, &QPlainTextEdit::textChanged, [this] { undo.Add(0, 0, 0); });
    box.setPlainText(QStringLiteral("eins"));
    box.setPlainText(QStringLiteral("zwei"));
    box.setPlainText(QStringLiteral("drei"));
    bool sawRestoring = false;
    // The second handler reads Restoring during the change the undo itself causes. The first
    // handler's Add in that same change must record nothing, or redo would be lost.
    QObject::connect(&box, &QPlainTextEdit::textChanged, [&] { sawRestoring = undo.Restoring(); });
    undo.Undo();
    EXPECT_TRUE(sawRestoring);
    EXPECT_FALSE(undo.Restoring());
    EXPECT_EQ(box.toPlainText(), QStringLiteral("zwei"));
    undo.Undo();
    EXPECT_EQ(box.toPlainText(), QStringLiteral("eins"));
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_TRUE(undo.CanRedo());
}

TEST_F(UndoRing, RestoresSelectionAndFirstLineAndClampsTheSelection)
{
    // The fixed height makes the 200 lines scroll, so the scroll value 40 can be restored.
    box.resize(300, 120);
    QString lines;
    for (int i = 0; i < 200; ++i)
        lines += QStringLiteral("Zeile %1\n").arg(i);
    box.setPlainText(lines);
    undo.Add(20, 5, 40);
    box.setPlainText(QStringLiteral("kurz"));
    undo.Add(0, 0, 0);
    box.setPlainText(QStringLiteral("ganz anders"));
    // The selection of 50 characters from position 2 runs past the 11 characters of "ganz anders",
    // so it is clamped to end at 11.
    undo.Add(2, 50, 0);
    undo.Undo();
    undo.Undo();
    EXPECT_EQ(box.toPlainText(), lines);
    EXPECT_EQ(box.textCursor().selectionStart(), 20);
    EXPECT_EQ(box.textCursor().selectionEnd(), 25);
    EXPECT_EQ(box.verticalScrollBar()->value(), 40);
    undo.Redo();
    undo.Redo();
    EXPECT_EQ(box.toPlainText(), QStringLiteral("ganz anders"));
    EXPECT_EQ(box.textCursor().selectionStart(), 2);
    EXPECT_EQ(box.textCursor().selectionEnd(), 11);
}

TEST_F(UndoRing, KeepsNoBreakSpaces)
{
    const QString text = QStringLiteral("5\u00A0km");
    record(text);
    record(QStringLiteral("x"));
    undo.Undo();
    // The no-break space U+00A0 survives the store and restore through BoxText.
    EXPECT_EQ(cUndo::BoxText(&box), text);
}

}

namespace {

// The history as a plain ring of whole texts, the way it is meant to
// behave, against which the real one runs through random edits.
struct PlainRing
{
    // oldest and current are both −1 while empty. redo counts the states ahead of current that
    // Redo can reach.
    std::array<QString, cUndo::Slots> texts;
    int oldest = -1;
    int current = -1;
    int redo = 0;

    void add(const QString &text)
    {
        // Advancing onto oldest means the ring is full, so the oldest state is given up.
        current = (current + 1) % cUndo::Slots;
        redo = 0;
        if (current == oldest)
            oldest = (oldest + 1) % cUndo::Slots;
        texts[size_t(current)] = text;
        if (oldest < 0)
            oldest = 0;
    }
    // With one state, current equals oldest and nothing can be undone.
    bool canUndo() const { return current >= 0 && current != oldest; }
    QString undo()
    {
        // Adding Slots before the modulo keeps the index non-negative when current is 0.
        current = (current + cUndo::Slots - 1) % cUndo::Slots;
        ++redo;
        return texts[size_t(current)];
    }
    QString redoStep()
    {
        current = (current + 1) % cUndo::Slots;
        --redo;
        return texts[size_t(current)];
    }
    // A run of typing goes on: the current state takes the text.
    void extend(const QString &text)
    {
        // The current state is replaced only when there are no redo states and it has an earlier
        // state. Otherwise the first state, or the one reached by undo, would be overwritten, so a
        // new state is added.
        if (redo != 0 || !canUndo())
            add(text);
        else
            texts[size_t(current)] = text;
    }
};

// withRuns: some records extend the current state instead of adding one.
void RandomEdits(bool withRuns)
{
    QPlainTextEdit box;
    box.setUndoRedoEnabled(false);
    cUndo undo;
    undo.SetRtfBox(&box);
    PlainRing model;
    // A fixed seed makes every run the same sequence, so a failing step can be found again.
    quint32 seed = 12345;
    auto next = [&seed](int bound) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of this linear congruential generator repeat with short periods, so they
        // are shifted away before the modulo.
        return int((seed >> 8) % quint32(bound));
    };
    // The empty piece turns an edit into a pure deletion. Newlines and the no-break space test
    // what survives the store and restore.
    const QString pieces[] = {QStringLiteral("a"), QStringLiteral("\n"), QStringLiteral("{$x}"),
                              QStringLiteral("Zeile\nzwei"), QStringLiteral("\u00A0"), QString()};
    box.setPlainText(QStringLiteral("Anfang\nmit {$a} und |b|\nEnde"));
    undo.Add(0, 0, 0);
    model.add(box.toPlainText());
    for (int step = 0; step < 3000; ++step) {
        const int action = next(10);
        auto edit = [&] {
            // characterCount includes the final paragraph separator, so this is the text length.
            // The start lies in 0..length, and the selection is up to 3 characters, clamped to the
            // end.
            const int length = box.document()->characterCount() - 1;
            QTextCursor cursor(box.document());
            const int at = next(length + 1);
            cursor.setPosition(at);
            cursor.setPosition(qMin(length, at + next(4)), QTextCursor::KeepAnchor);
            cursor.insertText(pieces[next(6)]);
        };
        // Now and then an edit that is not recorded before the next step.
        if (next(8) == 0)
            edit();
        // Actions 0–5 record a state (60 %), 6–7 undo and 8–9 redo.
        if (action < 6) {
            // One to three edits, then the state is recorded.
            const int edits = 1 + next(3);
            for (int e = 0; e < edits; ++e)
                edit();
            if (withRuns && next(3) == 0) {
                undo.Extend(0, 0, 0);
                model.extend(cUndo::BoxText(&box));
            } else {
                undo.Add(0, 0, 0);
                model.add(cUndo::BoxText(&box));
            }
        } else if (action < 8) {
            // Availability is compared before stepping, so a mismatch fails before the model
            // moves.
            ASSERT_EQ(undo.CanUndo(), model.canUndo());
            if (model.canUndo()) {
                undo.Undo();
                ASSERT_EQ(cUndo::BoxText(&box), model.undo()) << "step " << step;
            }
        } else {
            ASSERT_EQ(undo.CanRedo(), model.redo != 0);
            if (model.redo != 0) {
                undo.Redo();
                ASSERT_EQ(cUndo::BoxText(&box), model.redoStep()) << "step " << step;
            }
        }
        if (step % 97 == 0) {
            // Every state still held gives its text.
            for (int k = 0, slot = model.oldest; k < cUndo::Slots; ++k, slot = (slot + 1) % cUndo::Slots) {
                ASSERT_EQ(undo.StateText(slot), model.texts[size_t(slot)]) << "slot " << slot;
                if (slot == (model.current + model.redo) % cUndo::Slots)
                    break;
            }
        }
    }
}

TEST(UndoModel, RandomEditsUndoAndRedoLikeWholeTexts)
{
    RandomEdits(false);
}

TEST(UndoModel, RandomRunsOfTypingUndoAndRedoLikeWholeTexts)
{
    RandomEdits(true);
}

}

} // namespace lumo
