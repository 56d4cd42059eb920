/*
 * Checks BrowserPlacement's geometry against fixed screens: Beside puts a wanted size next to a
 * main window, ForPreview lays out preview and main window together and may move the main window,
 * ClearOf puts the help off the preview, VisibleShare gives the uncovered part of a rectangle and
 * Inside fits a rectangle into an area. Each table case names the screen it stands for, and every
 * result is also checked to lie inside the available area.
 */
#include "preview/client/BrowserPlacement.h"

#include <gtest/gtest.h>

#include <QString>

namespace lumo {

// Where the browser window opens beside a main window, on screens of many
// sizes: beside where there is room, else over the main window, and always
// inside the available area.
namespace {

std::string text(const QRect &r)
{
    // Comparing "x,y wxh" strings makes a failed EXPECT_EQ print both rectangles readably.
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

TEST(BrowserPlacement, BesideWhereThereIsRoomElseOverButAlwaysInside)
{
    const QSize wanted(980, 760);
    struct Case
    {
        const char *name;
        QRect available;
        QRect mainWindow;
        QRect expected;
    };
    // Worked numbers: on the left the main window ends at 100 + 900 = 1000, where the browser
    // starts; on the right it starts at 1500 - 980 = 520; centred on full HD only 1920 - 1360 =
    // 560 remain on the right, so the width shrinks to 560; with the main window low, y becomes
    // 1040 - 760 = 280 so the bottom stays at 1040; at 1366 wide the window goes over the main
    // window and its height is cut to 728.
    const Case cases[] = {
        {"wide screen, main window on the left", QRect(0, 0, 2560, 1400), QRect(100, 80, 900, 700),
         QRect(1000, 80, 980, 760)},
        {"wide screen, main window on the right", QRect(0, 0, 2560, 1400), QRect(1500, 80, 900, 700),
         QRect(520, 80, 980, 760)},
        {"centred on full HD: the room of one side, narrower", QRect(0, 0, 1920, 1040), QRect(560, 120, 800, 800),
         QRect(1360, 120, 560, 760)},
        {"beside, but moved up to end above the panel", QRect(0, 0, 1920, 1040), QRect(0, 600, 900, 400),
         QRect(900, 280, 980, 760)},
        {"no room beside: over the main window", QRect(0, 0, 1366, 728), QRect(283, 50, 800, 600),
         QRect(283, 0, 980, 728)},
        {"900 pixels high: never past the bottom", QRect(0, 0, 1440, 860), QRect(20, 200, 1000, 600),
         QRect(20, 100, 980, 760)},
        {"small screen: cut to the available area", QRect(0, 0, 800, 600), QRect(10, 10, 700, 500),
         QRect(0, 0, 800, 600)},
        {"200 %: a screen of 960 x 510 logical pixels", QRect(0, 30, 960, 510), QRect(100, 60, 700, 450),
         QRect(0, 30, 960, 510)},
        {"second screen to the right of the first", QRect(1920, 0, 1920, 1080), QRect(1940, 100, 800, 600),
         QRect(2740, 100, 980, 760)},
        {"panel on the left", QRect(64, 0, 1856, 1080), QRect(64, 0, 1200, 900), QRect(1264, 0, 656, 760)},
    };
    for (const Case &c : cases) {
        const QRect placed = BrowserPlacement::Beside(c.mainWindow, wanted, c.available);
        EXPECT_EQ(text(placed), text(c.expected)) << c.name;
        EXPECT_TRUE(c.available.contains(placed)) << c.name;
        // A result not touching the main window counts as beside and must keep MinimumBesideWidth,
        // so the 560 and 656 wide cases need that minimum to be at most 560.
        const bool beside = !placed.intersects(c.mainWindow);
        if (beside)
            EXPECT_GE(placed.width(), BrowserPlacement::MinimumBesideWidth) << c.name;
    }
}

// A preview beside LumoCalc's and LumoQuiz's windows as they open on the
// screens teachers have: the code editor (or the question form) stays in
// sight, at least 80 % of it, and the help never opens over the preview.
TEST(BrowserPlacement, PreviewLeavesTheEditorInSightAndHelpKeepsClearOfIt)
{
    const QSize wanted(960, 720);
    struct Case
    {
        const char *name;
        QRect available;
        QRect mainWindow;
        QRect editor; // in the screen's coordinates
        bool movable;
        QRect preview;
        QRect mainAfter;
    };
    // LumoCalc opens 800 x 600 in the screen's middle, its code editor in
    // the lower half between the overview and the function list; LumoQuiz
    // opens 789 x 577, its question form beside the overview.
    const Case cases[] = {
        {"LumoCalc, 1366 x 900: the main window moves to the left edge", QRect(0, 0, 1366, 900),
         QRect(283, 150, 800, 600), QRect(480, 470, 380, 230), true, QRect(800, 150, 566, 720),
         QRect(0, 150, 800, 600)},
        {"LumoCalc, 1920 x 1080: beside it on the right", QRect(0, 0, 1920, 1080), QRect(560, 240, 800, 600),
         QRect(757, 560, 380, 230), true, QRect(1360, 240, 560, 720), QRect(560, 240, 800, 600)},
        {"LumoQuiz, 1366 x 900", QRect(0, 0, 1366, 900), QRect(288, 161, 789, 577), QRect(470, 200, 600, 520),
         true, QRect(789, 161, 577, 720), QRect(0, 161, 789, 577)},
        {"LumoQuiz, 1920 x 1080", QRect(0, 0, 1920, 1080), QRect(565, 251, 789, 577), QRect(747, 290, 600, 520),
         true, QRect(1354, 251, 566, 720), QRect(565, 251, 789, 577)},
        {"LumoCalc maximised on 1366 x 900: over its right side, narrower", QRect(0, 0, 1366, 900),
         QRect(0, 0, 1366, 900), QRect(190, 470, 910, 400), false, QRect(809, 0, 557, 720),
         QRect(0, 0, 1366, 900)},
        {"LumoCalc maximised on 1920 x 1080", QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080),
         QRect(190, 560, 1460, 480), false, QRect(960, 0, 960, 720), QRect(0, 0, 1920, 1080)},
        {"a wide window nearer the right edge: moved there, the preview over its left side",
         QRect(0, 0, 1366, 900), QRect(200, 100, 1100, 700), QRect(400, 450, 700, 300), true,
         QRect(0, 100, 606, 720), QRect(266, 100, 1100, 700)},
    };
    for (const Case &c : cases) {
        const BrowserPlacement::Layout layout =
            BrowserPlacement::ForPreview(c.available, c.mainWindow, c.editor, wanted, c.movable);
        EXPECT_EQ(text(layout.preview), text(c.preview)) << c.name;
        EXPECT_EQ(text(layout.mainWindow), text(c.mainAfter)) << c.name;
        EXPECT_TRUE(c.available.contains(layout.preview)) << c.name;
        EXPECT_TRUE(c.available.contains(layout.mainWindow)) << c.name;
        EXPECT_EQ(layout.mainWindow.size(), c.mainWindow.size()) << c.name << ": the main window keeps its size";
        // The editor is given at the original main window's screen place, so it is shifted as far
        // as the layout moved the main window: by -283 in the first case, putting it at 197 to 577
        // and clear of the preview starting at 800.
        const QRect editor = c.editor.translated(layout.mainWindow.topLeft() - c.mainWindow.topLeft());
        // In the maximised 1366 x 900 case the preview covers 291 x 250 of the 910 x 400 editor,
        // which leaves just over 0.80 of it in sight.
        EXPECT_GE(BrowserPlacement::VisibleShare(editor, layout.preview), BrowserPlacement::EditorInSight) << c.name;
        EXPECT_GE(layout.preview.width(), BrowserPlacement::MinimumPageWidth) << c.name;

        // The help is placed after the layout, against the moved main window and the final
        // preview.
        const QRect help = BrowserPlacement::ClearOf(c.available, layout.mainWindow, wanted, layout.preview);
        EXPECT_FALSE(help.intersects(layout.preview)) << c.name << ": help at " << text(help);
        EXPECT_TRUE(c.available.contains(help)) << c.name;
        EXPECT_GE(help.width(), BrowserPlacement::MinimumPageWidth) << c.name;
    }
}

TEST(BrowserPlacement, VisibleShareAndHelpWithoutPreview)
{
    // VisibleShare goes by area: half the square covered gives 0.5, no overlap gives 1.0, and an
    // empty rectangle counts as fully visible.
    EXPECT_DOUBLE_EQ(BrowserPlacement::VisibleShare(QRect(0, 0, 100, 100), QRect(50, 0, 100, 100)), 0.5);
    EXPECT_DOUBLE_EQ(BrowserPlacement::VisibleShare(QRect(0, 0, 100, 100), QRect(200, 0, 10, 10)), 1.0);
    EXPECT_DOUBLE_EQ(BrowserPlacement::VisibleShare(QRect(), QRect(0, 0, 10, 10)), 1.0);
    // Without a preview the help opens as every browser window does.
    const QRect available(0, 0, 1920, 1080);
    const QRect main(560, 240, 800, 600);
    EXPECT_EQ(BrowserPlacement::ClearOf(available, main, QSize(960, 720), QRect()),
              BrowserPlacement::Beside(main, QSize(960, 720), available));
    // A preview filling all but a sliver: the narrowest page, reaching in.
    const QRect help = BrowserPlacement::ClearOf(available, main, QSize(960, 720), QRect(100, 0, 1820, 1080));
    EXPECT_EQ(help.width(), BrowserPlacement::MinimumPageWidth);
    EXPECT_EQ(help.left(), 0);
}

TEST(BrowserPlacement, InsideMovesBeforeItCuts)
{
    const QRect available(0, 0, 1000, 800);
    // Inside moves first: 900 + 400 exceeds 1000, so x becomes 1000 - 400 = 600, and y likewise
    // 800 - 300 = 500; only a width over 1000 is cut, at x 0; an empty area leaves the rectangle
    // as it is.
    EXPECT_EQ(BrowserPlacement::Inside(QRect(900, 700, 400, 300), available), QRect(600, 500, 400, 300));
    EXPECT_EQ(BrowserPlacement::Inside(QRect(-50, -20, 400, 300), available), QRect(0, 0, 400, 300));
    EXPECT_EQ(BrowserPlacement::Inside(QRect(100, 100, 1200, 300), available), QRect(0, 100, 1000, 300));
    EXPECT_EQ(BrowserPlacement::Inside(QRect(100, 100, 400, 300), QRect()), QRect(100, 100, 400, 300));
}

}

} // namespace lumo
