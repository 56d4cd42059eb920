#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lumo {

// One finished run of this build's lumo tool. The exit code is -1 when the
// program did not start, crashed or had to be killed, so no test mistakes
// such a run for a result.
class LumoRun
{
public:
    // Feeds input to standard input, closes it and waits for the end.
    static LumoRun of(const QStringList &arguments, const QByteArray &input = {});

    QString outText() const { return QString::fromUtf8(out); }
    QString errText() const { return QString::fromUtf8(err); }

    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

} // namespace lumo
