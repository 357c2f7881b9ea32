// The audit actions the acquisition server writes, each with the laboratory user the request acted for. A
// change of the bus or of a system's configuration goes to the shared schema's trail; one the server's own
// Unix account made names that account ("NAME (Unix)").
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
    EntryRemoved = 107,     // text1 the system, text2 the set's name
    EntryChanged = 108,     // text1 the system, text2 the set's name, text3 the field and its value
    SetsCleared = 109,      // text1 the system, text2 the names of the sets a stop took from the queue
    // Written by the server itself on a chromatogram's key: text1 the system, text2 why it was ended.
    ChromatogramBrokenOff = 99,
    InstrumentAdded = 100,    // text1 the identifier, text2 its type and address
    InstrumentRemoved = 101,  // text1 the identifier
    SystemSaved = 102,        // text1 the system, text2 its instruments' identifiers
    SystemOnLine = 103,       // text1 the system
    InstrumentsSetUp = 104,   // text1 the system, text2 how many setups
    DefaultsSet = 105,        // text1 the system, text2 its run mode and printer
    InstrumentValueSet = 106, // text1 the instrument's address, text2 the reading and its value
};

} // namespace AcqAudit
