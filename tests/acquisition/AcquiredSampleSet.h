// A sample set acquired to its end on a simulated system of a running kestrawn-acqd, as a laboratory
// runs one: its method stored, queued by a client of the logged-on user, and the server's clock moved on
// until the system is idle again.
#pragma once

#include <base/data/Ids.h>
#include <model/data/SampleSetMethod.h>
#include <vector>

class ASUtil;
class ChromSys;

namespace acquired {

// A line injecting `sample` (a sample of the system's column model) once for `minutes`, with the
// method set given.
SampleSetLine InjectLine(const char* sample, float minutes, const char* methodSet = "");

// Queues `lines` as sample set `setName` on `system` through `client`, connecting it as the logged-on
// `user` of project DEMO; the run starts at once and moves as the caller moves the server's clock.
void StartSampleSet(ChromSys& client, const char* system, const char* setName,
                    const std::vector<SampleSetLine>& lines, const char* user = "admin");

// Runs `lines` as sample set `setName` on `system` for the logged-on `user` of project DEMO; the stored
// set's id, or the null id with a gtest failure added.
quint32 RunSampleSet(ASUtil& node, const char* system, const char* setName,
                     const std::vector<SampleSetLine>& lines, const char* user = "admin");

} // namespace acquired
