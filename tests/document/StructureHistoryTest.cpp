// Moving and duplicating rows of the exercise table, and the structural
// history that undoes such steps one by one: on a document opened from its
// file and saved back, rows, order, GUIDs and pictures as before each step.
#include "document/RowStore.h"
#include "document/StructureHistory.h"
#include "document/cModel.h"
#include "platform/LumoError.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace lumo {

namespace {

// The rows in order: GUID, number, question, picture, first response and
// its flag. Copies show as "*" + the GUID they were made from.
QString rowsOf(cModel &model, const QHash<QString, QString> &copies = {})
{
    // A new store over the body table. Numbers gives each key with its row number, in row order.
    RowStore store(model, RowStore::Table::Body);
    QStringList rows;
    for (const auto &[key, number] : store.Numbers()) {
        const RowSnapshot row = store.Take(key);
        // A copy is shown as "*" plus its source, because its own GUID is new on every run.
        rows.append(copies.value(key, key) + QLatin1Char(':') + number.toString() + QLatin1Char(':')
                    + row.Value(QStringLiteral("bodyQuestion")).toString() + QLatin1Char(':')
                    + row.Value(QStringLiteral("bodyImage")).toString() + QLatin1Char(':')
                    + row.Value(QStringLiteral("bodyResponse1")).toString() + QLatin1Char(':')
                    + row.Value(QStringLiteral("bodyGuelty1")).toString());
    }
    return rows.join(QLatin1Char(' '));
}

class StructureHistoryTest : public ::testing::Test
{
protected:
    // The rows are written and saved first, and the model then opens the file, so each test works
    // on a document read back from disk.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("test.lumoquiz"));
        cModel made(DocumentKind::Quiz);
        made.CreateDB();
        // Numbers with a gap and out of insertion order, as older documents
        // have them.
        made.Connection()->Execute(QStringLiteral(
            "INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyImage,bodyResponse1,bodyGuelty1,bodyResponses) VALUES "
            "('C',7,'Drei?','','c',0,2), ('A',1,'Eins?','','a',1,2), ('B',2,'Zwei?','bilder/b.png','b',1,3)"));
        // The document is saved before the numbers are ever renumbered, so the gap and the order
        // of insertion are stored as they are.
        made.SaveFile(file);
        model.OpenFile(file);
    }

    // RowStore is created per call over the shared model, so it keeps nothing between calls.
    RowStore store() { return RowStore(model, RowStore::Table::Body); }

    QTemporaryDir dir;
    QString file;
    // The model is opened in SetUp and reopened by some tests, always from the saved file.
    cModel model{DocumentKind::Quiz};
};

TEST_F(StructureHistoryTest, MovesAndCopiesKeepEveryFieldAndNumberTheRowsInTheirNewOrder)
{
    struct Case
    {
        const char *name;
        std::function<void(const RowStore &)> change;
        QString rows;
    };
    // MoveTo takes a zero-based position, clamps one past the end to the last place and numbers
    // every row from 1 again. An unknown key changes nothing, so the gap up to 7 stays. Duplicate
    // puts the copy right after its source, with a new GUID and the same fields.
    const QList<Case> cases = {
        {"first row one down", [](const RowStore &s) { s.MoveTo(QStringLiteral("A"), 1); },
         QStringLiteral("B:1:Zwei?:bilder/b.png:b:1 A:2:Eins?::a:1 C:3:Drei?::c:0")},
        {"last row to the top", [](const RowStore &s) { s.MoveTo(QStringLiteral("C"), 0); },
         QStringLiteral("C:1:Drei?::c:0 A:2:Eins?::a:1 B:3:Zwei?:bilder/b.png:b:1")},
        {"past the end stays last", [](const RowStore &s) { s.MoveTo(QStringLiteral("A"), 99); },
         QStringLiteral("B:1:Zwei?:bilder/b.png:b:1 C:2:Drei?::c:0 A:3:Eins?::a:1")},
        {"an unknown row moves nothing", [](const RowStore &s) { s.MoveTo(QStringLiteral("X"), 0); },
         QStringLiteral("A:1:Eins?::a:1 B:2:Zwei?:bilder/b.png:b:1 C:7:Drei?::c:0")},
        {"copy with its picture after the original", [](const RowStore &s) { s.Duplicate(QStringLiteral("B")); },
         QStringLiteral("A:1:Eins?::a:1 B:2:Zwei?:bilder/b.png:b:1 *B:3:Zwei?:bilder/b.png:b:1 C:4:Drei?::c:0")},
        {"copy of the last row", [](const RowStore &s) { s.Duplicate(QStringLiteral("C")); },
         QStringLiteral("A:1:Eins?::a:1 B:2:Zwei?:bilder/b.png:b:1 C:3:Drei?::c:0 *C:4:Drei?::c:0")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Reopening the saved file gives each case the same starting rows.
        model.OpenFile(file);
        const QStringList before = store().Keys();
        c.change(store());
        QHash<QString, QString> copies;
        for (const QString &key : store().Keys()) {
            if (!before.contains(key)) {
                EXPECT_EQ(key.size(), 36) << "a new GUID";
                // A copy sits right after its source, so the key just before it is the GUID it was
                // made from.
                copies.insert(key, QLatin1Char('*') + before.at(store().Keys().indexOf(key) - 1));
            }
        }
        // The order survives the file.
        model.SaveFile(file + QStringLiteral(".neu"));
        model.OpenFile(file + QStringLiteral(".neu"));
        EXPECT_EQ(rowsOf(model, copies), c.rows);
    }
    // Duplicating an unknown key returns an empty GUID.
    EXPECT_EQ(store().Duplicate(QStringLiteral("X")), QString());
}

TEST_F(StructureHistoryTest, StepsAreUndoneOneByOneLastFirst)
{
    StructureHistory history;
    const RowStore rows = store();
    QStringList states = {rowsOf(model)};
    struct Step
    {
        QString note;
        std::optional<QStringList> touched;
        std::function<void()> change;
    };
    QString copy;
    // touched lists the rows whose fields must be kept for the undo: none for a copy or a move,
    // the deleted row for a delete. std::nullopt keeps every row.
    const QList<Step> steps = {
        {QStringLiteral("Frage 2 dupliziert."), QStringList(), [&] { copy = rows.Duplicate(QStringLiteral("B")); }},
        {QStringLiteral("Frage 1 nach unten verschoben."), QStringList(), [&] { rows.MoveTo(QStringLiteral("A"), 1); }},
        {QStringLiteral("Frage 2 gelöscht."), QStringList{QStringLiteral("B")},
         [&] { rows.Remove(QStringLiteral("B")); }},
        // A change that may touch any row: every row is kept.
        {QStringLiteral("Fragen importiert."), std::nullopt, [&] {
             rows.InsertNew(QStringLiteral("N"), 10);
             model.Connection()->Execute(QStringLiteral("UPDATE body SET bodyQuestion='Neu?' WHERE bodyGUID='C'"));
         }},
    };
    for (const Step &step : steps) {
        // Record runs the change itself, so the state is taken after each step.
        history.Record(model, RowStore::Table::Body, step.note, step.touched, false, step.change);
        states.append(rowsOf(model));
    }
    ASSERT_EQ(history.Depth(), 4);
    EXPECT_NE(states.last().indexOf(QStringLiteral("C:")), -1);

    // Undo goes from the last step back to the first, and after each undo the rows must equal the
    // state from before that step.
    for (qsizetype i = steps.size() - 1; i >= 0; --i) {
        SCOPED_TRACE(steps.at(i).note.toStdString());
        EXPECT_EQ(history.NextNote(), steps.at(i).note);
        const auto undone = history.Undo(model);
        ASSERT_TRUE(undone.has_value());
        EXPECT_EQ(undone->note, steps.at(i).note);
        EXPECT_EQ(rowsOf(model), states.at(i));
    }
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.Undo(model).has_value());
    // After undoing the copy, its new GUID is gone.
    EXPECT_EQ(store().Keys(), (QStringList{"A", "B", "C"}));
    // In the state after the copy, the picture path appears twice.
    EXPECT_EQ(states.at(1).count(QStringLiteral("bilder/b.png")), 2) << "the copy has the picture";
}

TEST_F(StructureHistoryTest, UndoKeepsLaterEditsOfOtherRowsAndTellsWhatToShowAndTheModifiedFlag)
{
    StructureHistory history;
    const RowStore rows = store();
    // The last argument names the row to show after undoing the move. For the delete, which passes
    // none, the deleted row is shown.
    history.Record(model, RowStore::Table::Body, QStringLiteral("Frage 3 nach oben verschoben."), QStringList(), false,
                   [&] { rows.MoveTo(QStringLiteral("C"), 1); }, QStringLiteral("C"));
    // The flag given to Record is the modified state that Undo reports back, unless
    // DocumentChanged is called afterwards.
    history.Record(model, RowStore::Table::Body, QStringLiteral("Frage 1 gelöscht."), QStringList{"A"}, true,
                   [&] { rows.Remove(QStringLiteral("A")); });
    // An edit after the steps: the text stays, and the document no longer
    // is as saved after undoing.
    model.Connection()->Execute(QStringLiteral("UPDATE body SET bodyQuestion='Neu?' WHERE bodyGUID='C'"));
    // This marks every recorded step, so each of them now reports the document as modified when
    // undone.
    history.DocumentChanged();

    auto undone = history.Undo(model);
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->showAfterUndo, QStringLiteral("A")) << "the row put back";
    EXPECT_TRUE(undone->documentModified);
    undone = history.Undo(model);
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->showAfterUndo, QStringLiteral("C"));
    EXPECT_TRUE(undone->documentModified);
    // Undo put back the order and C's old number 7, but kept the later text edit on C, which no
    // step touched.
    EXPECT_EQ(rowsOf(model), QStringLiteral("A:1:Eins?::a:1 B:2:Zwei?:bilder/b.png:b:1 C:7:Neu?::c:0"));

    // Without later changes the flag comes back as it was.
    history.Record(model, RowStore::Table::Body, QStringLiteral("x"), QStringList(), false,
                   [&] { rows.MoveTo(QStringLiteral("C"), 0); });
    // With no change after this step, Undo reports the false flag that was given to Record.
    EXPECT_FALSE(history.Undo(model)->documentModified);
}

TEST_F(StructureHistoryTest, AFailedChangeLeavesTheStoreAsItWasAndRecordsNothing)
{
    StructureHistory history;
    const QString before = rowsOf(model);
    // The change moves and deletes before it throws. Record must undo both and let the exception
    // pass out as LumoError.
    EXPECT_THROW(history.Record(model, RowStore::Table::Body, QStringLiteral("x"), QStringList(), false,
                                [&] {
                                    store().MoveTo(QStringLiteral("C"), 0);
                                    store().Remove(QStringLiteral("A"));
                                    throw LumoError::runtime(LumoErrors::InvalidArgument);
                                }),
                 LumoError);
    EXPECT_EQ(rowsOf(model), before);
    EXPECT_FALSE(history.CanUndo());

    // Only the latest steps are kept.
    for (int i = 0; i < StructureHistory::MaxSteps + 5; ++i)
        history.Record(model, RowStore::Table::Body, QString::number(i), QStringList(), false,
                       [&] { store().MoveTo(QStringLiteral("A"), i % 3); });
    EXPECT_EQ(history.Depth(), StructureHistory::MaxSteps);
    // The newest step is numbered MaxSteps plus four, so it is the next one to undo.
    EXPECT_EQ(history.NextNote(), QString::number(StructureHistory::MaxSteps + 4));
}

}

} // namespace lumo
