// A document from elsewhere, opened and saved in LumoCalc: whatever the
// author did not edit leaves the file as it came, value and type.
#include "CalcFlowFixture.h"

#include "gui/ProgramContext.h"
#include "document/cModel.h"
#include "platform/modRC5.h"

#include <QTest>

namespace lumo {

namespace {

class CalcRoundTripTest : public CalcFlowFixture
{
};

// Builds a document with values the program would not write itself, opens it, visits both
// variants, saves it unedited and compares every cell, then checks that one edit changes one cell.
TEST_F(CalcRoundTripTest, SavingLeavesEveryCellTheAuthorDidNotEdit)
{
    const QString document = path(QStringLiteral("arbeit/fremd.lumocalc"));
    {
        cModel model(DocumentKind::Calc);
        model.CreateDB();
        auto db = model.Connection();
        // hex(zeroblob(n)) gives 2n zeros, so replacing each "00" yields n copies: 50 × "Titel "
        // is 300 characters, and 8000 × "Lang " is 40000, the length checked below. The page topic
        // is stored as a number and the audience as NULL, to test that types survive.
        db->Execute(QStringLiteral(
            "UPDATE head SET headGUID='{0F8FAD5B-D9CB-469F-A165-70867728950E}', "
            "headTitle=replace(hex(zeroblob(50)),'00','Titel '), headDescription=replace(hex(zeroblob(8000)),'00',"
            "'Lang '), headPageTopic=42, headAudience=NULL, headIncludes='TRUE', headContentLanguage='Deutsch', "
            "headVersion=1000, headDate='2024-03-05 14:22:10'"));
        // The text has a bare LF and the code mixes CRLF and a trailing LF; the image is 50 ×
        // "bilder", 300 characters.
        db->Execute(QStringLiteral(
            "UPDATE exercise SET exerciseText='Text mit' || char(10) || 'LF und {$a}', "
            "exerciseCode='$a = 1' || char(13,10) || '$b = 2' || char(10), "
            "exerciseImage=replace(hex(zeroblob(50)),'00','bilder'), exerciseLB=5"));
        // The second row puts text into the id and line-break columns and NULL into the image.
        db->Execute(QStringLiteral("INSERT INTO exercise (exerciseGUID,exerciseId,exerciseText,exerciseCode,"
                                   "exerciseImage,exerciseLB) VALUES ('{zweite}','1','{$b}','$b = 2',NULL,'1')"));
        model.SaveFile(document);
    }
    const QStringList before = documentCells(document);
    // Twelve head cells plus six for each of the two exercise rows.
    ASSERT_EQ(before.size(), 12 + 2 * 6);

    start(document);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.value(0).text);
    EXPECT_EQ(text(QStringLiteral("txtDescription")).size(), 40000);
    EXPECT_EQ(text(QStringLiteral("txtID")), QStringLiteral("{0F8FAD5B-D9CB-469F-A165-70867728950E}"));
    click(QStringLiteral("btnExercise"));
    EXPECT_EQ(text(QStringLiteral("txtImage")).size(), 300);
    // Showing the second variant and going back loads both rows into the editors before the save.
    click(QStringLiteral("btnNext"));
    click(QStringLiteral("btnFirst"));

    click(QStringLiteral("btnSave"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.value(0).text);
    EXPECT_EQ(documentCells(document), before);

    // An edit writes its own column, and only that one.
    type(QStringLiteral("txtImage"), QStringLiteral("bild.png"));
    click(QStringLiteral("btnSave"));
    const QStringList after = documentCells(document);
    QStringList changed;
    // Each differing cell is named by the part of its label before the first colon; after.value(i)
    // gives an empty string when the new list is shorter.
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (before.at(i) != after.value(i))
            changed << after.value(i).section(QLatin1Char(':'), 0, 0);
    }
    EXPECT_EQ(changed, QStringList{QStringLiteral("exercise row 1 exerciseImage")});
}

} // namespace

} // namespace lumo
