// Waits for an asynchronous script answer as if the call were synchronous, the way data exchange needs
// it. The wait runs a local event loop that takes no user input (the page's engine, timers and posted
// messages go on), ends with the answer or after the time-out, and never nests: a second synchronous
// call made while one waits (from a timer, a posted message or a page's callback) answers Busy at once.
#pragma once

#include "ScriptResult.h"

#include <functional>

namespace kw::web::SyncScriptCall {

using Answer = std::function<void(const ScriptResult&)>;

// Starts the call through start(answer) and waits for answer to be called. An answer that arrives after
// the time-out is dropped.
ScriptResult Run(const std::function<void(Answer)>& start, int timeoutMs);

// A synchronous call is waiting somewhere in this thread.
bool Waiting();

} // namespace kw::web::SyncScriptCall
