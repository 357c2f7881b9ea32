// Processing loaded PDA data with the current method set: the set's wavelength channels computed from
// the blank-subtracted spectra become processed entries that own their channels, processing again
// replaces them, and a blank that is not there is reported.
#include "ReviewTestSupport.h"

#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <cmath>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3DPDA.h>
#include <model/data/InjectionDB.h>
#include <model/data/ProcMethParams.h>
#include <model/data/ResultPDA.h>
#include <model/data/VialDB.h>
#include <resources/Resources.h>
#include <resources/review_ids.h>
#include <resources/reviewrun_ids.h>
#include <review/FullChrom.h>

namespace reviewtest {
namespace {

constexpr uint32_t kPdaResultHint = 15;
constexpr int kPdaWavelengths = 100; // 200 to 398 nm
constexpr int kPdaSpectra = 600;     // 3 minutes

// Gives 1 at 254 nm and exp(-0.4225), about 0.66, at 280 nm, so a peak 100 high at 254 nm is still
// about 66 high in the second channel.
double pdaAbsorbance(double nm)
{
    return std::exp(-std::pow((nm - 254.0) / 40.0, 2));
}

// Changes with time as well as wavelength, so taking off one constant would not remove it. At 254
// nm it is 4.55 in spectrum 10 and 4.74 in spectrum 200.
double pdaBlank(int spectrum, double nm)
{
    return 2.0 + 0.01 * nm + 0.001 * spectrum;
}

// Peaks at 1 and 2 minutes, absorbing most at 254 nm.
double pdaSample(int spectrum, double nm)
{
    // Spectrum 200 is at 1 minute and spectrum 400 at 2. Time and wavelength enter as separate
    // factors, so the spectrum keeps its shape across a peak and the purity check can find it
    // pure.
    const double t = spectrum * 0.005;
    double v = 0.0;
    for (double centre : {1.0, 2.0})
        v += 100.0 * std::exp(-0.5 * std::pow((t - centre) / 0.03, 2));
    return v * pdaAbsorbance(nm);
}

// Stores a blank and a sample with PDA data and makes the sample's spectra current. The tests run
// the command and compare the computed channels with the functions above, which give the exact
// values expected.
class ProcessPdaTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        context = std::make_unique<ProjectContext>(m_location);
        const Password password(testdb::kAdminPassword);
        ASSERT_EQ(context->LogOn("", "DEMO", "admin", &password), 0);
        ProjectContext::SetCurrent(context.get());
        // Only message boxes are expected here; any other modal window would be miscast.
        AfxSetModalHook([this](CWnd& modal) {
            auto& box = static_cast<CMessageBoxWnd&>(modal);
            messages.push_back(box.GetText());
            box.Answer(IDOK);
        });
        doc->ResetMethodSetAndMethod();

        std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
        method->SetName("UV peaks");
        ProcMethParams params;
        params.intParam.peakWidth = 0.2;
        params.intParam.threshold = 5.0;
        params.Encode(*method);
        ASSERT_EQ(method->Store("admin"), 0);
        auto set = std::make_unique<MethSet>();
        set->SetName("PDA");
        for (const auto& [name, nm] :
             {std::pair<const char*, double>{"PDA 254", 254.0}, {"PDA 280", 280.0}}) {
            auto channel = std::make_unique<Chan2DDerived>();
            // The name ties the channel to its line in secondLines, and firstChannel has to equal
            // the channel name of the stored spectra; if either differs, the channel is not
            // processed.
            channel->name = name;
            channel->firstChannel = "PDA";
            channel->value = nm;
            set->derivedChannels.emplace_back(std::move(channel));
            set->secondLines.push_back({name, "UV peaks"});
        }
        // Names the blank by the sample name of its vial, stored below.
        set->blankSubtraction = "Blank";
        doc->SetMethodSet(std::move(set), false, false);
        doc->m_eLoadedClass = ReviewDoc::kLoadedChroms;

        quint32 sampleId = GetNULL_IDENT();
        for (const char* name : {"Blank", "Sample"}) {
            VialDB vial;
            vial.sampleSetId = m_setId;
            vial.sampleName = name;
            ASSERT_EQ(vial.Store(), 0);
            InjectionDB injection;
            injection.sampleSetId = m_setId;
            injection.vialId = vial.id;
            ASSERT_EQ(injection.Store(), 0);
            // 100 wavelengths in steps of 2 nm reach 398 nm. 254 and 280 nm fall exactly on
            // indexes 27 and 40, so the channels can be compared without interpolation error.
            Chrom3DPDA pda;
            pda.injId = injection.id;
            pda.sampleSetId = m_setId;
            pda.channel = "PDA";
            pda.sampleInterval = 0.005;
            pda.wavelengthStart = 200.0;
            pda.wavelengthStep = 2.0;
            pda.wavelengthCount = kPdaWavelengths;
            const bool blank = CString(name) == CString("Blank");
            // Stored spectrum by spectrum: the value for spectrum s and wavelength index w is at s
            // * 100 + w.
            for (int s = 0; s < kPdaSpectra; ++s)
                for (int w = 0; w < kPdaWavelengths; ++w)
                    pda.values.push_back(pdaBlank(s, 200.0 + 2.0 * w) +
                                         (blank ? 0.0 : pdaSample(s, 200.0 + 2.0 * w)));
            ASSERT_EQ(pda.Store(), 0);
            if (!blank)
                sampleId = pda.id;
        }
        int status = -1;
        std::unique_ptr<ChromDB> fetched = ChromDB::FetchPoly(sampleId, &status);
        pda = dynamic_cast<Chrom3DPDA*>(fetched.get());
        ASSERT_NE(pda, nullptr) << status;
        // Released only once the cast has succeeded; until then a failed check still frees the
        // object. From here on it goes to the 3D row.
        fetched.release();
        auto* vial = new VialDB;
        ASSERT_EQ(vial->Fetch(InjectionDB::GetVialId(pda->injId)), 0);
        doc->m_rows3D.Add(new FullChrom(nullptr, vial, nullptr, pda, true));
        // This is the document's spare entry, not one of m_entries, so the run has to find the
        // data without a listed entry.
        doc->m_pCurrentEntry = doc->FillSpareEntry(pda, nullptr, nullptr);
        ASSERT_NE(doc->m_pCurrentEntry->m_pVial, nullptr);
        recorder->seen.clear();
    }
    void TearDown() override
    {
        AfxSetModalHook({});
        ProjectContext::SetCurrent(nullptr);
        ReviewTest::TearDown();
        context.reset();
    }

    // Shared by the tests that process. It holds fatal checks, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE and do not go on to entries that are not there.
    void ExpectProcessedEntries()
    {
        ASSERT_EQ(doc->m_entries.GetSize(), 2);
        const char* names[] = {"PDA 254", "PDA 280"};
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            const RvData* entry = doc->m_entries[i];
            ASSERT_NE(entry->m_pResult, nullptr);
            EXPECT_EQ(entry->m_pResult->channel, CString(names[i]));
            // The result carries the name of the computed channel but the id of the spectra, as
            // the channel itself is not stored.
            EXPECT_EQ(entry->m_pResult->chromId, pda->id);
            EXPECT_EQ(entry->m_nProcessed, 1);
            // A channel computed for this entry has no other holder, so the entry must own it. The
            // spectra it points back to belong to the 3D row and are shared by both entries.
            EXPECT_EQ(entry->m_bOwnsChrom, 1);
            const auto* channel = dynamic_cast<const Chrom2DDerived*>(entry->m_pChrom);
            ASSERT_NE(channel, nullptr);
            EXPECT_EQ(channel->GetChromL3D(), pda);
            const Peaks& peaks = entry->m_pResult->peaks;
            ASSERT_EQ(peaks.size(), 2u);
            EXPECT_NEAR(peaks[0].retentionTime, 1.0, 0.01);
            EXPECT_NEAR(peaks[1].retentionTime, 2.0, 0.01);
            // A PDA result, each of its single-compound peaks measured pure.
            const auto* measured = dynamic_cast<const ResultPDA*>(entry->m_pResult);
            ASSERT_NE(measured, nullptr);
            for (int p = 0; p < 2; ++p) {
                const ResultPDA::PeakPurity* purity = measured->PurityOf(p);
                ASSERT_NE(purity, nullptr) << p;
                EXPECT_LT(purity->angle, purity->threshold) << p;
            }
        }
        EXPECT_EQ(doc->m_pCurrentEntry, doc->m_entries[0]);
    }

    std::unique_ptr<ProjectContext> context;
    std::vector<CString> messages;
    Chrom3DPDA* pda = nullptr; // the 3D row's
};

TEST_P(ProcessPdaTest, EachWavelengthChannelOfTheSetIsProcessedFromTheBlankSubtractedSpectra)
{
    ASSERT_TRUE(Enabled(ID_PROCESS_INJECTION));

    Run(ID_PROCESS_INJECTION);

    ASSERT_NO_FATAL_FAILURE(ExpectProcessedEntries());
    const auto* at254 = dynamic_cast<const Chrom2D*>(doc->m_entries[0]->m_pChrom);
    ASSERT_EQ(at254->values.size(), std::size_t(kPdaSpectra));
    // Checks that the blank is taken off point by point: in spectrum 200 the stored 104.74 less
    // 4.74 gives 100.
    for (int s = 0; s < kPdaSpectra; ++s)
        ASSERT_NEAR(at254->values[s], pdaSample(s, 254.0), 1e-12) << s;
    EXPECT_EQ(pda->BlankId() != GetNULL_IDENT(), true);
    EXPECT_EQ(recorder->HintsAmong({kPdaResultHint}).size(), 2u);
    EXPECT_TRUE(messages.empty());

    // From a result's entry the same data are processed again: the old entries give way to new ones.
    doc->m_pCurrentEntry = doc->m_entries[1];
    // Kept only to compare addresses. It must not be read after the second run, which drops that
    // result.
    const Result* old = doc->m_entries[0]->m_pResult;
    ASSERT_TRUE(Enabled(ID_PROCESS_INJECTION));
    Run(ID_PROCESS_INJECTION);
    ASSERT_NO_FATAL_FAILURE(ExpectProcessedEntries());
    EXPECT_NE(doc->m_entries[0]->m_pResult, old);
    EXPECT_TRUE(messages.empty());
}

TEST_P(ProcessPdaTest, ABlankThatIsNotThereIsReportedAndTheDataAreProcessedAsTheyAre)
{
    // No vial has this sample name, so the lookup finds nothing.
    doc->m_pMethSet->blankSubtraction = "Solvent";

    Run(ID_PROCESS_INJECTION);

    ASSERT_NO_FATAL_FAILURE(ExpectProcessedEntries());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], Resources::format(IDS_PROCESS_BLANK_MISSING, CString("Solvent")));
    const auto* at254 = dynamic_cast<const Chrom2D*>(doc->m_entries[0]->m_pChrom);
    // Spectrum 10 is at 0.05 minutes, far from both peaks, so practically all of the expected
    // value is the 4.55 of the blank.
    EXPECT_NEAR(at254->values[10], pdaSample(10, 254.0) + pdaBlank(10, 254.0), 1e-12);
}

TEST_P(ProcessPdaTest, TheCommandNeedsAWavelengthChannelOfTheDataWithAMethod)
{
    EXPECT_TRUE(Enabled(ID_PROCESS_INJECTION));
    doc->m_pMethSet->secondLines.clear();
    EXPECT_FALSE(Enabled(ID_PROCESS_INJECTION));
    // One channel with a method is enough to enable the command.
    doc->m_pMethSet->secondLines.push_back({"PDA 280", "UV peaks"});
    EXPECT_TRUE(Enabled(ID_PROCESS_INJECTION));
    // This is the PDA 280 channel, the only one that still has a line. PDA 254 still reads from
    // the loaded spectra but has no method, so it does not count.
    doc->m_pMethSet->derivedChannels[1]->firstChannel = "Other PDA";
    EXPECT_FALSE(Enabled(ID_PROCESS_INJECTION));
}

TEST_P(ProcessPdaTest, InALoadedSampleSetTheInjectionsPdaDataAreProcessedWithItsChannels)
{
    // The same data and set as before; only the loaded class differs, and it must not lead the run
    // to look for stored 2D channels instead.
    doc->m_eLoadedClass = ReviewDoc::kLoadedSampleSets;
    ASSERT_TRUE(Enabled(ID_PROCESS_INJECTION));

    Run(ID_PROCESS_INJECTION);

    ASSERT_NO_FATAL_FAILURE(ExpectProcessedEntries());
    const auto* at254 = dynamic_cast<const Chrom2D*>(doc->m_entries[0]->m_pChrom);
    // Spectrum 200 is the top of the first peak, where the value is 100 once the blank is off.
    EXPECT_NEAR(at254->values[200], pdaSample(200, 254.0), 1e-12);
    EXPECT_EQ(doc->m_entries[0]->m_pResult->sampleSetId, m_setId);
    EXPECT_TRUE(messages.empty());
}

TEST_P(ProcessPdaTest, ARefusedEngineKeepsTheEntriesAndWithoutAViewTheDataStayCurrent)
{
    Run(ID_PROCESS_INJECTION);
    ASSERT_NO_FATAL_FAILURE(ExpectProcessedEntries());
    const Result* kept = doc->m_entries[0]->m_pResult;

    ProjectContext::SetCurrent(nullptr);
    Run(ID_PROCESS_INJECTION);
    ProjectContext::SetCurrent(context.get());
    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_PROCESS_NOT_READY)});
    ASSERT_EQ(doc->m_entries.GetSize(), 2);
    // The same result object, not an equal one: the refusal came before the entries were replaced.
    EXPECT_EQ(doc->m_entries[0]->m_pResult, kept);

    doc->RemoveView(chromView.get());
    doc->ProcessCurrentInjection(nullptr);
    EXPECT_EQ(doc->m_entries.GetSize(), 0);
    // The processed entries are gone, but the spectra belong to the 3D row and outlive them, so
    // the spare entry can show them again. In ProcessInjectionTest the same case leaves no current
    // entry.
    EXPECT_EQ(doc->m_pCurrentEntry, &doc->m_spareEntry);
    EXPECT_EQ(doc->m_spareEntry.m_pChrom, pda);
    doc->AddView(chromView.get());
}

// The TEST_P bodies are only patterns until they are instantiated with parameters.
KW_MODEL_BACKENDS(ProcessPdaTest);

} // namespace
} // namespace reviewtest
