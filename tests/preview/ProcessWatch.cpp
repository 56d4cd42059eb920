/*
 * Polls /proc to tell whether a process still runs, counting a zombie as ended, and waits for its
 * end while keeping Qt events handled.
 */
#include "ProcessWatch.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace lumo {

bool ProcessRuns(qint64 pid)
{
    if (pid <= 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // pid (comm) state ...
    const QByteArray line = stat.readAll();
    // The state letter follows the last ')' and a space; the name in parentheses may itself
    // contain ')' or spaces, so the last one is taken, and a line too short counts as not running.
    const qsizetype end = line.lastIndexOf(')');
    return end >= 0 && end + 2 < line.size() && line.at(end + 2) != 'Z';
}

bool WaitForProcessEnd(qint64 pid, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (ProcessRuns(pid)) {
        if (deadline.hasExpired())
            return false;
        // Handling events lets queued signals arrive while waiting; the sleep keeps the loop from
        // spinning.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return true;
}

} // namespace lumo
