// Processing injections kestrawn-acqd acquired with the current method set: a standard on LC1's two UV
// channels becomes processed results and, for a user who may quantitate, turns quantitations of its
// calibration stale; LC2's PDA data
// become the set's wavelength channels computed from the blank-subtracted spectra; a refresh mid-run reads
// what was acquired since.
#include "AcquiredReviewTest.h"

#include <base/data/Password.h>
#include <model/data/Calib.h>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3DPDA.h>
#include <model/data/InjectionDB.h>
#include <model/data/ProcMethParams.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialDB.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <resources/review_ids.h>
#include <resources/reviewrun_ids.h>
#include <review/FullChrom.h>
#include <review/ReviewHints.h>
#include <tests/acquisition/AcquiredSampleSet.h>

namespace reviewtest {
namespace {

// Runs the process and refresh commands on acquired injections and checks the results, flags and
// hints they leave behind. The processing tests store the peak method first, then load a set and
// give the document a method set whose lines refer to that method by name; only then does the
// command run. Results are found again by their channel name and judged by the retention times of
// their peaks. The refresh test needs no method: it loads a run in progress, moves the server's
// clock on and counts the new points. The two hints here are questions put to the views, and the
// first test checks their order.
constexpr uint32_t kProcessSetQueryHint = 0xEE02008A, kProcessEntryQueryHint = 33;
constexpr int kStandardSampleType = 2;

class AcquiredProcessTest : public AcquiredReviewTest
{
protected:
    static std::vector<double> Times(const Result& result)
    {
        std::vector<double> times;
        for (const Peak& p : result.peaks)
            times.push_back(p.retentionTime);
        return times;
    }
    // The retention times of the column's components in the sample.
    static void ExpectComponentTimes(const Result& result, std::size_t count)
    {
        const std::vector<double> times = Times(result);
        // Guards the loop's indexing. It ends only this helper, so a caller goes on after a wrong
        // peak count.
        ASSERT_EQ(times.size(), count);
        // The column's components elute 0.6 min apart from 1.0 min on: a count of 3 expects 1.0,
        // 1.6 and 2.2 min, each within 0.05.
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_NEAR(times[i], 1.0 + 0.6 * double(i), 0.05) << i;
    }
    // Matches the channel named in the result, not that of the chromatogram, and skips entries
    // without a result. The first match wins; null means that none was found, so callers assert on
    // it before reading the entry.
    RvData* EntryOfResultChannel(const CString& channel) const
    {
        for (int i = 0; i < doc->m_entries.GetSize(); ++i)
            if (doc->m_entries[i]->m_pResult != nullptr && doc->m_entries[i]->m_pResult->channel == channel)
                return doc->m_entries[i];
        return nullptr;
    }
};

TEST_P(AcquiredProcessTest,
       AStandardOnTwoUvChannelsBecomesProcessedResultsAndWithTheRightMakesQuantitationsStale)
{
    // Has to come first: the method set's lines and OpenProcMethod below look for "UV peaks" by
    // name.
    ASSERT_NO_FATAL_FAILURE(StorePeakMethod());
    SampleSetLine standard = acquired::InjectLine("Mix", 2.5f);
    standard.function = SampleSetLine::kInjectStandards;
    standard.sampleType = kStandardSampleType;
    const quint32 setId = Acquire("LC1", "Standards", {standard, acquired::InjectLine("Only A", 2.5f)});
    LoadSet(setId);
    ASSERT_NE(doc->m_pCurrentEntry, nullptr);
    ASSERT_NE(doc->m_pCurrentEntry->m_pVial, nullptr);
    EXPECT_EQ(doc->m_pCurrentEntry->m_pVial->sampleType, kStandardSampleType);
    auto set = std::make_unique<MethSet>();
    set->SetName("Two UV");
    set->lines = {{kUv1, "UV peaks"}, {kUv2, "UV peaks"}};
    doc->SetMethodSet(std::move(set), false, false);

    // The standard's calibration, and the unknown of the second injection quantitated with it earlier.
    doc->OpenProcMethod(false, "UV peaks");
    ASSERT_EQ(doc->m_pProcMeth->GetName(), CString("UV peaks"));
    auto calib = std::make_unique<Calib>();
    // An arbitrary id for a calibration that lives only in the document's cache. It links three
    // things: this calibration, the unknown quantitated with it, and the standard's result checked
    // at the end.
    calib->id = 777;
    calib->procMethId = doc->m_pProcMeth->GetId();
    calib->procMethName = doc->m_pProcMeth->GetName();
    calib->systemName = "LC1";
    calib->channel = kUv1;
    // The cache takes the calibration over, so the current pointer is read back from the cache's
    // entry and not from the emptied unique_ptr.
    doc->m_pCalib = doc->m_calibCache.Add(std::move(calib), doc->m_pProcMeth)->GetCalib();
    Ids injections;
    ASSERT_EQ(SampleSetDB::GetInjIds(setId, injections), 0);
    ASSERT_EQ(injections.size(), 2u);
    // Goes into the entries set aside, not into m_entries, so EntryOfResultChannel cannot pick it
    // up. The test keeps the pointer to watch its flags and does not delete it.
    auto* unknown = new RvData;
    unknown->m_pResult = new Result;
    unknown->m_pResult->injId = injections[1];
    unknown->m_pResult->calibId = 777;
    unknown->m_pResult->kind = Result::kUnknown;
    unknown->m_nProcessed = 1;
    doc->m_entriesAside.Add(unknown);

    // A chemist without the right to quantitate: the run only integrates, nothing turns stale.
    {
        // The logon is asserted before this context becomes current, so a failure leaves the
        // fixture's context in place. That one must be made current again before the block ends,
        // or the current context would point at a destroyed object.
        ProjectContext chemist(m_location);
        const Password password(testdb::kChemistPassword);
        ASSERT_EQ(chemist.LogOn("", "DEMO", "chem", &password), 0);
        ProjectContext::SetCurrent(&chemist);
        Run(ID_PROCESS_INJECTION);
        ProjectContext::SetCurrent(context.get());
    }
    ASSERT_NE(EntryOfResultChannel(kUv1), nullptr);
    // The sample is a standard, but without the right its result must not become one. The three
    // peaks are still found, and the unknown keeps its processed state.
    EXPECT_NE(EntryOfResultChannel(kUv1)->m_pResult->kind, Result::kStandard);
    ExpectComponentTimes(*EntryOfResultChannel(kUv1)->m_pResult, 3);
    EXPECT_EQ(unknown->m_nProcessed, 1);
    EXPECT_EQ(unknown->m_bStale, 0);
    EXPECT_EQ(doc->m_bCalibModified, 0);

    // The calibration curve's points were edited: the views are asked to commit them too.
    doc->m_bCurveStale = 1;
    // Drops the hints of the chemist's run, which would otherwise be counted among those compared
    // below.
    recorder->seen.clear();
    messages.clear();

    ASSERT_TRUE(Enabled(ID_PROCESS_INJECTION));
    Run(ID_PROCESS_INJECTION);

    // The order matters: the question about the set, the validation of the method's fields, then
    // the question about the entry. Only the first three are compared, as more may follow. The
    // size is asserted before the resize because resize would fill a shorter list with zeros.
    std::vector<uint32_t> asked = recorder->HintsAmong(
        {kProcessSetQueryHint, reviewhint::kValidateMethodFields, kProcessEntryQueryHint});
    ASSERT_GE(asked.size(), 3u);
    asked.resize(3);
    EXPECT_EQ(asked, (std::vector<uint32_t>{kProcessSetQueryHint, reviewhint::kValidateMethodFields,
                                            kProcessEntryQueryHint}));
    for (const char* channel : {kUv1, kUv2}) {
        SCOPED_TRACE(channel);
        RvData* entry = EntryOfResultChannel(channel);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->m_nProcessed, 1);
        // The injection id shows that the results belong to the standard and not to the "Only A"
        // injection after it.
        EXPECT_EQ(entry->m_pResult->injId, injections[0]);
        ExpectComponentTimes(*entry->m_pResult, 3);
    }
    EXPECT_EQ(EntryOfResultChannel(kUv1)->m_pResult->kind, Result::kStandard);
    EXPECT_EQ(EntryOfResultChannel(kUv1)->m_pResult->calibId, 777u);
    // The opposite of what the chemist's run left: processed goes from 1 to 0 and stale from 0 to
    // 1, since the calibration this result was computed with has changed.
    EXPECT_EQ(unknown->m_nProcessed, 0);
    EXPECT_EQ(unknown->m_bStale, 1);
    EXPECT_EQ(doc->m_bCalibModified, 1);
    EXPECT_FALSE(recorder->HintsAmong({21}).empty());
    // The calibration follows the current entry (the other channel shown passes through), back to UV A's.
    ASSERT_NE(doc->m_pCalib, nullptr);
    EXPECT_EQ(doc->m_pCalib->id, 777u);
    EXPECT_TRUE(messages.empty());
}

TEST_P(AcquiredProcessTest, PdaDataBecomeTheSetsWavelengthChannelsFromTheBlankSubtractedSpectra)
{
    // Needed before the load, because a project without this option has its PDA data left out.
    ASSERT_NO_FATAL_FAILURE(AllowPda());
    ASSERT_NO_FATAL_FAILURE(StorePeakMethod());
    LoadSet(
        Acquire("LC2", "PDA run", {acquired::InjectLine("Mix", 2.5f), acquired::InjectLine("Blank", 2.5f)}));
    ASSERT_EQ(doc->m_rows3D.GetSize(), 1) << "the sample's PDA data";
    auto* pda = dynamic_cast<Chrom3DPDA*>(doc->m_rows3D[0]->m_pChrom);
    ASSERT_NE(pda, nullptr);
    doc->SetMethodSet(PdaMethodSet(), false, false);
    messages.clear();

    ASSERT_TRUE(Enabled(ID_PROCESS_INJECTION));
    Run(ID_PROCESS_INJECTION);

    EXPECT_TRUE(messages.empty());
    RvData* at254 = EntryOfResultChannel("PDA 254");
    RvData* at280 = EntryOfResultChannel("PDA 280");
    ASSERT_NE(at254, nullptr);
    ASSERT_NE(at280, nullptr);
    for (RvData* entry : {at254, at280}) {
        EXPECT_EQ(entry->m_nProcessed, 1);
        // Comparing the source by pointer shows that the channel was derived from the PDA object
        // already loaded, not from a second copy.
        const auto* channel = dynamic_cast<const Chrom2DDerived*>(entry->m_pChrom);
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(channel->GetChromL3D(), pda);
        ExpectComponentTimes(*entry->m_pResult, 3);
    }

    // The 254 nm channel is the sample's spectra less the blank's, read from what the server stored.
    ASSERT_NE(pda->BlankId(), GetNULL_IDENT());
    // If the data were their own blank, the difference would be zero throughout.
    ASSERT_NE(pda->BlankId(), pda->id);
    // Fetched afresh, so the expected values come from stored spectra and not from the loaded
    // object the document works on. The casts below only borrow from these two owners.
    std::unique_ptr<ChromDB> sampleData = ChromDB::FetchPoly(pda->id);
    std::unique_ptr<ChromDB> blankData = ChromDB::FetchPoly(pda->BlankId());
    auto* sample = dynamic_cast<Chrom3D*>(sampleData.get());
    auto* blank = dynamic_cast<Chrom3D*>(blankData.get());
    ASSERT_TRUE(sample != nullptr && blank != nullptr);
    // Index of the point nearest 254 nm. With a start of 200 and a step of 2, for example, it
    // would be (254 - 200) / 2 = 27. Rounding matters, as a quotient just below a whole number
    // would be cut to the neighbouring wavelength.
    const auto at = std::size_t(std::lround((254.0 - sample->wavelengthStart) / sample->wavelengthStep));
    const auto& values = static_cast<const Chrom2D*>(at254->m_pChrom)->values;
    ASSERT_EQ(values.size(), sample->SpectrumCount());
    // The loop reads the blank at the sample's indices, so the blank must have at least as many
    // spectra. They are paired by index, not by time.
    ASSERT_LE(sample->SpectrumCount(), blank->SpectrumCount());
    for (std::size_t s = 0; s < values.size(); ++s)
        ASSERT_NEAR(values[s], sample->Spectrum(s)[at] - blank->Spectrum(s)[at], 1e-12) << s;
}

TEST_P(AcquiredProcessTest, RefreshMidRunReadsTheMinuteAcquiredSince)
{
    ChromSys client;
    acquired::StartSampleSet(client, "LC1", "Running", {acquired::InjectLine("Mix", 3.0f)});
    // The first minute has to pass before the set is fetched and loaded, so that there are points
    // to count from.
    ASSERT_EQ(node->AdvanceClock(60000), ACQ_OK);
    SampleSetDB set;
    ASSERT_EQ(set.Fetch(CString("Running")), 0);
    LoadSet(set.id);
    RvData* entry = EntryOf(kUv1);
    ASSERT_NE(entry, nullptr);
    // Read again after the refresh through this same pointer, so the refresh has to extend the
    // loaded chromatogram in place.
    auto* chrom = static_cast<Chrom2D*>(entry->m_pChromDB);
    const std::size_t before = chrom->values.size();
    ASSERT_GT(before, 0u);
    ASSERT_TRUE(Enabled(ID_REFRESH_CHROMATOGRAMS));

    ASSERT_EQ(node->AdvanceClock(60000), ACQ_OK);
    Run(ID_REFRESH_CHROMATOGRAMS);

    // A minute at the detector's five points a second.
    const double perMinute = 1.0 / chrom->sampleInterval;
    // The interval is in minutes: five points a second make 300 a minute. One point either way is
    // allowed for the edges. Should the data shrink, the unsigned difference wraps to a huge
    // number and the check still fails.
    EXPECT_NEAR(double(chrom->values.size() - before), perMinute, 1.0);
    // The stored count must grow together with the values.
    EXPECT_EQ(chrom->pointCount, qint64(chrom->values.size()));
    EXPECT_TRUE(messages.empty());
}

} // namespace

KW_MODEL_BACKENDS(AcquiredProcessTest);

} // namespace reviewtest
