// A row taken before its delete and put back: under its old key, over the
// row when it is still there, as a new row when not.
#include "document/RowSnapshot.h"
#include "document/cModel.h"

#include <gtest/gtest.h>

namespace lumo {

namespace {

QString rowsOf(cModel &model)
{
    return model.Connection()
        ->Scalar(QStringLiteral("SELECT group_concat(exerciseGUID || ':' || exerciseId || ':' || exerciseText || ':' "
                                "|| exerciseLB, ' ') FROM (SELECT * FROM exercise ORDER BY exerciseId)"))
        .toString();
}

TEST(RowSnapshot, TakenRowComesBackUnderItsKeyAsNewRowOrOverTheEmptiedOne)
{
    cModel model(DocumentKind::Calc);
    model.CreateDB();
    model.Connection()->Execute(QStringLiteral("DELETE FROM exercise"));
    model.Connection()->Execute(QStringLiteral(
        "INSERT INTO exercise (exerciseGUID,exerciseId,exerciseText,exerciseCode,exerciseLB) VALUES "
        "('A',1,'eins','$a = 1',0), ('B',2,'zwei','$b = 2',1), ('C',3,'drei','',0)"));
    const QString before = rowsOf(model);

    auto rs = model.GetRecordset(QStringLiteral("SELECT * FROM exercise ORDER BY exerciseId"));
    ASSERT_TRUE(RowSnapshot::MoveTo(*rs, QStringLiteral("exerciseGUID"), QStringLiteral("B")));
    const RowSnapshot taken = RowSnapshot::Take(*rs);
    EXPECT_EQ(taken.Value(QStringLiteral("EXERCISETEXT")).toString(), QStringLiteral("zwei"));
    rs->Delete();
    rs->UpdateBatch();
    EXPECT_EQ(rowsOf(model), QStringLiteral("A:1:eins:0 C:3:drei:0"));

    taken.Restore(model, QStringLiteral("exercise"), QStringLiteral("exerciseGUID"));
    EXPECT_EQ(rowsOf(model), before);

    // The row is still there but emptied: it takes its fields again.
    model.Connection()->Execute(QStringLiteral("UPDATE exercise SET exerciseText='', exerciseLB=0 WHERE exerciseGUID='B'"));
    taken.Restore(model, QStringLiteral("exercise"), QStringLiteral("exerciseGUID"));
    EXPECT_EQ(rowsOf(model), before);

    EXPECT_FALSE(RowSnapshot::MoveTo(*rs, QStringLiteral("exerciseGUID"), QStringLiteral("X")));
    EXPECT_TRUE(RowSnapshot().isEmpty());
    rs->MoveLast();
    rs->MoveNext();
    EXPECT_TRUE(RowSnapshot::Take(*rs).isEmpty()) << "after the last row there is nothing to take";
}

}

} // namespace lumo
