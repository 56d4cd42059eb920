// The variant editor on real documents: what it shows, what Save writes,
// moving, adding and deleting variants, the line-break flag.
#include "ExerciseEditorFixture.h"

#include "editors/calc/ExerciseForm.h"
#include "platform/LumoError.h"

#include <QGroupBox>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSplitter>

namespace lumo {

namespace {

// Delete on the only variant of an untitled document leaves exactly one row in the store, and the
// caption stays at 1 of 1.
TEST_F(ExerciseEditor, NewDocumentShowsOneEmptyVariantThatDeleteKeeps)
{
    openNew();
    EXPECT_EQ(editor->Caption(), QStringLiteral("Aufgabenvariante 1 von 1"));
    // The group box title holds the same caption with an ampersand before the A, which makes Alt+A
    // its access key; the string from Caption() has no ampersand.
    EXPECT_EQ(editor->Form().fraQuestion->title(), QStringLiteral("&Aufgabenvariante 1 von 1"));
    EXPECT_TRUE(text()->toPlainText().isEmpty());
    EXPECT_TRUE(code()->toPlainText().isEmpty());
    EXPECT_FALSE(editor->DataChanged());
    editor->Delete();
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(editor->Caption(), QStringLiteral("Aufgabenvariante 1 von 1"));
}

// open({}) writes a document with no exercise rows. The editor still shows an empty variant as 1
// of 1, and its row appears only once typed text is saved.
TEST_F(ExerciseEditor, DocumentWithoutVariantsGetsOneWhenTheAuthorWrites)
{
    open({});
    EXPECT_EQ(editor->Caption(), QStringLiteral("Aufgabenvariante 1 von 1"));
    EXPECT_EQ(rows(), 0);
    editor->Save(false);
    EXPECT_EQ(rows(), 0) << "an untouched empty variant is not written";
    typeAtEnd(text(), QStringLiteral("Neu"));
    // MoveNext on the only variant stays where it is but still saves the edit first, which inserts
    // the row. That row gets exerciseId 0, the first number.
    editor->MoveNext();
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(stored(QStringLiteral("exerciseText"), editor->CurrentGuid()).toString(), QStringLiteral("Neu"));
    EXPECT_EQ(stored(QStringLiteral("exerciseId"), editor->CurrentGuid()).toInt(), 0);
}

TEST_F(ExerciseEditor, DeletingTheOnlyVariantEmptiesIt)
{
    // A sole variant with number 4, text, code and picture. Delete blanks the three columns in
    // place instead of removing the row, clears the fields and marks the document modified.
    open({{QStringLiteral("G"), 4, QStringLiteral("Text"), QStringLiteral("$a = 1"), QStringLiteral("a.png")}});
    editor->Delete();
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(stored(QStringLiteral("exerciseText"), QStringLiteral("G")).toString(), QString());
    EXPECT_EQ(stored(QStringLiteral("exerciseCode"), QStringLiteral("G")).toString(), QString());
    EXPECT_EQ(stored(QStringLiteral("exerciseImage"), QStringLiteral("G")).toString(), QString());
    EXPECT_TRUE(text()->toPlainText().isEmpty());
    EXPECT_TRUE(image()->text().isEmpty());
    EXPECT_TRUE(context.document.IsModified());
}

// DataChanged compares the fields with what was last read or saved, so it is not a sticky flag.
// Typing a character and then backspacing it reports false again, and the same holds for an Enter
// in the code.
TEST_F(ExerciseEditor, DataChangedByFingerprint)
{
    openThree();
    EXPECT_FALSE(editor->DataChanged());
    typeAtEnd(text(), QStringLiteral("x"));
    EXPECT_TRUE(editor->DataChanged());
    QTest::keyClick(text(), Qt::Key_Backspace);
    EXPECT_FALSE(editor->DataChanged()) << "typed and deleted again";
    typeAtEnd(code(), QStringLiteral("\n"));
    EXPECT_TRUE(editor->DataChanged());
    QTest::keyClick(code(), Qt::Key_Backspace);
    EXPECT_FALSE(editor->DataChanged());

    // A blank made a no-break space looks the same but is another text.
    QTextCursor cursor = text()->textCursor();
    // Positions count characters from the start of "Null {$a}", so the selection from 4 to 5
    // covers the blank; the keyClicks then replace the selection.
    cursor.setPosition(4); // "Null {$a}": the blank after "Null"
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    text()->setTextCursor(cursor);
    QTest::keyClicks(text(), QStringLiteral("\u00A0"));
    EXPECT_TRUE(editor->DataChanged()) << "a blank replaced by a no-break space";
    // Save writes the no-break space as typed and makes the saved state the new reference. Putting
    // the plain blank back afterwards therefore counts as a change again.
    editor->Save();
    EXPECT_EQ(stored(QStringLiteral("exerciseText"), QStringLiteral("G0")).toString(), QStringLiteral("Null\u00A0{$a}"));
    // The cursor is the copy taken before the save. Setting 4 to 5 on it and applying it selects
    // the no-break space again.
    cursor.setPosition(4);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    text()->setTextCursor(cursor);
    QTest::keyClicks(text(), QStringLiteral(" "));
    EXPECT_TRUE(editor->DataChanged()) << "and back";

    image()->setFocus();
    QTest::keyClicks(image(), QStringLiteral("b.png"));
    EXPECT_TRUE(editor->DataChanged()) << "an edit of the picture field";
    // SetDataChanged overrides the comparison both ways: false hides a real picture edit, and true
    // reports a change where there is none.
    editor->SetDataChanged(false);
    EXPECT_FALSE(editor->DataChanged());
    editor->SetDataChanged(true);
    EXPECT_TRUE(editor->DataChanged());
}

// Lines typed with Enter are stored joined by CR LF: "Null {$a}", Enter and "zweite Zeile" are
// stored as "Null {$a}\r\nzweite Zeile". exerciseLB is 0 because the line-break flag was never
// set.
TEST_F(ExerciseEditor, SaveWritesTheShownVariantWithCrLf)
{
    openThree();
    typeAtEnd(text(), QStringLiteral("\nzweite Zeile"));
    typeAtEnd(code(), QStringLiteral("\n$b = 2"));
    editor->Save(false);
    EXPECT_FALSE(editor->DataChanged());
    EXPECT_TRUE(context.document.IsModified());
    EXPECT_EQ(stored(QStringLiteral("exerciseText"), QStringLiteral("G0")).toString(),
              QStringLiteral("Null {$a}\r\nzweite Zeile"));
    EXPECT_EQ(stored(QStringLiteral("exerciseCode"), QStringLiteral("G0")).toString(), QStringLiteral("$a = 1\r\n$b = 2"));
    EXPECT_EQ(stored(QStringLiteral("exerciseLB"), QStringLiteral("G0")).toInt(), 0);

    // Nothing changed: nothing is written, the flag stays as it is.
    context.document.SetModified(false);
    // The document's modified flag was cleared just before. A second Save with nothing changed
    // must not set it again.
    editor->Save(false);
    EXPECT_FALSE(context.document.IsModified());
}

// openThree stores G0, G2 and G1 with numbers 0, 2 and 1. Moves follow the numbers, so the order
// is G0, G1, G2. Every move saves a pending edit first, even MovePrevious on the first variant,
// which stays where it is.
TEST_F(ExerciseEditor, MovesSaveAndStayAtTheEnds)
{
    openThree();
    EXPECT_EQ(editor->CurrentGuid(), QStringLiteral("G0"));
    typeAtEnd(text(), QStringLiteral("!"));
    editor->MovePrevious();
    EXPECT_EQ(editor->CurrentGuid(), QStringLiteral("G0")) << "previous on the first stays";
    EXPECT_EQ(stored(QStringLiteral("exerciseText"), QStringLiteral("G0")).toString(), QStringLiteral("Null {$a}!"));
    EXPECT_EQ(editor->Caption(), QStringLiteral("Aufgabenvariante 1 von 3"));

    editor->MoveNext();
    EXPECT_EQ(editor->CurrentGuid(), QStringLiteral("G1"));
    EXPECT_EQ(text()->toPlainText(), QStringLiteral("Eins {$a}"));
    EXPECT_EQ(editor->Caption(), QStringLiteral("Aufgabenvariante 2 von 3"));
    typeAtEnd(code(), QStringLiteral(" + 1"));
    // MoveLast from G1 saves its code edit and jumps to G2, whose picture field shows the stored
    // zwei.png.
    editor->MoveLast();
    EXPECT_EQ(stored(QStringLiteral("exerciseCode"), QStringLiteral("G1")).toString(), QStringLiteral("$a = 1 + 0 + 1"));
    EXPECT_EQ(editor->CurrentGuid(), QStringLiteral("G2"));
    EXPECT_EQ(image()->text(), QStringLiteral("zwei.png"));
    editor->MoveNext();
    EXPECT_EQ(editor->CurrentGuid(), QStringLiteral("G2")) << "next on the last stays";
    EXPECT_EQ(editor->Caption(), QStringLiteral("Aufgabenvariante 3 von 3"));
    editor->MoveFirst();
    EXPECT_EQ(editor->CurrentGuid(), QStringLiteral("G0"));
    // After the moves and their saves, no unsaved edit remains.
    EXPECT_FALSE(editor->DataChanged());
}

// With numbers 0 and 2 in use, the new variant gets 3, one above the highest number rather than
// the free 1. It is placed last, as 3 of 3.
TEST_F(ExerciseEditor, AddNewAfterNumbersZeroAndTwoGivesThree)
{
    open({{QStringLiteral("G0"), 0, QStringLiteral("Null"), {}, {}},
          {QStringLiteral("G2"), 2, QStringLiteral("Zwei"), {}, {}}});
    typeAtEnd(text(), QStringLiteral("?"));
    // The spy counts PositionChanged emitted by AddNew; at least one emission is required, and the
    // exact count is left open.
    QSignalSpy positions(editor.get(), &ExercisePane::PositionChanged);
    editor->AddNew();
    EXPECT_EQ(stored(QStringLiteral("exerciseText"), QStringLiteral("G0")).toString(), QStringLiteral("Null?"))
        << "the shown variant is saved first";
    EXPECT_EQ(editor->Caption(), QStringLiteral("Aufgabenvariante 3 von 3"));
    EXPECT_GE(positions.count(), 1);
    const QString guid = editor->CurrentGuid();
    // The new GUID must be upper-case hex in groups of 8-4-4-4-12, without braces.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(guid).hasMatch()) << guid.toStdString();
    EXPECT_EQ(stored(QStringLiteral("exerciseId"), guid).toInt(), 3);
    EXPECT_EQ(rows(), 3) << "the new variant is in the store at once";
    EXPECT_TRUE(text()->toPlainText().isEmpty());
    EXPECT_TRUE(code()->toPlainText().isEmpty());
    EXPECT_FALSE(editor->DataChanged());
    EXPECT_TRUE(context.document.IsModified());
}

// From G1, the second of three, Delete removes the row itself, so the stored query returns an
// invalid QVariant. The following variant, G2, is then shown as 2 of 2. Deleting G2, now the last,
// falls back to the previous one, G0.
TEST_F(ExerciseEditor, DeleteShowsTheNeighbourAndLeavesTheStore)
{
    openThree();
    editor->MoveNext();
    editor->Delete();
    EXPECT_EQ(rows(), 2);
    EXPECT_FALSE(stored(QStringLiteral("exerciseId"), QStringLiteral("G1")).isValid());
    EXPECT_EQ(editor->CurrentGuid(), QStringLiteral("G2"));
    EXPECT_EQ(editor->Caption(), QStringLiteral("Aufgabenvariante 2 von 2"));
    editor->Delete();
    EXPECT_EQ(editor->CurrentGuid(), QStringLiteral("G0"));
    EXPECT_EQ(editor->Caption(), QStringLiteral("Aufgabenvariante 1 von 1"));
}

TEST_F(ExerciseEditor, LineBreakFollowsTheVariantAndIsSaved)
{
    open({{QStringLiteral("G0"), 0, QStringLiteral("lang"), {}, {}},
          {QStringLiteral("G1"), 1, QStringLiteral("kurz"), {}, {}}});
    // exerciseLB is set to -1 directly in the store. Read(true) then reloads, so the editor sees a
    // value it did not write itself.
    context.document.Store().Connection()->Execute(QStringLiteral("UPDATE exercise SET exerciseLB=-1 WHERE exerciseGUID='G1'"));
    editor->Read(true);
    // The spy is attached only after the reload, so the count below starts with the move to G1.
    QSignalSpy changes(editor.get(), &ExercisePane::LineBreakChanged);
    EXPECT_FALSE(editor->LineBreak());
    EXPECT_FALSE(text()->Wrap());
    editor->MoveNext();
    EXPECT_TRUE(editor->LineBreak()) << "any stored value but 0 counts as set";
    EXPECT_TRUE(text()->Wrap());
    EXPECT_FALSE(code()->Wrap()) << "code never wraps";
    // Only the move to G1 has raised LineBreakChanged so far: once, with true.
    ASSERT_EQ(changes.count(), 1);
    EXPECT_TRUE(changes[0][0].toBool());

    // Switching the flag off stops wrapping at once and counts as an edit, so MovePrevious saves 0
    // for G1.
    editor->SetLineBreak(false);
    EXPECT_FALSE(text()->Wrap());
    ASSERT_EQ(changes.count(), 2);
    EXPECT_TRUE(editor->DataChanged()) << "switching the flag is an edit of the variant";
    editor->MovePrevious();
    EXPECT_EQ(stored(QStringLiteral("exerciseLB"), QStringLiteral("G1")).toInt(), 0);
    // G0 had 0; switching it on is saved as 1 when moving on, not as the -1 that was read for G1.
    editor->SetLineBreak(true);
    editor->MoveNext();
    EXPECT_EQ(stored(QStringLiteral("exerciseLB"), QStringLiteral("G0")).toInt(), 1);
    // Count: 1 on moving to G1, 2 on switching off, none on moving back to G0 (off on both), 3 on
    // switching on, 4 on moving to G1, whose saved flag is now 0. Setting the current value adds
    // no fifth.
    editor->SetLineBreak(editor->LineBreak());
    EXPECT_EQ(changes.count(), 4) << "setting the same value raises nothing";
}

TEST_F(ExerciseEditor, ScriptOfTheShownVariantOrOfAll)
{
    openThree();
    editor->MoveLast();
    // ToHtml(true) renders only the shown variant, here G2 after MoveLast. ToHtml(false) renders
    // all of them in number order: Null, Eins, Zwei.
    const QString preview = editor->ToHtml(true);
    EXPECT_TRUE(preview.contains(QStringLiteral("Zwei"))) << preview.toStdString();
    EXPECT_FALSE(preview.contains(QStringLiteral("Eins")));
    const QString all = editor->ToHtml(false);
    EXPECT_LT(all.indexOf(QStringLiteral("Null")), all.indexOf(QStringLiteral("Eins")));
    EXPECT_LT(all.indexOf(QStringLiteral("Eins")), all.indexOf(QStringLiteral("Zwei")));
    // Only G2 has a picture. The list holds "1" at index 0 and G2's file name at index 1.
    EXPECT_EQ(editor->ToImageList().value(0), QStringLiteral("1"));
    EXPECT_EQ(editor->ToImageList().value(1), QStringLiteral("zwei.png"));
}

TEST_F(ExerciseEditor, CompilerErrorsPassOnWithTheEditorsTag)
{
    // The text "{$a" lacks its closing brace. ToHtml(false) must throw a LumoError with number
    // Compiler whose source contains " ucExercise.ToHtml."; FAIL fails the test if nothing is
    // thrown.
    open({{QStringLiteral("G0"), 0, QStringLiteral("{$a"), QStringLiteral("$a = 1"), {}}});
    try {
        editor->ToHtml(false);
        FAIL() << "no error";
    } catch (const LumoError &error) {
        EXPECT_EQ(error.number(), LumoErrors::Compiler);
        EXPECT_TRUE(error.source().contains(QStringLiteral(" ucExercise.ToHtml."))) << error.source().toStdString();
    }
}

// setSizes asks for the extremes 0 and 10000, and the splitter's minimum sizes must still hold.
// The code frame's top stays at least 140 pixels down and at least 120 above the bottom: in the
// 540-pixel window from make(), between 140 and 420.
TEST_F(ExerciseEditor, SplitterKeepsItsLimits)
{
    openNew();
    QSplitter *splitter = editor->Form().picSP;
    splitter->setSizes({0, 10000});
    EXPECT_GE(editor->Form().fraCode->mapTo(editor.get(), QPoint(0, 0)).y(), 140);
    splitter->setSizes({10000, 0});
    const int codeTop = editor->Form().fraCode->mapTo(editor.get(), QPoint(0, 0)).y();
    EXPECT_LE(codeTop, editor->height() - 120);
    // Nothing of the code frame is cut off at its smallest.
    EXPECT_GE(editor->Form().fraCode->height(), editor->Form().fraCode->minimumSizeHint().height());
}

}

} // namespace lumo
