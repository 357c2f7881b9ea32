// The processing method each entry of acquired data gets: a family made by integrating two UV channels
// keeps its method, an LC2 entry takes the method of the last fitting calibration, a set acquired with
// other method sets switches to them, a result of an older version keeps the current method, and a
// method an LC2 result shows stays cached.
#include "AcquiredReviewTest.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <model/data/MethSet.h>
#include <model/data/ProcMethParams.h>
#include <resources/Resources.h>
#include <resources/review_ids.h>
#include <resources/reviewdoc_ids.h>
#include <tests/acquisition/AcquiredSampleSet.h>

namespace reviewtest {
namespace {

class AcquiredProcMethTest : public AcquiredReviewTest
{
protected:
    // The mixture acquired once on each system, both loaded as chromatograms; the entries of LC1's two UV
    // channels and of LC2's UV channel.
    void LoadBothSystems()
    {
        Ids chroms = ChromsOf(Acquire("LC1", "On LC1", {acquired::InjectLine("Mix", 2.5f)}));
        chroms.Append(ChromsOf(Acquire("LC2", "On LC2", {acquired::InjectLine("Mix", 2.5f)})));
        LoadChroms(chroms);
        lc1 = EntryOf(kUv1, "LC1");
        lc1Second = EntryOf(kUv2, "LC1");
        lc2 = EntryOf(kUv1, "LC2");
        ASSERT_NE(lc1, nullptr);
        ASSERT_NE(lc1Second, nullptr);
        ASSERT_NE(lc2, nullptr);
        messages.clear();
    }
    static quint32 StoreMethod(const CString& name)
    {
        std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
        method->SetName(name);
        EXPECT_EQ(method->Store("admin"), 0);
        return method->GetId();
    }
    static ProcMeth* Fetch(quint32 id) { return static_cast<ProcMeth*>(Method::FetchPoly(id).release()); }
    // Takes a stored method into the cache; it becomes current when asked.
    ProcMeth* Cache(quint32 id, bool current = false)
    {
        ProcMeth* previous = doc->m_pProcMeth;
        PMModFlags* flags = doc->m_pModFlags;
        ProcMeth* cached = doc->CacheProcMethod(Fetch(id));
        doc->m_modFlagsCache.GetFlags(cached)->m_nKind = PMModFlags::kOpened;
        doc->m_pProcMeth = current ? cached : previous;
        doc->m_pModFlags = current ? doc->m_modFlagsCache.GetFlags(cached) : flags;
        return cached;
    }
    void AddCalibration(const CString& system, ProcMeth* method)
    {
        auto calib = std::make_unique<Calib>();
        calib->systemName = system;
        calib->channel = kUv1;
        doc->m_calibCache.Add(std::move(calib), method);
    }
    // Steps through the entries with the next-entry command, as the user does, until the target is
    // current; the choice then compares it with the entry before.
    void StepTo(RvData* target)
    {
        for (int step = 0; step < doc->m_entries.GetSize() && doc->m_pCurrentEntry != target; ++step)
            Run(ID_NEXT_ENTRY);
        ASSERT_EQ(doc->m_pCurrentEntry, target);
    }
    // The current method measures A on the first UV channel and B on the second.
    void MeasureBOnTheSecondChannel()
    {
        ProcMethParams params;
        ASSERT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, params), 0);
        params.intParam.peakWidth = 0.1;
        params.intParam.threshold = kThreshold;
        Component a{"A", 1.0, 0.1};
        Component b{"B", 1.6, 0.1};
        b.channel = kUv2;
        params.components = {a, b};
        params.Encode(*doc->m_pProcMeth);
    }

    RvData* lc1 = nullptr;
    RvData* lc1Second = nullptr;
    RvData* lc2 = nullptr;
};

TEST_P(AcquiredProcMethTest, AFamilyKeepsItsMethodAndAnLc2EntryTakesTheLastFittingCalibrationsMethod)
{
    LoadBothSystems();
    MakeCurrent(lc1);
    MeasureBOnTheSecondChannel();
    Run(ID_REVIEW_INTEGRATE);
    RvData* main = doc->m_pCurrentEntry;
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->m_pResult->subResults.size(), 1u);
    RvData* sub = doc->m_entries.EntryOf(main->m_pResult->subResults[0]);
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(doc->GetMainEntry(sub, doc->m_entries), main);

    // Main and its own sub-result, either way: the method stays without a question.
    ProcMeth* familyMethod = doc->m_pProcMeth;
    EXPECT_FALSE(doc->SelectProcMethodForEntry(2, sub, main));
    EXPECT_FALSE(doc->SelectProcMethodForEntry(2, main, sub));
    EXPECT_EQ(doc->m_pProcMeth, familyMethod);

    // Stepping on to the unprocessed LC2 entry: the last calibration of its system and channel names the
    // method.
    ProcMeth* first = Cache(StoreMethod("First"));
    ProcMeth* last = Cache(StoreMethod("Last"));
    ProcMeth* other = Cache(StoreMethod("Other system"));
    AddCalibration("LC2", first);
    AddCalibration("LC2", last);
    AddCalibration("LC1", other);
    StepTo(lc2);
    EXPECT_EQ(doc->m_pCurrentEntry, lc2);
    EXPECT_EQ(doc->m_pProcMeth, last);
    EXPECT_TRUE(messages.empty());
}

TEST_P(AcquiredProcMethTest, ASetAcquiredWithOtherMethodSetsSwitchesAfterTheSavePromptAndTellsAMissingOneOnce)
{
    MethSet stored;
    stored.SetName("Set A");
    ASSERT_EQ(stored.Store("admin"), 0);
    LoadSet(Acquire("LC1", "Switching",
                    {acquired::InjectLine("Mix", 2.5f), acquired::InjectLine("Mix", 2.5f, "Set A"),
                     acquired::InjectLine("Only A", 2.5f, "Set Z"),
                     acquired::InjectLine("Only A", 2.5f, "Set Z")}));
    ASSERT_NE(doc->m_pCurrentEntry, nullptr);
    const CString before = doc->m_pMethSet->GetName();
    doc->m_bMethSetModified = 1;
    messages.clear();
    answers = {IDNO};

    Run(ID_NEXT_INJECTION);
    EXPECT_EQ(doc->m_pMethSet->GetName(), CString("Set A")) << "was " << before.toQString().toStdString();
    EXPECT_EQ(doc->m_bMethSetFollow, 1);
    EXPECT_EQ(messages.size(), 1u) << "the save prompt of the modified set";

    messages.clear();
    Run(ID_NEXT_INJECTION);
    Run(ID_NEXT_INJECTION);
    EXPECT_EQ(messages, std::vector<CString>{Resources::format(IDS_ACQ_METHOD_SET_MISSING, "Set Z")});
    EXPECT_EQ(doc->m_pMethSet->GetName(), CString("Set A"));
}

TEST_P(AcquiredProcMethTest, AResultOfAnOlderVersionOfTheCurrentMethodKeepsItWithoutAQuestion)
{
    // Two injections on LC2: two entries of one system and channel.
    LoadChroms(ChromsOf(Acquire("LC2", "Two injections",
                                {acquired::InjectLine("Mix", 2.5f), acquired::InjectLine("Only A", 2.5f)})));
    ASSERT_EQ(doc->m_entries.GetSize(), 2);
    RvData* firstInjection = doc->m_entries[0];
    RvData* secondInjection = doc->m_entries[1];
    ASSERT_EQ(doc->m_pCurrentEntry, firstInjection);
    const quint32 older = StoreMethod("M");
    std::unique_ptr<Method> newer = Method::FetchPoly(older);
    ASSERT_EQ(newer->Store("admin"), 0);
    Cache(older);
    ProcMeth* current = Cache(newer->GetId(), true);
    // The second injection's result was processed and saved with the older version.
    secondInjection->m_pResult->procMethName = "M";
    secondInjection->m_pResult->procMethId = older;
    secondInjection->m_nProcessed = 1;
    messages.clear();

    StepTo(secondInjection);
    EXPECT_EQ(doc->m_pProcMeth, current);
    EXPECT_TRUE(messages.empty());
}

TEST_P(AcquiredProcMethTest, AMethodAProcessedLc2EntryShowsIsNotDumped)
{
    LoadBothSystems();
    ProcMeth* m2 = Cache(StoreMethod("M2"), true);
    MakeCurrent(lc2);
    ASSERT_EQ(doc->m_pProcMeth, m2) << "the current method fits the unprocessed entry";
    MeasureBOnTheSecondChannel();
    Run(ID_REVIEW_INTEGRATE);
    ASSERT_EQ(lc2->m_nProcessed, 1);
    // Saved with its method, as the save routine stamps it.
    lc2->m_pResult->procMethName = m2->GetName();
    lc2->m_pResult->procMethId = m2->GetId();
    // LC1's entry processed and saved with M1: their systems tell the two apart.
    ProcMeth* m1 = Cache(StoreMethod("M1"), true);
    MakeCurrent(lc1);
    ASSERT_EQ(doc->m_pProcMeth, m1);
    Run(ID_REVIEW_INTEGRATE);
    ASSERT_EQ(doc->m_pCurrentEntry, lc1) << "M1 measures nothing elsewhere: the entry stays";
    lc1->m_pResult->procMethName = m1->GetName();
    lc1->m_pResult->procMethId = m1->GetId();
    ProcMeth* current = doc->m_pProcMeth;
    const int methods = doc->m_procMethCache.GetSize();

    EXPECT_FALSE(doc->DumpProcMethod(m2, false, false, false, false, false));
    EXPECT_TRUE(doc->m_procMethCache.FindKey(m2));
    EXPECT_NE(doc->m_modFlagsCache.GetFlags(m2), nullptr);
    EXPECT_EQ(doc->m_procMethCache.GetSize(), methods);
    EXPECT_EQ(lc2->m_nProcessed, 1);
    EXPECT_EQ(doc->m_pProcMeth, current);
    EXPECT_TRUE(messages.empty());
}

} // namespace

KW_MODEL_BACKENDS(AcquiredProcMethTest);

} // namespace reviewtest
