// The audit actions the acquisition server writes, each with the laboratory user the request acted for.
#pragma once

namespace AcqAudit {

enum Action
{
    SetQueued = 90,         // text1 the system, text2 the set's name
    RunningSetChanged = 91, // text1 the system, text2 the set's name
    SingleInjection = 92,   // text1 the system, text2 the sample's name
    RunStopped = 93,        // text1 the system, text2 how ("now", "after injection", ...)
    RunPaused = 94,         // text1 the system
    RunResumed = 95,        // text1 the system
    FlowChanged = 96,       // text1 the system, text2 the flow or "stopped"
    // Written by the server itself on a chromatogram's key: text1 the system, text2 why it was ended.
    ChromatogramBrokenOff = 99,
};

} // namespace AcqAudit
