/*
 * Starts each of the three programs offscreen with a temporary config folder, then checks it from
 * outside the process. Its memory map must show the Qt Widgets library but nothing named
 * WebEngine. With LUMO_EXIT_AFTER_FIRST_PAINT set, it must end normally with code 0.
 */
#include "TestPaths.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace lumo {

// The programs start without the web engine, which only the browser program
// links, and end at their first paint when the start-up benchmark asks.
namespace {

const char *const Programs[] = {"LumoCalc", "LumoQuiz", "LumoCode"};

class ProgramWithoutWebEngine : public ::testing::Test
{
protected:
    void start(QProcess &process, const char *program, bool exitAfterFirstPaint)
    {
        // config is a fixture member, so one temporary folder serves every program of a test, and
        // XDG_CONFIG_HOME keeps settings away from the user's own.
        ASSERT_TRUE(config.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        if (exitAfterFirstPaint)
            environment.insert(QStringLiteral("LUMO_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(LUMO_TEST_BIN_DIR) + QString::fromLatin1(program));
        ASSERT_TRUE(process.waitForStarted()) << program;
    }

    QTemporaryDir config;
};

TEST_F(ProgramWithoutWebEngine, NoProgramLoadsTheWebEngine)
{
    for (const char *program : Programs) {
        QProcess process;
        start(process, program, false);
        // Every library the program links is mapped before its main runs.
        QByteArray maps;
        // Polls /proc/<pid>/maps every 10 ms, up to 500 times (about 5 s), until the widgets
        // library appears.
        for (int i = 0; i < 500 && !maps.contains("libQt6Widgets"); ++i) {
            QThread::msleep(10);
            QFile file(QStringLiteral("/proc/%1/maps").arg(process.processId()));
            if (file.open(QIODevice::ReadOnly))
                maps = file.readAll();
        }
        EXPECT_TRUE(maps.contains("libQt6Widgets")) << program;
        // Any mapped path containing "WebEngine" counts, whichever of its modules it is.
        EXPECT_FALSE(maps.contains("WebEngine")) << program;
        process.kill();
        process.waitForFinished();
    }
}

TEST_F(ProgramWithoutWebEngine, EveryProgramEndsAtItsFirstPaintWhenAsked)
{
    for (const char *program : Programs) {
        QProcess process;
        start(process, program, true);
        // The program has 30 seconds to paint once and exit.
        ASSERT_TRUE(process.waitForFinished(30000)) << program;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << program;
        EXPECT_EQ(process.exitCode(), 0) << program << process.readAllStandardError().toStdString();
    }
}

}

} // namespace lumo
