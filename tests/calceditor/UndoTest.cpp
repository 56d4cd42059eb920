// The undo history's ring on a real editor box.
#include "cUndo.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

class UndoRing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        box.setUndoRedoEnabled(false);
        undo.SetRtfBox(&box);
    }

    // Shows a text and records it with a caret at its end.
    void record(const QString &text)
    {
        box.setPlainText(text);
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
    QObject::connect(&box, &QPlainTextEdit::textChanged, [this] { undo.Add(0, 0, 0); });
    box.setPlainText(QStringLiteral("eins"));
    box.setPlainText(QStringLiteral("zwei"));
    box.setPlainText(QStringLiteral("drei"));
    bool sawRestoring = false;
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
    box.resize(300, 120);
    QString lines;
    for (int i = 0; i < 200; ++i)
        lines += QStringLiteral("Zeile %1\n").arg(i);
    box.setPlainText(lines);
    undo.Add(20, 5, 40);
    box.setPlainText(QStringLiteral("kurz"));
    undo.Add(0, 0, 0);
    box.setPlainText(QStringLiteral("ganz anders"));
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
    EXPECT_EQ(cUndo::BoxText(&box), text);
}

}
