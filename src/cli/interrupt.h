#pragma once

#include <atomic>

namespace lumok {

// Ctrl+C (SIGINT) and SIGTERM, caught from CatchInterrupts on: they set the flag instead of ending the process,
// so that a command can end its work in order.
void CatchInterrupts();

// Cleared by CatchInterrupts, set by an interrupt; a lock-free atomic, which a signal handler may set.
const std::atomic<bool>& InterruptFlag();

}  // namespace lumok
