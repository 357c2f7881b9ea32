// Status texts that the acquisition client's readers act on: the server reports them and the workstation
// compares them, so both take them from here and never from a translation.
#pragma once

namespace acqtext {

// A single injection waits for the user to inject by hand.
inline constexpr const char* kWaitingForSingleInjection = "Waiting for manual injection";
// A sample-set line waits for the user to inject by hand.
inline constexpr const char* kWaitingForLineInjection = "Waiting for manual injection of the line";
// A single injection that stopped; when the status before it did not say that the injection ran, no data
// came of it.
inline constexpr const char* kInjectionStopped = "Stopped";
inline constexpr const char* kInjectionRunning = "Running";
// The status carries no sample-set name in its first text.
inline constexpr const char* kNoSampleSet = "No sample set";
// The method-set name of a temporary set made by the pump purge: never a method the user chose.
inline constexpr const char* kPurgeMethodSet = "!ZelPurgeMeth";

} // namespace acqtext
