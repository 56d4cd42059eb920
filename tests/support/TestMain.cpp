#include "platform/LumoError.h"
#include "platform/modRC5.h"
#include "TestPaths.h"

#include <QCoreApplication>
#ifdef LUMO_TEST_WITH_GUI
#include <QApplication>
#endif
#include <gtest/gtest.h>

#include <cstdio>

using namespace lumo;

// Every test binary runs with the support library bound from the build tree,
// as the programs bind it from RC5/ beside them.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // A window would start a browser program after its first paint; the tests
    // that mean it switch it on again.
    // The check worker is built beside the programs, not beside the tests.
    if (qEnvironmentVariableIsEmpty("LUMO_CHECK_PROGRAM"))
        qputenv("LUMO_CHECK_PROGRAM", LUMO_TEST_BIN_DIR "lumocheck");
    if (qEnvironmentVariableIsEmpty("LUMO_BROWSER_PRESTART"))
        qputenv("LUMO_BROWSER_PRESTART", "0");
#ifdef LUMO_TEST_WITH_GUI
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    try {
        gRC5_Init(QStringLiteral(LUMO_TEST_RC5_DIR), true);
    } catch (const LumoError &e) {
        std::fprintf(stderr, "binding the support library failed: %s\n", qPrintable(e.description()));
        return 1;
    }
    return RUN_ALL_TESTS();
}
