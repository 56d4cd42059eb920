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
        const bool beside = !placed.intersects(c.mainWindow);
        if (beside)
            EXPECT_GE(placed.width(), BrowserPlacement::MinimumBesideWidth) << c.name;
    }
}

TEST(BrowserPlacement, InsideMovesBeforeItCuts)
{
    const QRect available(0, 0, 1000, 800);
    EXPECT_EQ(BrowserPlacement::Inside(QRect(900, 700, 400, 300), available), QRect(600, 500, 400, 300));
    EXPECT_EQ(BrowserPlacement::Inside(QRect(-50, -20, 400, 300), available), QRect(0, 0, 400, 300));
    EXPECT_EQ(BrowserPlacement::Inside(QRect(100, 100, 1200, 300), available), QRect(0, 100, 1000, 300));
    EXPECT_EQ(BrowserPlacement::Inside(QRect(100, 100, 400, 300), QRect()), QRect(100, 100, 400, 300));
}

}

} // namespace lumo
