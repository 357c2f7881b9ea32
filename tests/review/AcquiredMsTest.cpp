// MS data kestrawn-acqd acquired on system MS1 (a pump, an autosampler, a UV and a mass detector): loaded,
// they show their total-ion and base-peak traces with each component at its time; processed with a method
// set, each peak of the total-ion result gets a sub-result on its base-peak ion; and the processing method
// follows the kind of data between UV, PDA and MS data.
#include "AcquiredReviewTest.h"

#include <base/data/Password.h>
#include <base/data/ProjectBase.h>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3DMS.h>
#include <model/data/ProcMethLC.h>
#include <model/data/ProcMethMS.h>
#include <model/data/ProcMethParams.h>
#include <resources/review_ids.h>
#include <resources/reviewrun_ids.h>
#include <review/FullChrom.h>
#include <tests/acquisition/AcquiredSampleSet.h>

namespace reviewtest {
namespace {

constexpr double kRetentions[] = {1.0, 1.6, 2.2};
constexpr double kBasePeaks[] = {180.0, 194.0, 151.0};

class AcquiredMsTest : public AcquiredReviewTest
{
protected:
    void SetUp() override
    {
        AcquiredReviewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AcqServerProcess::MakeSystem(*node, "MS1", {{7, 1}, {9, 2}, {4, 3}, {19, 4}});
    }
    // Gives the project options 1 (PDA data) and 5 (MS data) and logs on again to see them.
    void AllowSpectra()
    {
        for (int option : {1, 5})
            ASSERT_EQ(ProjectBase::SetOption(*context->Shared(), "DEMO", option, true), 0);
        ASSERT_EQ(context->Shared()->Commit(), 0);
        const Password password(testdb::kAdminPassword);
        ASSERT_EQ(context->LogOn("", "DEMO", "admin", &password), 0);
        ASSERT_TRUE(context->HasOption(5));
    }
    // The mixture acquired on MS1 (and on LC2 when asked) and loaded as chromatograms: MS1's UV channel
    // and MS data (and LC2's channels and PDA data).
    void LoadMsRun(bool pdaToo = false)
    {
        ASSERT_NO_FATAL_FAILURE(AllowSpectra());
        Ids chroms = ChromsOf(Acquire("MS1", "MS run", {acquired::InjectLine("Mix", 2.5f)}));
        if (pdaToo)
            chroms.Append(ChromsOf(Acquire("LC2", "PDA run", {acquired::InjectLine("Mix", 2.5f)})));
        LoadChroms(chroms);
        ASSERT_EQ(doc->m_rows3D.GetSize(), pdaToo ? 2 : 1);
        ms = dynamic_cast<Chrom3DMS*>(doc->m_rows3D[0]->m_pChrom);
        ASSERT_NE(ms, nullptr);
        messages.clear();
    }
    // The time of the trace's highest point within 0.25 min of `around`.
    static double PeakTime(const Chrom2D& trace, double around)
    {
        double best = -1.0, at = 0.0;
        for (std::size_t i = 0; i < trace.values.size(); ++i) {
            const double t = trace.startTime + trace.sampleInterval * double(i);
            if (std::abs(t - around) <= 0.25 && trace.values[i] > best) {
                best = trace.values[i];
                at = t;
            }
        }
        return at;
    }
    static ProcMeth* StoredMsMethod()
    {
        std::unique_ptr<ProcMeth> method = ProcMeth::Make(ProcMeth::kMsType);
        method->SetName("MS peaks");
        ProcMethParams params;
        params.intParam.peakWidth = 0.1;
        params.intParam.threshold = 1e5;
        params.Encode(*method);
        EXPECT_EQ(method->Store("admin"), 0);
        return method.release();
    }

    Chrom3DMS* ms = nullptr;
};

TEST_P(AcquiredMsTest, AnMsRunShowsItsTotalIonAndBasePeakTracesWithEachComponentAtItsTime)
{
    ASSERT_NO_FATAL_FAILURE(LoadMsRun());
    EXPECT_EQ(ms->channel, CString("MS"));
    EXPECT_EQ(ms->wavelengthStart, 100.0);
    EXPECT_EQ(ms->wavelengthCount, 901);
    for (const char* name : {"TIC", "BPI"}) {
        SCOPED_TRACE(name);
        RvData* entry = EntryOf(name);
        ASSERT_NE(entry, nullptr);
        const auto* trace = dynamic_cast<const Chrom2DDerived*>(entry->m_pChromDB);
        ASSERT_NE(trace, nullptr);
        EXPECT_EQ(trace->GetChromL3D(), ms);
        ASSERT_EQ(trace->values.size(), ms->SpectrumCount());
        for (double retention : kRetentions)
            EXPECT_NEAR(PeakTime(*trace, retention), retention, 0.05);
    }
    // The base peak at each component's apex is its own.
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t apex =
            ms->ScanAt(PeakTime(*static_cast<Chrom2D*>(EntryOf("BPI")->m_pChromDB), kRetentions[i]));
        EXPECT_EQ(ms->BasePeakMass(apex, apex), kBasePeaks[i]) << i;
    }
}

TEST_P(AcquiredMsTest, ProcessingTheTotalIonTraceGivesEachPeakASubResultOnItsBasePeakMass)
{
    ASSERT_NO_FATAL_FAILURE(LoadMsRun());
    delete StoredMsMethod();
    auto set = std::make_unique<MethSet>();
    set->SetName("MS");
    set->derivedChannels.emplace_back(std::make_unique<Chan2DDerived>(ms->TotalIonDefinition("TIC")));
    set->secondLines.push_back({"TIC", "MS peaks"});
    doc->SetMethodSet(std::move(set), false, false);
    MakeCurrent(EntryOf("TIC"));
    messages.clear();

    ASSERT_TRUE(Enabled(ID_PROCESS_INJECTION));
    Run(ID_PROCESS_INJECTION);

    EXPECT_TRUE(messages.empty());
    int at = -1;
    for (int i = 0; i < doc->m_entries.GetSize() && at < 0; ++i)
        if (const Result* r = doc->m_entries[i]->m_pResult;
            r != nullptr && r->channel == CString("TIC") && doc->m_entries[i]->m_nProcessed != 0)
            at = i;
    ASSERT_GE(at, 0);
    const Result* result = doc->m_entries[at]->m_pResult;
    ASSERT_EQ(result->peaks.size(), 3u);
    ASSERT_EQ(result->subResults.size(), 3u);
    ASSERT_GE(doc->m_entries.GetSize(), at + 4);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(result->peaks[i].retentionTime, kRetentions[i], 0.05);
        const Result* sub = result->subResults[i];
        ASSERT_TRUE(sub->derivedChannel);
        EXPECT_EQ(sub->derivedChannel->value, kBasePeaks[i]);
        // The sub-result's entry follows its main entry and owns the ion's channel.
        RvData* entry = doc->m_entries[at + 1 + int(i)];
        EXPECT_EQ(entry->m_pResult, sub);
        EXPECT_EQ(entry->m_bSubResult, 1);
        EXPECT_EQ(entry->m_bOwnsChrom, 1);
        const auto* ion = dynamic_cast<const Chrom2DDerived*>(entry->m_pChrom);
        ASSERT_NE(ion, nullptr);
        EXPECT_NEAR(PeakTime(*ion, kRetentions[i]), kRetentions[i], 0.05);
    }
}

TEST_P(AcquiredMsTest, TheMethodFollowsTheKindOfDataBetweenUvMsAndPdaData)
{
    ASSERT_NO_FATAL_FAILURE(LoadMsRun(true));
    FullChrom* pdaRow = doc->m_rows3D[1];
    ASSERT_EQ(pdaRow->m_pChrom->dataType, ChromDB::kPDA);
    RvData* uv = EntryOf(kUv1, "MS1");
    ASSERT_NE(uv, nullptr);
    ASSERT_NO_FATAL_FAILURE(StorePeakMethod());
    ProcMeth* lc = doc->CacheProcMethod(
        static_cast<ProcMeth*>(Method::FetchPoly(CString("UV peaks"), Method::kProcessingMethod).release()));
    ASSERT_NE(dynamic_cast<ProcMethLC*>(lc), nullptr);
    doc->m_pProcMeth = lc;
    doc->m_pModFlags = doc->m_modFlagsCache.GetFlags(lc);
    doc->m_pModFlags->m_nKind = PMModFlags::kOpened;
    messages.clear();

    // 2D to MS with an LC method: a new untitled MS method.
    RvData* msShown = doc->FillSpareEntry(ms, nullptr, nullptr);
    EXPECT_TRUE(doc->SelectProcMethodForEntry(PMModFlags::kOpened, msShown, uv));
    ProcMeth* made = doc->m_pProcMeth;
    EXPECT_NE(dynamic_cast<ProcMethMS*>(made), nullptr);
    EXPECT_TRUE(ReviewDoc::IsUntitledMethodName(made->GetName()));
    EXPECT_EQ(doc->m_pModFlags->m_nKind, PMModFlags::kOpened);

    // MS to PDA with that MS method: a new untitled LC method.
    RvData fromMs;
    fromMs.m_pChrom = ms;
    fromMs.m_pVial = doc->m_rows3D[0]->m_pVial;
    fromMs.m_pInjection = doc->m_rows3D[0]->m_pInjection;
    RvData* pdaShown = doc->FillSpareEntry(pdaRow->m_pChrom, nullptr, nullptr);
    EXPECT_TRUE(doc->SelectProcMethodForEntry(PMModFlags::kOpened, pdaShown, &fromMs));
    made = doc->m_pProcMeth;
    EXPECT_NE(dynamic_cast<ProcMethLC*>(made), nullptr);
    EXPECT_EQ(dynamic_cast<ProcMethMS*>(made), nullptr);
    EXPECT_TRUE(ReviewDoc::IsUntitledMethodName(made->GetName()));
    EXPECT_TRUE(messages.empty());
}

} // namespace

KW_MODEL_BACKENDS(AcquiredMsTest);

} // namespace reviewtest
