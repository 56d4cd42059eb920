/*
 * Runs the built lumo tool once as a child process, feeds it input, then collects its exit code
 * and both output streams. It allows 30 s to start and 120 s to finish.
 */
#include "LumoRun.h"

#include "TestPaths.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace lumo {

LumoRun LumoRun::of(const QStringList &arguments, const QByteArray &input)
{
    LumoRun run;
    QProcess process;
    process.start(QStringLiteral(LUMO_TEST_BIN_DIR "lumo"), arguments);
    if (!process.waitForStarted(30000)) {
        ADD_FAILURE() << "lumo did not start: " << process.errorString().toStdString();
        return run;
    }
    process.write(input);
    process.closeWriteChannel();
    // On a timeout the process is killed and reaped, and exitCode keeps its -1.
    if (!process.waitForFinished(120000)) {
        ADD_FAILURE() << "lumo did not finish: " << arguments.join(u' ').toStdString();
        process.kill();
        process.waitForFinished();
        return run;
    }
    // After a crash exitCode stays -1; only a normal exit records the program's own code.
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace lumo
