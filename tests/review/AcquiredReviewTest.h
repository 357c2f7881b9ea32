// Review of data kestrawn-acqd acquired: the server on the test's project database with two simulated
// systems, LC1 (a pump, an autosampler and two UV detectors, channels "UV A" and "UV A 2") and LC2 (the
// demonstration system: a UV and a PDA detector), whose column model elutes components A, B and C at 1.0,
// 1.6 and 2.2 minutes (samples "Mix" of all three, "Only A" and "Blank" of none; standards "Std 1" to
// "Std 5" of A at 0.5, 1, 2, 4 and 8 and B at twice that, unknowns "Unk 1" to "Unk 3" of A at 1.5, 3 and 6
// and B at twice that); a mass detector sees
// their base peaks at m/z 180, 194 and 151 (system "MS1", which a test makes when it needs it). Sample sets
// run to their end there and load into the review document through the navigator; the message boxes'
// texts are recorded and answered in turn (OK once the answers run out).
#pragma once

#include "ReviewTestSupport.h"

#include <base/data/ProjectContext.h>
#include <deque>
#include <model/data/SampleSetLine.h>
#include <tests/acquisition/AcqServerProcess.h>
#include <tests/acquisition/MachineDatabase.h>

namespace reviewtest {

class AcquiredReviewTest : public ReviewTest
{
protected:
    // The simulated UV detector reads µV: the slope threshold that finds the acquired peaks and no noise.
    static constexpr double kThreshold = 1.0e4;
    static constexpr const char* kUv1 = "UV A";
    static constexpr const char* kUv2 = "UV A 2";

    void SetUp() override;
    void TearDown() override;
    // A test of GPC data also gets GPC1: a pump, an autosampler, a refractive-index detector, a viscometer
    // and a three-angle light-scattering detector over the polymers of `GpcColumn`.
    virtual const char* GpcColumn() const { return nullptr; }

    // Runs the lines as sample set `name` on `system` to its end; the set's id.
    quint32 Acquire(const char* system, const char* name, const std::vector<SampleSetLine>& lines);
    // Loads the set for review: its first injection's channels become the entries.
    void LoadSet(quint32 setId);
    // The set's chromatograms, injection by injection.
    static Ids ChromsOf(quint32 setId);
    // Loads chromatograms for review: each becomes an entry, the first current.
    void LoadChroms(Ids ids);
    // The first loaded entry of that channel (of that system when given), or null.
    RvData* EntryOf(const CString& channel, const CString& system = CString()) const;
    // The stored method "UV peaks" that finds the acquired peaks.
    static void StorePeakMethod();
    // The stored method "Assay": components A at 1.0 and B at 1.6 minutes, calibrated by a straight line.
    static void StoreAssayMethod();
    // Gives the project option 1, PDA data (or takes it away), and logs on again to see it.
    void AllowPda(bool allow = true);
    // Method set "PDA": channels "PDA 254" and "PDA 280" of the PDA data processed with "UV peaks", the
    // injection of sample "Blank" subtracted.
    static std::unique_ptr<MethSet> PdaMethodSet();
    // Makes the entry current as the navigator's click does: the views choose its method on hint 19.
    void MakeCurrent(RvData* entry);

    std::unique_ptr<ProjectContext> context;
    std::unique_ptr<MachineDatabase> machineDatabase; // PostgreSQL: where the server finds it
    AcqServerProcess server;
    std::unique_ptr<ASUtil> node;
    std::vector<CString> messages;
    std::deque<int> answers;
    CString pick; // the name the method-name dialog is given
};

} // namespace reviewtest
