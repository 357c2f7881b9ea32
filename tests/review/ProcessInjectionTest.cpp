// Processing the current injection of a loaded sample set with the current method set: the queries
// asked first, the old entries replaced by one processed entry per channel the set names, the other
// channels shown as stored, and what a refusal or a missing view leaves.
#include "ReviewTestSupport.h"

#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlCursor.h>
#include <base/data/User.h>
#include <cmath>
#include <dialogs/MethodNameDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/Calib.h>
#include <model/data/ChromData.h>
#include <model/data/InjectionDB.h>
#include <model/data/ProcMethParams.h>
#include <model/data/VialDB.h>
#include <resources/Resources.h>
#include <resources/methoddlg_ids.h>
#include <resources/review_ids.h>
#include <resources/reviewrun_ids.h>
#include <review/ReviewHints.h>
#include <views/GrChrom.h>

namespace reviewtest {
namespace {

// Counted by the tests as one hint per processed entry: a run over UV1 and UV2 leaves two of these
// in the recorder, and a channel only shown as stored adds none.
constexpr uint32_t kProcessResultHint = 15;
// Both queries come before any entry is replaced, so refusing them has to leave the document as it
// was.
constexpr uint32_t kProcessSetQuery = 0xEE02008A, kProcessMethodQuery = 0xEDED0002;

// Logs on as admin, gives the document an unsaved method set that refers to a stored method, and
// stores one injection with three channels of which only UV1 is loaded. Each test then changes one
// condition, runs the command and reads the outcome from the document's entries, the recorder's
// hints and the message box texts collected by the modal hook.
class ProcessInjectionTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function. Without this
        // check the code below would go on with a document and sample set that may not exist.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The fixture owns the context while SetCurrent gets only a raw pointer, so the context
        // has to stay alive until TearDown has cleared that pointer.
        context = std::make_unique<ProjectContext>(m_location);
        const Password password(testdb::kAdminPassword);
        ASSERT_EQ(context->LogOn("", "DEMO", "admin", &password), 0);
        ProjectContext::SetCurrent(context.get());
        // Stands in for the user, as nobody can answer a modal window here. The method name dialog
        // is recognised first; whatever else opens is cast to a message box unchecked, so a test
        // that brings up another dialog needs its own branch ahead of that cast.
        AfxSetModalHook([this](CWnd& modal) {
            if (auto* names = dynamic_cast<MethodNameDlg*>(&modal)) {
                // The name belongs to the set that the process-on-select test stores before it
                // opens the dialog.
                names->SetDlgItemText(IDC_METHOD_NAME, "Two UV stored");
                names->OnOK();
                return;
            }
            auto& box = static_cast<CMessageBoxWnd&>(modal);
            messages.push_back(box.GetText());
            box.Answer(IDOK);
        });
        doc->ResetMethodSetAndMethod();

        // The method has to be in the database because the set's lines refer to it by name only.
        std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
        method->SetName("UV peaks");
        ProcMethParams params;
        params.intParam.peakWidth = 0.2;
        params.intParam.threshold = 5.0;
        // Encode writes the parameters into the method, so it has to come before Store; otherwise
        // the stored method would lack the peak width and threshold set here.
        params.Encode(*method);
        ASSERT_EQ(method->Store("admin"), 0);
        auto set = std::make_unique<MethSet>();
        set->SetName("Two UV");
        set->lines = {{"UV1", "UV peaks"}, {"UV2", "UV peaks"}};
        // The document takes over the set, which is never stored. Tests can therefore edit its
        // lines through m_pMethSet without touching the database.
        doc->SetMethodSet(std::move(set), false, false);
        doc->m_eLoadedClass = ReviewDoc::kLoadedSampleSets;

        VialDB vial;
        vial.sampleSetId = m_setId;
        // PrepareStandard changes this to 2 on the loaded vial, which is what turns the injection
        // into a standard.
        vial.sampleType = 1;
        ASSERT_EQ(vial.Store(), 0);
        InjectionDB injection;
        injection.sampleSetId = m_setId;
        injection.vialId = vial.id;
        ASSERT_EQ(injection.Store(), 0);
        injectionId = injection.id;
        // Peaks at 1 and 2 minutes on UV1, at 1.5 minutes on UV2; RI is no channel of the set.
        for (const auto& [channel, centres] :
             {std::pair<CString, std::vector<double>>{"UV1", {1.0, 2.0}}, {"UV2", {1.5}}, {"RI", {1.0}}}) {
            // 600 points at 0.005 minutes run from 0 to 2.995 minutes, so the centres 1.0, 1.5 and
            // 2.0 fall on points 200, 300 and 400.
            Chrom2D chrom;
            chrom.injId = injection.id;
            chrom.sampleSetId = m_setId;
            chrom.channel = channel;
            chrom.sampleInterval = 0.005;
            for (int i = 0; i < 600; ++i) {
                // Every channel has a flat baseline of 1 with peaks 100 high, so an apex reads
                // about 101.
                double v = 1.0;
                for (double centre : centres)
                    v += 100.0 * std::exp(-0.5 * std::pow((i * 0.005 - centre) / 0.03, 2));
                chrom.values.push_back(v);
            }
            ASSERT_EQ(chrom.Store(), 0);
            chromIds.push_back(chrom.id);
        }
        // Only UV1 is loaded. UV2 and RI can appear among the entries only if the run fetches them
        // itself.
        Ids shown{chromIds[0]};
        doc->LoadChromatograms(shown, false);
        ASSERT_EQ(doc->m_entries.GetSize(), 1);
        doc->m_pCurrentEntry = doc->m_entries[0];
        ASSERT_NE(doc->m_pCurrentEntry->m_pVial, nullptr);
        // Loading may have sent hints of its own; the tests count only what follows.
        recorder->seen.clear();
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it must be gone before the fixture is.
        AfxSetModalHook({});
        // Cleared before the context is destroyed at the end, so that nothing reaches a dead
        // context through the current pointer while the base class tears down.
        ProjectContext::SetCurrent(nullptr);
        ReviewTest::TearDown();
        context.reset();
    }

    // Lists the channels in entry order, so comparing the result checks order and count too. Each
    // entry needs a stored chromatogram, as m_pChromDB is read without a check.
    std::vector<CString> Channels() const
    {
        std::vector<CString> out;
        for (int i = 0; i < doc->m_entries.GetSize(); ++i)
            out.push_back(doc->m_entries[i]->m_pChromDB->channel);
        return out;
    }

    // The current injection becomes a standard of calibration 777 of the current method "UV peaks";
    // two processed unknowns of another injection were quantitated with it, one from a vial of type 30.
    void PrepareStandard(RvData*& unknown, RvData*& type30)
    {
        // Opened first because the calibration below copies the id and name of the document's
        // current method.
        doc->OpenProcMethod(false, "UV peaks");
        ASSERT_EQ(doc->m_pProcMeth->GetName(), CString("UV peaks"));
        auto calib = std::make_unique<Calib>();
        calib->id = 777;
        calib->procMethId = doc->m_pProcMeth->GetId();
        calib->procMethName = doc->m_pProcMeth->GetName();
        calib->channel = "UV1";
        // The cache takes the calibration over and calib is empty afterwards, so the document's
        // pointer has to come from the cache's entry.
        doc->m_pCalib = doc->m_calibCache.Add(std::move(calib), doc->m_pProcMeth)->GetCalib();
        doc->m_pCurrentEntry->m_pVial->sampleType = 2;
        const auto quantitated = [this](unsigned char sampleType30) {
            auto* kept = new RvData;
            kept->m_pResult = new Result;
            // Any id but the current injection's would do: the point is that these results belong
            // to another injection and are not replaced by the run itself.
            kept->m_pResult->injId = injectionId + 1000;
            kept->m_pResult->calibId = 777;
            kept->m_pResult->kind = Result::kUnknown;
            kept->m_nProcessed = 1;
            kept->m_bSampleType30 = sampleType30;
            // Set aside rather than shown, so the two entries stay out of Channels() while the run
            // can still find them.
            doc->m_entriesAside.Add(kept);
            return kept;
        };
        unknown = quantitated(0);
        type30 = quantitated(1);
        // Drops the hints sent by opening the method, so that a hint seen later comes from the
        // run.
        recorder->seen.clear();
    }

    std::unique_ptr<ProjectContext> context;
    std::vector<CString> messages;
    quint32 injectionId = GetNULL_IDENT();
    std::vector<quint32> chromIds;
};

TEST_P(ProcessInjectionTest, EachChannelOfTheSetBecomesAProcessedEntryAndTheOthersShowAsStored)
{
    ASSERT_TRUE(Enabled(ID_PROCESS_INJECTION));

    Run(ID_PROCESS_INJECTION);

    const std::vector<uint32_t> asked = recorder->HintsAmong({kProcessSetQuery, kProcessMethodQuery});
    // Only the first two queries are fixed; the run may ask more.
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked[0], kProcessSetQuery) << "the method-set window is asked first";
    EXPECT_EQ(asked[1], kProcessMethodQuery);
    ASSERT_EQ(Channels(), (std::vector<CString>{"UV1", "UV2", "RI"}));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const RvData* entry = doc->m_entries[i];
        ASSERT_NE(entry->m_pResult, nullptr);
        EXPECT_EQ(entry->m_nProcessed, 1);
        EXPECT_EQ(entry->m_nQuantitated, 1);
        EXPECT_EQ(entry->m_bStoredResult, 0);
        EXPECT_EQ(entry->m_pResult->injId, injectionId);
        // As integration in review and the processing server name the maker.
        EXPECT_EQ(entry->m_pResult->processedBy, User::ProcessedBy("admin", context->UserText2()));
    }
    const Peaks& uv1 = doc->m_entries[0]->m_pResult->peaks;
    ASSERT_EQ(uv1.size(), 2u);
    // The tolerance of 0.01 minutes is two sample intervals.
    EXPECT_NEAR(uv1[0].retentionTime, 1.0, 0.01);
    EXPECT_NEAR(uv1[1].retentionTime, 2.0, 0.01);
    ASSERT_EQ(doc->m_entries[1]->m_pResult->peaks.size(), 1u);
    EXPECT_NEAR(doc->m_entries[1]->m_pResult->peaks[0].retentionTime, 1.5, 0.01);
    // A channel shown as stored carries the empty result any fetched channel gets, not a processed one.
    EXPECT_EQ(doc->m_entries[2]->m_nProcessed, 0) << "no method for RI: shown as stored";
    ASSERT_NE(doc->m_entries[2]->m_pResult, nullptr);
    EXPECT_TRUE(doc->m_entries[2]->m_pResult->peaks.empty());
    EXPECT_EQ(doc->m_pCurrentEntry, doc->m_entries[0]) << "the first entry the run made";
    EXPECT_EQ(recorder->HintsAmong({kProcessResultHint}).size(), 2u);
    EXPECT_TRUE(messages.empty());
}

TEST_P(ProcessInjectionTest, OpeningAMethodSetWithProcessOnSelectProcessesTheCurrentInjection)
{
    MethSet stored;
    stored.SetName("Two UV stored");
    stored.lines = {{"UV1", "UV peaks"}, {"UV2", "UV peaks"}};
    // OpenMethodSet finds the set by the name the hook enters, so it must be stored first.
    ASSERT_EQ(stored.Store("admin"), 0);
    doc->m_bProcessOnSelect = 1;

    // No command is run here: with m_bProcessOnSelect set, opening the set has to start the
    // processing by itself.
    doc->OpenMethodSet();

    EXPECT_EQ(doc->m_pMethSet->GetName(), CString("Two UV stored"));
    ASSERT_EQ(Channels(), (std::vector<CString>{"UV1", "UV2", "RI"}));
    EXPECT_EQ(doc->m_entries[0]->m_nProcessed, 1);
    EXPECT_EQ(doc->m_entries[1]->m_nProcessed, 1);
    EXPECT_EQ(doc->m_pCurrentEntry, doc->m_entries[0]);
}

TEST_P(ProcessInjectionTest, AChannelTheEngineFailsOnIsReportedOnceAndTheOthersAreProcessed)
{
    // UV2 and RI name methods that are not in the database, so two channels fail in one run, yet a
    // single message is expected.
    doc->m_pMethSet->lines = {{"UV1", "UV peaks"}, {"UV2", "Not stored"}, {"RI", "Not stored either"}};

    Run(ID_PROCESS_INJECTION);

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(Channels(), (std::vector<CString>{"UV1", "UV2", "RI"}));
    EXPECT_EQ(doc->m_entries[0]->m_nProcessed, 1);
    EXPECT_EQ(doc->m_entries[1]->m_nProcessed, 0);
}

TEST_P(ProcessInjectionTest, ARefusedQueryOrAnEngineWithoutUserChangesNothing)
{
    RvData* before = doc->m_pCurrentEntry;

    recorder->refuse = true;
    Run(ID_PROCESS_INJECTION);
    recorder->refuse = false;
    EXPECT_EQ(recorder->HintsAmong({kProcessSetQuery}).size(), 2u) << "asked again once the window is shown";
    EXPECT_EQ(doc->m_pCurrentEntry, before);
    // UV2 and RI are missing here, which shows that the refusal came before the injection's other
    // channels were fetched.
    EXPECT_EQ(Channels(), std::vector<CString>{"UV1"});
    EXPECT_TRUE(messages.empty());

    ProjectContext::SetCurrent(nullptr);
    Run(ID_PROCESS_INJECTION);
    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_PROCESS_NOT_READY)});
    EXPECT_EQ(doc->m_pCurrentEntry, before);
    EXPECT_EQ(Channels(), std::vector<CString>{"UV1"});
}

TEST_P(ProcessInjectionTest, WithoutAChromatogramViewTheRunEndsAndTheResultsAreNotKept)
{
    doc->RemoveView(chromView.get());

    doc->ProcessCurrentInjection(nullptr);

    // Unlike after a refusal, the old UV1 entry is gone as well: the run had already dropped it
    // when it found no view to go on with.
    EXPECT_EQ(doc->m_entries.GetSize(), 0);
    EXPECT_EQ(doc->m_pCurrentEntry, nullptr);
    // Put back so that the base class tears down a document with its view attached.
    doc->AddView(chromView.get());
}

TEST_P(ProcessInjectionTest, TheCommandIsEnabledOnlyForLoadedInjectionsWithASetThatProcesses)
{
    // Lines alone are not enough for kLoadedChroms; ProcessPdaTest has the command enabled for
    // that class through wavelength channels.
    const struct
    {
        int loaded;
        bool lines;
        bool enabled;
    } cases[] = {{ReviewDoc::kLoadedSampleSets, true, true},
                 {ReviewDoc::kLoadedInjections, true, true},
                 {ReviewDoc::kLoadedSampleSets, false, false},
                 {ReviewDoc::kLoadedResults, true, false},
                 {ReviewDoc::kLoadedChroms, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loaded);
        doc->m_eLoadedClass = c.loaded;
        if (!c.lines)
            doc->m_pMethSet->lines.clear();
        EXPECT_EQ(Enabled(ID_PROCESS_INJECTION), c.enabled);
        // Refills the set after the row that emptied it, so each row starts with a line.
        doc->m_pMethSet->lines = {{"UV1", "UV peaks"}};
    }
    // The last row leaves a class that disables the command. Setting it back makes m_bBusy the
    // only reason for the refusal checked next.
    doc->m_eLoadedClass = ReviewDoc::kLoadedSampleSets;
    doc->m_bBusy = 1;
    EXPECT_FALSE(Enabled(ID_PROCESS_INJECTION));
    doc->m_bBusy = 0;
}

TEST_P(ProcessInjectionTest, AProcessedStandardMakesQuantitationsOfItsCalibrationFromOtherInjectionsStale)
{
    RvData* unknown = nullptr;
    RvData* type30 = nullptr;
    // A failed ASSERT in the helper returns only from the helper, so the test has to stop here
    // itself.
    ASSERT_NO_FATAL_FAILURE(PrepareStandard(unknown, type30));
    Run(ID_PROCESS_INJECTION);

    ASSERT_NE(doc->m_entries[0]->m_pResult, nullptr);
    EXPECT_EQ(doc->m_entries[0]->m_pResult->kind, Result::kStandard);
    EXPECT_EQ(doc->m_entries[0]->m_pResult->calibId, 777u);
    EXPECT_EQ(unknown->m_nProcessed, 0);
    EXPECT_EQ(unknown->m_bStale, 1);
    EXPECT_EQ(type30->m_nProcessed, 1) << "a vial of sample type 30 keeps its quantitation";
    EXPECT_EQ(type30->m_bStale, 0);
    EXPECT_EQ(doc->m_bCalibModified, 1);
    EXPECT_FALSE(recorder->HintsAmong({21}).empty());
    // The calibration follows the current entry (the other channels shown pass through), back to UV1's.
    ASSERT_NE(doc->m_pCalib, nullptr);
    EXPECT_EQ(doc->m_pCalib->id, 777u);
}

TEST_P(ProcessInjectionTest, WithoutTheRightToQuantitateTheRunOnlyIntegratesAndTurnsNothingStale)
{
    RvData* unknown = nullptr;
    RvData* type30 = nullptr;
    ASSERT_NO_FATAL_FAILURE(PrepareStandard(unknown, type30));
    // Declared after the fixture's context and destroyed when the test ends, so the fixture's
    // context must be made current again before that.
    ProjectContext chemist(m_location);
    const Password password(testdb::kChemistPassword);
    ASSERT_EQ(chemist.LogOn("", "DEMO", "chem", &password), 0);
    ProjectContext::SetCurrent(&chemist);

    Run(ID_PROCESS_INJECTION);
    ProjectContext::SetCurrent(context.get());

    ASSERT_NE(doc->m_entries[0]->m_pResult, nullptr);
    // The vial is still of type 2 and the calibration is loaded; only the user differs from the
    // test above.
    EXPECT_NE(doc->m_entries[0]->m_pResult->kind, Result::kStandard);
    EXPECT_FALSE(doc->m_entries[0]->m_pResult->peaks.empty());
    EXPECT_EQ(doc->m_entries[0]->m_nQuantitated, 1) << "marked as processed all the same";
    EXPECT_EQ(unknown->m_bStale, 0);
    EXPECT_EQ(doc->m_bCalibModified, 0);
}

// What the acquisition server does while it runs: the channel's data rewritten longer, then its count.
void AppendAcquired(quint32 chromId, int points, qint64 count)
{
    // Points and count are separate so that a caller can let the count run ahead of the data, as
    // with 700 points and a count of 720.
    std::vector<double> values(std::size_t(points), 2.0);
    SqlCursor cursor;
    // Removes every block of the channel, so the single block 0 inserted next holds all its points
    // from row 0.
    ASSERT_EQ(cursor.Execute(QStringLiteral("DELETE FROM CHROMDATA WHERE CHROM_ID = :id"),
                             {{"id", ModelDb::Id(chromId)}}),
              0);
    ASSERT_EQ(
        cursor.Execute(QStringLiteral("INSERT INTO CHROMDATA (CHROM_ID, BLOCK_NO, FIRST_ROW, ROW_COUNT, "
                                      "DATA) VALUES (:id, 0, 0, :count, :data)"),
                       {{"id", ModelDb::Id(chromId)},
                        {"count", qint64(points)},
                        {"data", ChromData::EncodeChannel(values)}}),
        0);
    ASSERT_EQ(cursor.Execute(QStringLiteral("UPDATE CHROMATOGRAM SET POINT_COUNT = :count WHERE ID = :id"),
                             {{"count", count}, {"id", ModelDb::Id(chromId)}}),
              0);
}

TEST_P(ProcessInjectionTest, RefreshReadsTheDataAcquiredSinceAndKeepsAReadThatFailed)
{
    RvData* entry = doc->m_entries[0];
    // The same object is read after each refresh, so the refresh has to update it in place.
    auto* chrom = static_cast<Chrom2D*>(entry->m_pChromDB);
    ASSERT_TRUE(Enabled(ID_REFRESH_CHROMATOGRAMS));

    // 60 points more than the 600 stored by SetUp.
    AppendAcquired(chrom->id, 660, 660);
    Run(ID_REFRESH_CHROMATOGRAMS);
    EXPECT_EQ(chrom->pointCount, 660);
    EXPECT_EQ(chrom->values.size(), 660u);
    ASSERT_NE(entry->m_pGraphic->Points(), nullptr);
    EXPECT_EQ(recorder->HintsAmong({35}).size(), 1u);

    // The count says more than the data hold yet: the chromatogram stays as it was read.
    AppendAcquired(chrom->id, 700, 720);
    Run(ID_REFRESH_CHROMATOGRAMS);
    // Neither 700 nor 720: a read that does not match the count leaves both the count and the
    // values alone.
    EXPECT_EQ(chrom->pointCount, 660);
    EXPECT_EQ(chrom->values.size(), 660u);
}

} // namespace

KW_MODEL_BACKENDS(ProcessInjectionTest);

} // namespace reviewtest
