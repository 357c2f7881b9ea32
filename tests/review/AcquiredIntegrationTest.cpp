// Integrating data kestrawn-acqd acquired: the queries asked first, the undo state, the hints, the stamp
// with the server's date; a component measured on the second UV channel; deleting real peaks by hand; and
// a smoothing or offset edit of the channel table going into the method.
#include "AcquiredReviewTest.h"

#include <base/data/SqlCursor.h>
#include <framework/ui/windows/CCmdUI.h>
#include <model/data/Chrom2DDerived.h>
#include <model/data/ProcMethLC.h>
#include <model/data/ProcMethParams.h>
#include <model/data/ResultSub.h>
#include <resources/Resources.h>
#include <resources/integrate_ids.h>
#include <resources/reviewdoc_ids.h>
#include <review/ChromMarker.h>
#include <review/ReviewHints.h>
#include <tests/acquisition/AcquiredSampleSet.h>

namespace reviewtest {
namespace {

using reviewhint::kCommitTableEdits;
using reviewhint::kCurrentEntry;
using reviewhint::kEntryChanged;
using reviewhint::kSelectedPeak;
using reviewhint::kValidateMethodFields;

// Fixture with one acquired injection of the mixture in review. The first UV channel is current
// and the method has no components, so a test starts with unnamed peaks and adds components only
// if it needs them.
class AcquiredIntegrationTest : public AcquiredReviewTest
{
protected:
    void SetUp() override
    {
        // A fatal failure or skip in the base SetUp returns only from the base, so it has to be
        // checked before anything is acquired.
        AcquiredReviewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        LoadSet(Acquire("LC1", "Acquired", {acquired::InjectLine("Mix", 3.0f)}));
        uv1 = EntryOf(kUv1);
        uv2 = EntryOf(kUv2);
        ASSERT_NE(uv1, nullptr);
        ASSERT_NE(uv2, nullptr);
        // The integrate command is later run without choosing an entry, so the tests rely on the
        // first channel being current after loading.
        ASSERT_EQ(doc->m_pCurrentEntry, uv1);
        ASSERT_TRUE(doc->m_pProcMeth != nullptr && doc->m_pProcMeth->IsKindOf(RUNTIME_CLASS(ProcMethLC)));
        SetComponents({});
    }

    // The current method integrating the acquired peaks, with these components.
    void SetComponents(std::vector<Component> components)
    {
        // Decoding first keeps the method's other parameters; peak width, threshold and the
        // component list are replaced. Only the document's method in memory changes, nothing is
        // stored.
        ProcMethParams params;
        ASSERT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, params), 0);
        params.intParam.peakWidth = 0.1;
        params.intParam.threshold = kThreshold;
        params.components = std::move(components);
        params.Encode(*doc->m_pProcMeth);
    }

    // Asks the document to update the command as a menu would and catches the text it sets. The
    // result is empty if the handler sets none.
    CString MenuText(UINT id)
    {
        struct TextUI : CTestCmdUI
        {
            void SetText(const char* text) override { m_text = text; }
            CString m_text;
        } ui;
        ui.m_nID = id;
        doc->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui.m_text;
    }

    // Keeps the order of the result's peaks without sorting, so the index checks in the tests also
    // check that order.
    static std::vector<double> Times(const Result& result)
    {
        std::vector<double> times;
        for (const Peak& p : result.peaks)
            times.push_back(p.retentionTime);
        return times;
    }

    // Borrowed from the document. Integrating with a component on the other channel replaces the
    // plain entry, so that test continues with the document's current entry instead of uv1.
    RvData* uv1 = nullptr;
    RvData* uv2 = nullptr;
};

TEST_P(AcquiredIntegrationTest, IntegratingAsksFirstPushesUndoStampsWithTheServersDateAndUndoes)
{
    const std::vector<Peak> earlier = uv1->m_pResult->peaks;
    recorder->seen.clear();
    // The recorder now refuses what it is asked. Integration must stop at the first query, so the
    // validation hint is not sent and peaks, integrated mark and undo stack stay as they were.
    recorder->refuse = true;
    Run(ID_REVIEW_INTEGRATE);
    EXPECT_EQ(recorder->HintsAmong({kCommitTableEdits, kValidateMethodFields}),
              std::vector<uint32_t>{kCommitTableEdits});
    EXPECT_EQ(uv1->m_pResult->peaks.size(), earlier.size());
    EXPECT_EQ(uv1->m_nIntegrated, 0);
    EXPECT_EQ(doc->m_undo.GetSize(), 0);

    recorder->refuse = false;
    recorder->seen.clear();
    // Read from the database server before the run, since the stamp is compared with that clock
    // and not with the local one. The window is one second below to two minutes above.
    QDateTime serverBefore;
    SqlCursor clock(false, context->Connection());
    ASSERT_EQ(clock.SqlDate(serverBefore), 0);
    Run(ID_REVIEW_INTEGRATE);

    EXPECT_EQ(recorder->HintsAmong({kCommitTableEdits, kValidateMethodFields}),
              (std::vector<uint32_t>{kCommitTableEdits, kValidateMethodFields, kValidateMethodFields}));
    EXPECT_EQ(
        recorder->HintsAmong({kEntryChanged, kCurrentEntry, kSelectedPeak}),
        (std::vector<uint32_t>{kEntryChanged, kEntryChanged, kCurrentEntry, kEntryChanged, kSelectedPeak}));
    // The counter rises only on kEntryChanged hints, because the comparison comes first in the
    // condition, so this finds the second of them and passes over other hints between.
    const auto second7 =
        std::find_if(recorder->seen.begin(), recorder->seen.end(),
                     [n = 0](const auto& s) mutable { return s.hint == kEntryChanged && ++n == 2; });
    ASSERT_NE(second7, recorder->seen.end());
    EXPECT_EQ(second7->address, nullptr);

    // The three components of the mixture where the column put them.
    const std::vector<double> times = Times(*uv1->m_pResult);
    ASSERT_EQ(times.size(), 3u);
    // The expected times are 1.0, 1.6 and 2.2 minutes, each within 0.05.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(times[i], 1.0 + 0.6 * double(i), 0.05) << i;
    EXPECT_EQ(uv1->m_nIntegrated, 1);
    EXPECT_EQ(uv1->m_pResult->processedBy, context->UserName() + "/" + context->UserText2());
    EXPECT_GE(uv1->m_pResult->processed, serverBefore.addSecs(-1));
    EXPECT_LE(uv1->m_pResult->processed, serverBefore.addSecs(120));
    EXPECT_EQ(doc->m_undo.GetTopKind(), 1);
    EXPECT_EQ(MenuText(ID_REVIEW_UNDO), Resources::string(IDS_UNDO_INTEGRATE));
    EXPECT_TRUE(messages.empty());

    // Undo must restore the peaks and the integrated mark together, and the step then has to be
    // offered as the redo of an integration.
    doc->OnUndo();
    EXPECT_EQ(uv1->m_pResult->peaks.size(), earlier.size());
    EXPECT_EQ(uv1->m_nIntegrated, 0);
    EXPECT_EQ(MenuText(ID_REVIEW_REDO), Resources::string(IDS_REDO_INTEGRATE));
}

TEST_P(AcquiredIntegrationTest, BMeasuredOnTheSecondChannelGivesASubResultWhoseEntryFollowsTheMainEntry)
{
    // The times 1.0 and 1.6 are those of the first two peaks of the mixture. Only B names a
    // channel, the second one, and that is what calls for a sub-result.
    Component a{"A", 1.0, 0.1};
    Component b{"B", 1.6, 0.1};
    b.channel = kUv2;
    SetComponents({a, b});
    // Taken before integrating: the new main entry takes the place of the plain one and the
    // sub-result adds an entry, so the count must grow by exactly one.
    const int before = doc->m_entries.GetSize();
    recorder->seen.clear();

    Run(ID_REVIEW_INTEGRATE);

    EXPECT_EQ(recorder->HintsAmong({reviewhint::kSubResult}),
              (std::vector<uint32_t>{reviewhint::kSubResult, reviewhint::kSubResult}));
    // The family replaces the channel's plain entry: a new main entry, current.
    RvData* mainEntry = doc->m_pCurrentEntry;
    ASSERT_NE(mainEntry, nullptr);
    ASSERT_NE(mainEntry->m_pChromDB, nullptr);
    EXPECT_EQ(mainEntry->m_pChromDB->channel, CString(kUv1));
    Result* main = mainEntry->m_pResult;
    ASSERT_FALSE(main->IsKindOf(RUNTIME_CLASS(ResultSub)));
    ASSERT_EQ(main->subResults.size(), 1u);
    RvData* sub = doc->m_entries.EntryOf(main->subResults[0]);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(doc->m_entries.GetSize(), before + 1) << "the entry of the second channel's sub-result";
    int mainAt = -1, subAt = -1;
    ASSERT_TRUE(doc->m_entries.IndexOf(mainEntry, &mainAt));
    ASSERT_TRUE(doc->m_entries.IndexOf(sub, &subAt));
    EXPECT_EQ(subAt, mainAt + 1) << "the sub-result's entry follows its main entry";
    EXPECT_EQ(sub->m_pChromDB->channel, CString(kUv2));
    EXPECT_EQ(doc->GetMainEntry(sub, doc->m_entries), mainEntry);
    EXPECT_EQ(sub->m_nIntegrated, 1);
    // Skips unnamed peaks. The main result still has all three peaks, but only A may carry a name
    // there, as B belongs to the sub-result.
    const auto named = [](const Result& r) {
        std::vector<CString> names;
        for (const Peak& p : r.peaks)
            if (!p.name.IsEmpty())
                names.push_back(p.name);
        return names;
    };
    EXPECT_EQ(named(*main), std::vector<CString>{"A"});
    EXPECT_EQ(named(*sub->m_pResult), std::vector<CString>{"B"});
    ASSERT_EQ(Times(*main).size(), 3u);

    // From the sub-result's entry: the main entry is made current first, the family stays.
    doc->m_pCurrentEntry = sub;
    recorder->seen.clear();
    Run(ID_REVIEW_INTEGRATE);
    // The first such hint carries the entry being left, here the sub-result's, which shows that
    // the switch to the main entry is announced.
    const auto first19 = std::find_if(recorder->seen.begin(), recorder->seen.end(),
                                      [](const auto& seen) { return seen.hint == kCurrentEntry; });
    ASSERT_NE(first19, recorder->seen.end());
    EXPECT_EQ(first19->address, sub);
    // No sub-result hint, the same result pointer and the same entry count together show that the
    // existing family is integrated in place and not built anew.
    EXPECT_TRUE(recorder->HintsAmong({reviewhint::kSubResult}).empty());
    EXPECT_EQ(doc->m_pCurrentEntry, mainEntry);
    EXPECT_EQ(mainEntry->m_pResult, main);
    EXPECT_EQ(doc->m_entries.GetSize(), before + 1);
    EXPECT_EQ(named(*sub->m_pResult), std::vector<CString>{"B"});
}

TEST_P(AcquiredIntegrationTest, DeletingAcquiredPeaksSelectsAsTheTableSaysAndAFailedEngineRestores)
{
    Run(ID_REVIEW_INTEGRATE);
    ASSERT_EQ(uv1->m_pResult->peaks.size(), 3u);
    // Clears the step pushed by the integration, so the stack sizes checked below count deletions
    // alone.
    doc->EmptyUndoRedo();

    // The last peak selects peak 0.
    ASSERT_TRUE(doc->DeletePeak(2, 1, true));
    EXPECT_EQ(uv1->m_nSelPeak, 0);
    EXPECT_EQ(uv1->m_nManualInt, 1);
    EXPECT_EQ(doc->m_undo.GetTopKind(), 4);
    EXPECT_EQ(Times(*uv1->m_pResult).size(), 2u);
    EXPECT_NEAR(Times(*uv1->m_pResult)[1], 1.6, 0.05);

    // Both rows left in one deletion of the table: one push, and the only peak left selects -1.
    ASSERT_TRUE(doc->DeletePeak(1, 0, true));
    // The higher row went first, so index 0 still means the same peak. Passing false as the last
    // argument adds no undo step: the size is 2, one for the earlier deletion and one for this
    // pair.
    ASSERT_TRUE(doc->DeletePeak(0, 1, false));
    EXPECT_EQ(doc->m_undo.GetSize(), 2);
    EXPECT_EQ(uv1->m_nSelPeak, -1);
    EXPECT_TRUE(uv1->m_pResult->peaks.empty());

    // An engine failure puts the peaks back and answers false, unmarked and unstamped.
    doc->OnUndo();
    // A single undo brings back both peaks, since the pair was pushed as one step.
    ASSERT_EQ(uv1->m_pResult->peaks.size(), 2u);
    // Reset so that a mark set by the failing deletion would show; the earlier deletions had set
    // it to 1.
    uv1->m_nManualInt = 0;
    const QDateTime stamped = uv1->m_pResult->processed;
    const int depth = doc->m_undo.GetSize();
    // Parameters that cannot be decoded make the engine fail after the deletion has been asked
    // for, which is the case the restore has to handle.
    doc->m_pProcMeth->parameters = QByteArray("broken");
    EXPECT_FALSE(doc->DeletePeak(0, 1, true));
    EXPECT_EQ(uv1->m_pResult->peaks.size(), 2u);
    EXPECT_EQ(uv1->m_nManualInt, 0);
    EXPECT_EQ(uv1->m_pResult->processed, stamped);
    EXPECT_EQ(doc->m_undo.GetSize(), depth);
}

TEST_P(AcquiredIntegrationTest, ASmoothingEditOfTheChannelTableGoesIntoTheMethodAndIsIntegrated)
{
    // Kept because the entry's chromatogram pointer is replaced by a derived one, whose source
    // must still be this object.
    ChromDB* stored = uv1->m_pChromDB;
    recorder->seen.clear();
    stored->smoothKind = 2;
    stored->smoothWidth = 15;

    EXPECT_FALSE(doc->OnSmoothingOffsetChanged(uv1, false, ReviewDoc::kSmoothingColumn, false));

    ProcMethParams params;
    ASSERT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, params), 0);
    // The edited kind 2 and width 15 arrive in the main channel's parameters, with the offset
    // still 0.0.
    EXPECT_EQ(params.smoothMain, (SmoothAndOffsetParams{0.0, 2, 15, 0}));
    EXPECT_EQ(recorder->HintsAmong({reviewhint::kSmoothingOffset, kValidateMethodFields}),
              (std::vector<uint32_t>{reviewhint::kSmoothingOffset, kValidateMethodFields}));
    auto* smoothed = dynamic_cast<Chrom2DDerived*>(uv1->m_pChromDB);
    ASSERT_NE(smoothed, nullptr);
    EXPECT_EQ(smoothed->GetSource2D(), stored);
    ASSERT_EQ(smoothed->values.size(), static_cast<Chrom2D*>(stored)->values.size());
    Run(ID_REVIEW_INTEGRATE);
    // Smoothing must neither merge nor lose peaks and must leave the first at its time, so the
    // same count and position hold as for the raw data.
    ASSERT_EQ(Times(*uv1->m_pResult).size(), 3u);
    EXPECT_NEAR(Times(*uv1->m_pResult)[0], 1.0, 0.05);

    // The plain second channel under the smoothing set: no manual integration.
    MakeCurrent(uv2);
    ASSERT_EQ(doc->m_pCurrentEntry, uv2);
    // Emptied so that the comparison below sees the refusal as the one message given.
    messages.clear();
    EXPECT_FALSE(doc->PrepareManualIntegration());
    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_MANUAL_INTEGRATION_REFUSED)});
}

TEST_P(AcquiredIntegrationTest, AnOffsetEditMovesTheMarkersAndTheAcquiredPeaks)
{
    // Handed to the document's marker list and not deleted here; the test keeps the pointer only
    // to read the moved position.
    auto* marker = new ChromMarker;
    marker->position = 5.0;
    marker->referenceOffset = 0.2;
    doc->m_chromMarkers.Add(marker);

    uv1->m_pChromDB->timeOffset = 0.5;
    EXPECT_FALSE(doc->OnSmoothingOffsetChanged(uv1, false, ReviewDoc::kOffsetColumn, false));

    // The old reference offset is taken off and the new one added: 5.0 − 0.2 + 0.5 = 5.3. The
    // position before the move is kept beside it.
    EXPECT_DOUBLE_EQ(marker->position, 5.3);
    EXPECT_DOUBLE_EQ(marker->previousPosition, 5.0);
    Run(ID_REVIEW_INTEGRATE);
    const std::vector<double> times = Times(*uv1->m_pResult);
    ASSERT_EQ(times.size(), 3u);
    // The first peak moves from 1.0 to 1.5 minutes, so integration works on the shifted times and
    // not on the stored ones.
    EXPECT_NEAR(times[0], 1.5, 0.05) << "the data moved by the offset";
}

} // namespace

KW_MODEL_BACKENDS(AcquiredIntegrationTest);

} // namespace reviewtest
