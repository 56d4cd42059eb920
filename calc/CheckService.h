#pragma once

namespace lumo {

// The inside of the check worker (bin/lumocheck): caps its own address
// space, turns a crash or an exhausted memory into an exit code the window
// can tell apart, then answers checks read from standard input on standard
// output until the input ends. See CheckWorker for the other side.
namespace CheckService {

// Returns the process's exit code.
int Serve();

}

} // namespace lumo
