#pragma once

#include <QtGlobal>

namespace lumo {

// Whether a process runs: it exists and is no zombie waiting for its parent.
bool ProcessRuns(qint64 pid);
// Waits up to timeoutMs, handling events, for the process to end.
bool WaitForProcessEnd(qint64 pid, int timeoutMs);

} // namespace lumo
