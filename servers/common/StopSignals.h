// SIGTERM and SIGINT end a node server's event loop like a Shutdown request. Block must run before any
// thread starts, so that the signals arrive through a descriptor instead; QuitOn then watches it.
#pragma once

class QObject;

namespace StopSignals {

// Blocks the two signals; the descriptor they arrive on.
int Block();
// Quits the application when a blocked signal arrives on `descriptor`; the watcher belongs to `owner`.
void QuitOn(int descriptor, QObject* owner);

} // namespace StopSignals
