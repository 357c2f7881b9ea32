/*
 * Stores a sample set method, queues it through a ChromSys client and, in RunSampleSet, moves the
 * server's manual clock until the system is idle. The client queues and polls, while the clock
 * moves through the separate ASUtil node, which must already be connected to the same server.
 */
#include "AcquiredSampleSet.h"

#include <gtest/gtest.h>
#include <model/data/SampleSetDB.h>
#include <model/data/acquisition/ASUtil.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>

namespace acquired {

SampleSetLine InjectLine(const char* sample, float minutes, const char* methodSet)
{
    SampleSetLine line(SampleSetLine::kInjectSamples);
    line.sampleName = CString(sample);
    line.platePosition = CString("1:A,1");
    line.injVolume = 10.0f;
    line.runTime = minutes;
    line.methSetName = CString(methodSet);
    return line;
}

void StartSampleSet(ChromSys& client, const char* system, const char* setName,
                    const std::vector<SampleSetLine>& lines, const char* user)
{
    SampleSetMethod method;
    method.SetName(CString(setName));
    method.lines = lines;
    // Stored before it is queued, because the entry below refers to it by id and name.
    EXPECT_EQ(method.Store(CString(user), CString("for the run")), 0);

    EXPECT_EQ(client.Connect(CString(), CString(system), CString(user), CString("DEMO")), ACQ_OK);
    SampleSetQueueEntry entry;
    entry.user = CString(user);
    entry.project = CString("DEMO");
    entry.methodId = method.GetId();
    entry.methodName = method.GetName();
    entry.sampleSetName = CString(setName);
    EXPECT_EQ(client.AppendEntry(entry), ACQ_OK);
}

quint32 RunSampleSet(ASUtil& node, const char* system, const char* setName,
                     const std::vector<SampleSetLine>& lines, const char* user)
{
    ChromSys client;
    StartSampleSet(client, system, setName, lines, user);

    // A minute at a time, bounded by the set's run time and a few minutes more.
    double minutes = 5.0;
    // Two lines of 10 minutes with one injection give 5 + 10 + 10 = 25 turns at most. A line with
    // no injections counts as one.
    for (const SampleSetLine& line : lines)
        minutes += double(line.runTime) * std::max(1, int(line.injections));
    for (int minute = 0; minute < int(minutes); ++minute) {
        SystemStatus* status = nullptr;
        EXPECT_EQ(client.GetStatus(&status), ACQ_OK);
        const std::unique_ptr<SystemStatus> owned(status);
        // Idle before the clock has first moved does not mean finished, so minute 0 is not
        // trusted.
        if (owned && owned->runState == SystemStatus::kIdle && minute > 0)
            break;
        EXPECT_EQ(node.AdvanceClock(60000), ACQ_OK);
    }
    // Read again, since the loop may have run out of minutes instead of seeing the system idle.
    SystemStatus* status = nullptr;
    EXPECT_EQ(client.GetStatus(&status), ACQ_OK);
    const std::unique_ptr<SystemStatus> last(status);
    EXPECT_TRUE(last && last->runState == SystemStatus::kIdle) << setName << " did not end";

    SampleSetDB set;
    EXPECT_EQ(set.Fetch(CString(setName)), 0) << setName << " was not stored";
    return set.id;
}

} // namespace acquired
