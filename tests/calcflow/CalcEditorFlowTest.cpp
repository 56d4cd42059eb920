// A variant deleted in LumoCalc's window and put back with "Rückgängig": at
// its place, with its text, code, picture and id, and the document as saved.
#include "CalcFlowFixture.h"

#include "gui/DeleteUndoBar.h"
#include "gui/ProgramContext.h"
#include "document/cModel.h"
#include "editors/calc/ucExercise.h"
#include "WaitUntil.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace lumo {

namespace {

class CalcEditorFlowTest : public CalcFlowFixture
{
protected:
    QString undoNote() const { return window->UndoBar()->Note(); }
    bool modified() const { return window->Context().document.IsModified(); }
    QString row(const QString &guid) const
    {
        return window->Context()
            .document.Store().Connection()
            ->Scalar(QStringLiteral("SELECT exerciseId || '|' || exerciseImage || '|' || exerciseText || '|' || "
                                    "exerciseCode || '|' || exerciseLB FROM exercise WHERE exerciseGUID=?"),
                     {guid})
            .toString();
    }
};

TEST_F(CalcEditorFlowTest, ADeletedVariantComesBackAtItsPlaceWithEverything)
{
    start();
    fillHead();
    click(QStringLiteral("btnExercise"));
    const QList<Variant> variants = threeVariants();
    for (qsizetype i = 0; i < variants.size(); ++i) {
        if (i > 0)
            click(QStringLiteral("btnAdd"));
        typeVariant(variants[i]);
    }
    dialogs.chooseFile(path(QStringLiteral("arbeit/obst")));
    click(QStringLiteral("mnuSaveAs"));
    ASSERT_FALSE(modified());
    click(QStringLiteral("btnFirst"));
    click(QStringLiteral("btnNext"));
    const QString guid = exercise().CurrentGuid();
    const QString stored = row(guid);
    ASSERT_FALSE(stored.isEmpty());

    // Deleted by keyboard: the typing goes on in the variant's text.
    QWidget *deleteButton = window->ToolBar()->widgetForAction(window->Button(QStringLiteral("btnDelete")));
    deleteButton->setFocus();
    // On a real display the focus arrives with the window system's event.
    LUMO_WAIT_EQ(QApplication::focusWidget(), deleteButton, 5000);
    QTest::keyClick(deleteButton, Qt::Key_Space);
    EXPECT_EQ(exercise().Count(), 2);
    EXPECT_EQ(undoNote(), QStringLiteral("Variante 2 gelöscht."));
    EXPECT_EQ(QApplication::focusWidget(), control(QStringLiteral("txtText")));
    EXPECT_TRUE(modified());

    // The access key presses the button as a click would, a moment later.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    LUMO_WAIT_EQ(undoNote(), QString(), 5000);
    EXPECT_EQ(exercise().Count(), 3);
    EXPECT_EQ(exercise().Caption(), QStringLiteral("Aufgabenvariante 2 von 3"));
    EXPECT_EQ(exercise().CurrentGuid(), guid);
    EXPECT_EQ(row(guid), stored);
    expectVariantShown(variants[1]);
    EXPECT_FALSE(modified()) << "the document is as saved";
    EXPECT_EQ(QApplication::focusWidget(), control(QStringLiteral("txtText")));
    click(QStringLiteral("btnNext"));
    expectVariantShown(variants[2]);

    // The only variant is emptied rather than removed; "Rückgängig" fills it
    // again, with an edit it had not saved yet.
    click(QStringLiteral("btnDelete"));
    click(QStringLiteral("btnDelete"));
    ASSERT_EQ(exercise().Count(), 1);
    type(QStringLiteral("txtCode"), variants[0].code + QStringLiteral("\n$d = 1"));
    const QString onlyGuid = exercise().CurrentGuid();
    click(QStringLiteral("btnDelete"));
    EXPECT_EQ(undoNote(), QStringLiteral("Variante 1 gelöscht."));
    EXPECT_EQ(text(QStringLiteral("txtCode")), QString());
    QTest::mouseClick(window->UndoBar()->UndoButton(), Qt::LeftButton);
    EXPECT_EQ(exercise().CurrentGuid(), onlyGuid);
    EXPECT_EQ(text(QStringLiteral("txtText")), variants[0].text);
    EXPECT_EQ(text(QStringLiteral("txtCode")), variants[0].code + QStringLiteral("\n$d = 1"));
    EXPECT_TRUE(text(QStringLiteral("txtImage")).endsWith(variants[0].picture));
    EXPECT_TRUE(modified());

    // Typing ends the chance to put it back.
    click(QStringLiteral("btnDelete"));
    ASSERT_FALSE(undoNote().isEmpty());
    type(QStringLiteral("txtText"), QStringLiteral("Neu"));
    EXPECT_EQ(undoNote(), QString());
    EXPECT_FALSE(exercise().UndoOffered());
    EXPECT_TRUE(exercise().CanUndoStep()) << "the overview still undoes it";
}

}

} // namespace lumo
