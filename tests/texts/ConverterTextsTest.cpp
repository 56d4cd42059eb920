// Every text of LumoCode's window against the reviewed list in golden/:
// the window, its toolbar and info menu, and the error box of a reference
// that names no character. LUMO_UPDATE_GOLDEN=1 rewrites the list.
#include "TestFiles.h"
#include "TestPaths.h"
#include "TextInventory.h"

#include "gui/ProgramContext.h"
#include "windows/code/frmMain.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

namespace lumo {

namespace {

TEST(ConverterTexts, EveryTextEqualsTheReviewedList)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", tmp.path().toUtf8());
    RecordingDialogs dialogs;
    ProgramContext context{StartupProgram::LumoCode(), QStringLiteral(LUMO_TEST_BIN_DIR)};
    {
        frmMain window(context);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

        TextInventory texts;
        texts.AddWidgets(&window);
        // Both sources and the wrap switched off show their states.
        window.Button(QStringLiteral("btnFromJs"))->trigger();
        window.Button(QStringLiteral("btnLineBreak"))->trigger();
        texts.AddWidgets(&window);
        window.Pane()->setPlainText(QStringLiteral("&#1114112;"));
        window.Button(QStringLiteral("btnToSTR"))->trigger();
        texts.AddDialogs(dialogs);
        EXPECT_FALSE(dialogs.messages.isEmpty());
        EXPECT_TRUE(TestFiles::matchesGolden(QStringLiteral(LUMO_TEST_SOURCE_DIR "tests/texts/golden/LumoCode.txt"),
                                             texts.Lines()));
        window.close();
    }
    if (oldRuntime.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
}

} // namespace

} // namespace lumo
