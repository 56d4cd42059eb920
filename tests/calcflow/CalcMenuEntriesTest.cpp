// LumoCalc's drop-down menus hold its own commands only: questions from and
// to a question bank are LumoQuiz's.
#include "CalcFlowFixture.h"

#include <QAction>
#include <QMenu>

namespace lumo {

namespace {

class CalcMenuEntriesTest : public CalcFlowFixture
{
};

TEST_F(CalcMenuEntriesTest, NoQuestionImportOrGiftExport)
{
    start();
    for (const char *entry : {"mnuImportQuestions", "mnuImportClipboard", "mnuExportGift", "mnuExportMoodleXml"})
        EXPECT_EQ(window->Button(QString::fromLatin1(entry)), nullptr) << entry;
    for (const char *menu : {"MOpen", "MSave"}) {
        for (QAction *action : window->Menu(QString::fromLatin1(menu))->actions())
            EXPECT_FALSE(action->text().contains(QStringLiteral("Fragen")) || action->text().contains(QStringLiteral("GIFT"))
                         || action->text().contains(QStringLiteral("Moodle")))
                << qPrintable(action->text());
    }
}

} // namespace

} // namespace lumo
