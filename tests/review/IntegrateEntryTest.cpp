// Integrating, applying and deleting peaks by hand in review: the queries asked first, the sample facts
// read again when the set ran another method since, the undo state pushed, the hints sent, the stamp (with
// the family's entries reattached to their results' channels), the sub-result entries following what the
// engine did, and what a refusal or an engine failure leaves.
#include "ReviewTestSupport.h"

#include <QImage>
#include <algorithm>
#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <cmath>
#include <dialogs/PMModFlags.h>
#include <framework/ui/drawing/CPrintInfo.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/Messages.h>
#include <framework/ui/windows/ModalHook.h>
#include <functional>
#include <map>
#include <model/data/Chrom2DDerived.h>
#include <model/data/ProcMethLC.h>
#include <model/data/ProcMethParams.h>
#include <model/data/ResultSub.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialDB.h>
#include <processing/Proc.h>
#include <resources/Resources.h>
#include <resources/chromedit_ids.h>
#include <resources/integrate_ids.h>
#include <resources/plots_ids.h>
#include <resources/reviewbars_ids.h>
#include <resources/reviewdoc_ids.h>
#include <review/ChromMarker.h>
#include <review/ReviewHints.h>
#include <review/ReviewResultType.h>
#include <review/views/CChromView.h>
#include <review/views/CChromView2.h>
#include <review/views/EditPeakNameDlg.h>
#include <review/views/IntegrationEventDlg.h>
#include <views/CurveDecimator.h>
#include <views/DefZeroedBaselineChrom.h>
#include <views/GrChrom.h>
#include <views/PlotDrawable2D.h>

namespace reviewtest {
namespace {

constexpr uint32_t kEntryHint = 7, kSelectedPeakHint = 8, kCurrentEntryHint = 19, kCommitQuery = 38;
constexpr uint32_t kMethodQuery = 0xEDED0002;
// A mouse message's position.
LPARAM mouseAt(CPoint p)
{
    return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

constexpr uint32_t kRowsHint = 11, kLeavingHint = 25, kSubResultHint = 36;

class IntegrateEntryTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        context = std::make_unique<ProjectContext>(m_location);
        const Password password(testdb::kChemistPassword);
        ASSERT_EQ(context->LogOn("", "DEMO", "chem", &password), 0);
        ProjectContext::SetCurrent(context.get());
        AfxSetModalHook([this](CWnd& modal) {
            auto& box = static_cast<CMessageBoxWnd&>(modal);
            messages.push_back(box.GetText());
            box.Answer(IDOK);
        });
        if (doc->m_pProcMeth == nullptr)
            doc->ResetMethodSetAndMethod();
        ASSERT_NE(doc->m_pProcMeth, nullptr);
        ProcMethParams params;
        params.intParam.peakWidth = 0.2;
        params.intParam.threshold = 5.0;
        params.Encode(*doc->m_pProcMeth);
    }
    void TearDown() override
    {
        if (windowed != nullptr) {
            doc->DeleteContents();
            doc->RemoveView(windowed);
            viewParent.DestroyWindow();
        }
        AfxSetModalHook({});
        ProjectContext::SetCurrent(nullptr);
        ReviewTest::TearDown();
        context.reset();
    }

    // A stored channel of three Gaussian peaks (1, 2 and 3 minutes) whose stored result holds one peak
    // made by hand, announced as a load announces it.
    RvData* ThreePeakEntry()
    {
        std::unique_ptr<Chrom2D> chrom = StoreThreePeakChrom();
        Peak byHand;
        byHand.number = 1;
        byHand.startTime = 0.9;
        byHand.retentionTime = 1.0;
        byHand.endTime = 1.1;
        byHand.area = 7.0;
        return AnnounceCurrent(*chrom, {byHand});
    }

    // A chromatogram view in a window of its own, which makes the entries in place of the fixture's
    // windowless one; the window goes with the test.
    CChromView* WindowedView()
    {
        doc->RemoveView(chromView.get());
        if (!viewParent.CreateEx(0, nullptr, "review", WS_OVERLAPPEDWINDOW, 0, 0, 800, 400, nullptr, 0))
            return nullptr;
        windowed = new CChromView; // its window deletes it
        if (!windowed->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 400), &viewParent, 1))
            return nullptr;
        windowed->SendMessage(WM_SIZE, 0, MAKELPARAM(800, 400));
        doc->AddView(windowed);
        return windowed;
    }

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

    std::unique_ptr<ProjectContext> context;
    std::vector<CString> messages;
    CWnd viewParent;
    CChromView* windowed = nullptr;
};

TEST_P(IntegrateEntryTest, IntegratingAsksFirstPushesUndoStampsAndUndoGivesTheEarlierPeaksBack)
{
    RvData* entry = ThreePeakEntry();
    ASSERT_NE(entry, nullptr);
    recorder->seen.clear();
    const QDateTime before = QDateTime::currentDateTime().addDays(-1);

    Run(ID_REVIEW_INTEGRATE);

    // The third query is the method choice's: the chromatogram view chooses the method on hint 19.
    EXPECT_EQ(recorder->HintsAmong({kCommitQuery, kMethodQuery}),
              (std::vector<uint32_t>{kCommitQuery, kMethodQuery, kMethodQuery}));
    EXPECT_EQ(
        recorder->HintsAmong({kEntryHint, kCurrentEntryHint, kSelectedPeakHint}),
        (std::vector<uint32_t>{kEntryHint, kEntryHint, kCurrentEntryHint, kEntryHint, kSelectedPeakHint}));
    const auto second7 =
        std::find_if(recorder->seen.begin(), recorder->seen.end(),
                     [n = 0](const auto& s) mutable { return s.hint == kEntryHint && ++n == 2; });
    ASSERT_NE(second7, recorder->seen.end());
    EXPECT_EQ(second7->address, nullptr);

    ASSERT_EQ(entry->m_pResult->peaks.size(), 3u);
    EXPECT_NEAR(entry->m_pResult->peaks[1].retentionTime, 2.0, 0.01);
    EXPECT_EQ(entry->m_nIntegrated, 1);
    EXPECT_EQ(entry->m_nProcessed, 1);
    EXPECT_EQ(entry->m_nManualInt, 0);
    EXPECT_EQ(entry->m_pResult->processedBy, context->UserName() + "/" + context->UserText2());
    EXPECT_GT(entry->m_pResult->processed, before);
    EXPECT_EQ(doc->m_undo.GetTopKind(), 1);
    EXPECT_EQ(MenuText(ID_REVIEW_UNDO), Resources::string(IDS_UNDO_INTEGRATE));
    EXPECT_TRUE(messages.empty());

    doc->OnUndo();
    ASSERT_EQ(entry->m_pResult->peaks.size(), 1u);
    EXPECT_EQ(entry->m_pResult->peaks[0].area, 7.0);
    EXPECT_EQ(entry->m_nIntegrated, 0);
    EXPECT_EQ(MenuText(ID_REVIEW_REDO), Resources::string(IDS_REDO_INTEGRATE));
}

// A method measuring component A on the channel it processes and B on the injection's second channel.
TEST_P(IntegrateEntryTest, AComponentOnTheSecondChannelGivesASubResultWhoseEntryFollowsTheMainEntry)
{
    RvData* entry = ThreePeakEntry();
    ASSERT_NE(entry, nullptr);
    const quint32 storedId = entry->m_pResult->id;
    ASSERT_TRUE(doc->m_pProcMeth->IsKindOf(RUNTIME_CLASS(ProcMethLC)));
    Chrom2D second;
    second.injId = entry->m_pChromDB->injId;
    second.sampleSetId = m_setId;
    second.channel = "UV2";
    second.sampleInterval = 0.005;
    for (int i = 0; i < 800; ++i) {
        const double t = i * 0.005;
        second.values.push_back(1.0 + 80.0 * std::exp(-0.5 * std::pow((t - 1.5) / 0.03, 2)));
    }
    ASSERT_EQ(second.Store(), 0);
    ProcMethParams params;
    ASSERT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, params), 0);
    Component a{"A", 1.0, 0.1};
    Component b{"B", 1.5, 0.1};
    b.channel = "UV2";
    params.components = {a, b};
    params.Encode(*doc->m_pProcMeth);
    recorder->seen.clear();

    Run(ID_REVIEW_INTEGRATE);

    EXPECT_EQ(recorder->HintsAmong({36}), (std::vector<uint32_t>{36, 36}));
    ASSERT_EQ(doc->m_entries.GetSize(), 2);
    RvData* main = doc->m_entries[0];
    RvData* sub = doc->m_entries[1];
    EXPECT_EQ(doc->m_pCurrentEntry, main);
    Result* mainResult = main->m_pResult;
    ASSERT_NE(mainResult, nullptr);
    EXPECT_FALSE(mainResult->IsKindOf(RUNTIME_CLASS(ResultSub)));
    EXPECT_EQ(mainResult->previousId, storedId); // saved, the family replaces the stored result
    ASSERT_EQ(mainResult->subResults.size(), 1u);
    EXPECT_EQ(sub->m_pResult, mainResult->subResults[0]);
    EXPECT_TRUE(sub->m_pResult->IsKindOf(RUNTIME_CLASS(ResultSub)));
    EXPECT_EQ(sub->m_pChromDB->channel, "UV2");
    EXPECT_EQ(sub->m_bSubResult, 1);
    EXPECT_EQ(sub->m_bResultBorrowed, 1);
    EXPECT_EQ(doc->GetMainEntry(sub, doc->m_entries), main);
    EXPECT_EQ(main->m_nIntegrated, 1);
    EXPECT_EQ(sub->m_nIntegrated, 1);
    EXPECT_EQ(sub->m_pResult->processedBy, mainResult->processedBy);

    // Each channel is integrated with the components measured on it.
    const auto names = [](const Result& r) {
        std::vector<CString> named;
        for (const Peak& p : r.peaks)
            if (!p.name.IsEmpty())
                named.push_back(p.name);
        return named;
    };
    EXPECT_EQ(mainResult->peaks.size(), 3u);
    EXPECT_EQ(names(*mainResult), std::vector<CString>{"A"});
    ASSERT_EQ(sub->m_pResult->peaks.size(), 1u);
    EXPECT_NEAR(sub->m_pResult->peaks[0].retentionTime, 1.5, 0.01);
    EXPECT_EQ(names(*sub->m_pResult), std::vector<CString>{"B"});

    // From the sub-result's entry: the main entry becomes current first, and the family stays.
    doc->m_pCurrentEntry = sub;
    recorder->seen.clear();
    Run(ID_REVIEW_INTEGRATE);
    const auto first19 = std::find_if(recorder->seen.begin(), recorder->seen.end(),
                                      [](const auto& seen) { return seen.hint == kCurrentEntryHint; });
    ASSERT_NE(first19, recorder->seen.end());
    EXPECT_EQ(first19->address, sub);
    EXPECT_TRUE(recorder->HintsAmong({36}).empty());
    ASSERT_EQ(doc->m_entries.GetSize(), 2);
    EXPECT_EQ(doc->m_entries[0], main);
    EXPECT_EQ(doc->m_entries[1], sub);
    EXPECT_EQ(doc->m_pCurrentEntry, main);
    EXPECT_EQ(main->m_pResult, mainResult);
    EXPECT_EQ(names(*sub->m_pResult), std::vector<CString>{"B"});
    EXPECT_EQ(doc->m_undo.GetTopKind(), 1);
}

TEST_P(IntegrateEntryTest, AComponentOnAChannelTheInjectionLacksLeavesTheEntryItsOwnResult)
{
    RvData* entry = ThreePeakEntry();
    ASSERT_NE(entry, nullptr);
    const Result* before = entry->m_pResult;
    ProcMethParams params;
    ASSERT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, params), 0);
    Component a{"A", 1.0, 0.1};
    Component b{"B", 2.0, 0.1};
    b.channel = "UV9";
    params.components = {a, b};
    params.Encode(*doc->m_pProcMeth);
    recorder->seen.clear();

    Run(ID_REVIEW_INTEGRATE);

    EXPECT_TRUE(recorder->HintsAmong({36}).empty());
    ASSERT_EQ(doc->m_entries.GetSize(), 1);
    EXPECT_EQ(doc->m_entries[0], entry);
    EXPECT_EQ(entry->m_pResult, before);
    EXPECT_TRUE(entry->m_pResult->subResults.empty());
    ASSERT_EQ(entry->m_pResult->peaks.size(), 3u);
    // B is measured elsewhere: the peak at its time on this channel stays unnamed.
    EXPECT_EQ(entry->m_pResult->peaks[0].name, "A");
    EXPECT_TRUE(entry->m_pResult->peaks[1].name.IsEmpty());
    EXPECT_EQ(doc->m_undo.GetTopKind(), 1);
}

TEST_P(IntegrateEntryTest, AStoredResultWhoseSetRanAnotherMethodSinceReadsItsSampleAgainFirst)
{
    RvData* entry = ThreePeakEntry();
    int row = -1;
    ASSERT_TRUE(doc->m_rows2D.FindChrom(entry->m_pChromDB, &row));
    constexpr quint32 kLaterMethod = 4242;
    ASSERT_EQ(SampleSetDB::AssignNewMethodId(m_setId, kLaterMethod, "Later"), 0);
    recorder->seen.clear();
    Run(ID_REVIEW_INTEGRATE);
    EXPECT_EQ(doc->m_rows2D[row]->m_pSampleSet->methodId, kLaterMethod)
        << "the row shows the set as it is now";
    EXPECT_EQ(recorder->HintsAmong({kRowsHint}), std::vector<uint32_t>{kRowsHint});
    EXPECT_EQ(entry->m_nProcessed, 1);

    recorder->seen.clear();
    Run(ID_REVIEW_INTEGRATE);
    EXPECT_TRUE(recorder->HintsAmong({kRowsHint}).empty()) << "read once, the row is current";
}

TEST_P(IntegrateEntryTest, SubResultsTheEngineDroppedOrAddedLeaveOrJoinTheReview)
{
    std::vector<RvData*> family = Announce(StoreFamily());
    ASSERT_EQ(family.size(), 4u);
    RvData* main = family[0];
    Result& result = *main->m_pResult;
    ASSERT_EQ(result.subResults.size(), 2u);
    // The engine, handed the list without ownership, drops the first sub-result and adds another.
    result.subResults.SetOwnsResults(false);
    std::vector<Result*> members = result.subResults.Release();
    result.subResults.Add(members[1]);
    std::unique_ptr<Chrom2D> channel(StoreChrom("Added"));
    auto added = std::make_unique<ResultSub>();
    added->chromId = channel->id;
    added->channel = channel->channel;
    Result* addedResult = added.get();
    result.subResults.Add(added.release());

    std::vector<RvData*> subEntries{family[1], family[2]};
    Chroms dropped, extra;
    recorder->seen.clear();
    doc->CalcMsSpectraAndMasses(main, subEntries, dropped, extra);
    EXPECT_EQ(subEntries[0], nullptr);
    EXPECT_EQ(recorder->HintsAmong({kLeavingHint, kSubResultHint}),
              (std::vector<uint32_t>{kLeavingHint, kSubResultHint}));
    ASSERT_EQ(doc->m_entries.GetSize(), 4);
    EXPECT_EQ(doc->m_entries[0], main);
    EXPECT_EQ(doc->m_entries[1]->m_pResult, members[1]);
    EXPECT_EQ(doc->m_entries[2]->m_pResult, addedResult) << "a new sub-result follows its place in the list";
    EXPECT_EQ(doc->m_entries[2]->m_bSubResult, 1);
    EXPECT_TRUE(result.subResults.OwnsResults());
}

TEST_P(IntegrateEntryTest, StampingWithReattachShowsTheChannelTheMainResultNamesNow)
{
    std::vector<RvData*> family = Announce(StoreFamily());
    ASSERT_EQ(family.size(), 4u);
    RvData* main = family[0];
    RvData* sub = family[1];
    ChromDB* shown = main->m_pChromDB;
    // The review deletes the entry's channels when it lets the entry go.
    Chrom2D* other = StoreChrom("Other");
    main->m_pResult->RegisterChrom2D(other);
    doc->StampEntryResults(sub, false, false, false, false);
    EXPECT_EQ(main->m_pChromDB, shown) << "without reattach the main entry keeps its channel";

    recorder->seen.clear();
    doc->StampEntryResults(sub, false, false, true, false);
    EXPECT_EQ(main->m_pChromDB, other);
    EXPECT_EQ(main->m_pChrom, other);
    EXPECT_TRUE(doc->m_rows2D.FindChrom(other)) << "its row follows";
    ASSERT_NE(main->m_pGraphic, nullptr);
    ASSERT_NE(main->m_pGraphic->Points(), nullptr);
    EXPECT_EQ(main->m_pGraphic->Points()->Size(), other->values.size());
    EXPECT_EQ(recorder->HintsAmong({kRowsHint}), std::vector<uint32_t>{kRowsHint});

    // Once it shows what its result names, only force gives the channels to the graphics again.
    recorder->seen.clear();
    doc->StampEntryResults(sub, false, false, true, false);
    EXPECT_TRUE(recorder->HintsAmong({kRowsHint}).empty());
    doc->StampEntryResults(sub, false, false, true, true);
    EXPECT_FALSE(recorder->HintsAmong({kRowsHint}).empty());
}

TEST_P(IntegrateEntryTest, TheIntegrateItemKeepsTheDocumentsItemText)
{
    EXPECT_EQ(doc->m_lastItemText, "zz"); // so that the first update always sets the text
    RvData* entry = ThreePeakEntry();
    ASSERT_NE(doc->m_pMethSet, nullptr);
    // Its vial has no sample name: the method set alone, no empty part before it.
    ASSERT_TRUE(entry->m_pVial->sampleName.IsEmpty());
    EXPECT_TRUE(Enabled(ID_REVIEW_INTEGRATE));
    EXPECT_EQ(doc->m_lastItemText,
              Resources::format(IDS_INTEGRATE_ITEM_METHOD_SET, doc->m_pMethSet->GetName()));
    entry->m_pVial->sampleName = "Std 1";
    EXPECT_TRUE(Enabled(ID_REVIEW_INTEGRATE));
    EXPECT_EQ(doc->m_lastItemText,
              Resources::format(IDS_INTEGRATE_ITEM_SAMPLE, CString("Std 1"), doc->m_pMethSet->GetName()));
    doc->m_pCurrentEntry = nullptr;
    EXPECT_FALSE(Enabled(ID_REVIEW_INTEGRATE));
    EXPECT_EQ(doc->m_lastItemText,
              Resources::format(IDS_INTEGRATE_ITEM_METHOD_SET, doc->m_pMethSet->GetName()));
    doc->m_pCurrentEntry = entry;
    doc->m_bBusy = 1;
    EXPECT_FALSE(Enabled(ID_REVIEW_INTEGRATE));
    EXPECT_EQ(doc->m_lastItemText,
              Resources::format(IDS_INTEGRATE_ITEM_METHOD_SET, doc->m_pMethSet->GetName()));
    doc->m_bBusy = 0;
}

TEST_P(IntegrateEntryTest, ARefusedQueryChangesNothing)
{
    RvData* entry = ThreePeakEntry();
    recorder->refuse = true;
    Run(ID_REVIEW_INTEGRATE);
    EXPECT_EQ(recorder->HintsAmong({kCommitQuery, kMethodQuery}), std::vector<uint32_t>{kCommitQuery});
    EXPECT_EQ(entry->m_pResult->peaks.size(), 1u);
    EXPECT_EQ(doc->m_undo.GetSize(), 0);
    EXPECT_EQ(entry->m_nIntegrated, 0);
}

TEST_P(IntegrateEntryTest, AnEngineFailureIsShownRestoresThePeaksAndStampsNothing)
{
    RvData* entry = ThreePeakEntry();
    ProcMethParams params;
    params.intAlgorithm = 7; // no such detector
    params.Encode(*doc->m_pProcMeth);
    Run(ID_REVIEW_INTEGRATE);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].Find("1502"), -1);
    ASSERT_EQ(entry->m_pResult->peaks.size(), 1u);
    EXPECT_EQ(entry->m_pResult->peaks[0].area, 7.0);
    EXPECT_EQ(entry->m_nIntegrated, 0);
    EXPECT_TRUE(entry->m_pResult->processedBy.IsEmpty());
    EXPECT_EQ(doc->m_undo.GetSize(), 0);
}

TEST_P(IntegrateEntryTest, ApplyingClearsTheResultWithUndoOfKindTwo)
{
    RvData* entry = ThreePeakEntry();
    EXPECT_TRUE(Enabled(ID_APPLY_PROC_METHOD));
    Run(ID_APPLY_PROC_METHOD);
    EXPECT_TRUE(entry->m_pResult->peaks.empty());
    EXPECT_EQ(entry->m_nSelPeak, -1);
    EXPECT_EQ(doc->m_undo.GetTopKind(), 2);
    EXPECT_FALSE(Enabled(ID_APPLY_PROC_METHOD));
    doc->OnUndo();
    EXPECT_EQ(entry->m_pResult->peaks.size(), 1u);
}

TEST_P(IntegrateEntryTest, DeletingPeaksSelectsAsTheTableSaysAndAFailedEngineRestores)
{
    RvData* entry = ThreePeakEntry();
    Run(ID_REVIEW_INTEGRATE);
    ASSERT_EQ(entry->m_pResult->peaks.size(), 3u);
    doc->EmptyUndoRedo();

    // The last peak selects peak 0, not the new last one.
    ASSERT_TRUE(doc->DeletePeak(2, 1, true));
    EXPECT_EQ(entry->m_nSelPeak, 0);
    EXPECT_EQ(entry->m_nManualInt, 1);
    EXPECT_EQ(doc->m_undo.GetTopKind(), 4);
    EXPECT_EQ(doc->m_nInsertAt, -1);

    // Two rows of the peak table: one push (first row), one engine run (last row).
    ASSERT_TRUE(doc->DeletePeak(1, 0, true));
    ASSERT_TRUE(doc->DeletePeak(0, 1, false));
    EXPECT_EQ(doc->m_undo.GetSize(), 2);
    EXPECT_EQ(entry->m_nSelPeak, -1); // the only peak left was deleted
    EXPECT_TRUE(entry->m_pResult->peaks.empty());
    EXPECT_FALSE(doc->DeletePeak(0, 1, true)); // no peak to delete

    // An engine failure (a method it cannot read) puts the peaks back and answers false, unmarked.
    doc->OnUndo();
    ASSERT_EQ(entry->m_pResult->peaks.size(), 2u);
    entry->m_nManualInt = 0;
    const int undoDepth = doc->m_undo.GetSize();
    doc->m_pProcMeth->parameters = QByteArray("broken");
    EXPECT_FALSE(doc->DeletePeak(0, 1, true));
    EXPECT_EQ(entry->m_pResult->peaks.size(), 2u);
    EXPECT_EQ(entry->m_nManualInt, 0);
    EXPECT_EQ(doc->m_undo.GetSize(), undoDepth);
}

TEST_P(IntegrateEntryTest, ABaselineEndMovedByHandIsStampedAndUndoneAndARefusalChangesNothing)
{
    RvData* entry = ThreePeakEntry();
    Run(ID_REVIEW_INTEGRATE);
    ASSERT_EQ(entry->m_pResult->peaks.size(), 3u);
    doc->EmptyUndoRedo();
    entry->m_pResult->processedBy.Empty();
    const Peak before = entry->m_pResult->peaks[1];
    const double later = before.endTime + 0.1;

    ASSERT_TRUE(doc->ManualEdit(Proc::kMoveBaselineEnd, 6, 1, later, -50000.0));
    const Peak& moved = entry->m_pResult->peaks[1];
    EXPECT_NEAR(moved.endTime, later, 0.005);
    EXPECT_NE(moved.area, before.area);
    EXPECT_EQ(doc->m_undo.GetTopKind(), 6);
    EXPECT_EQ(doc->m_redo.GetSize(), 0);
    EXPECT_EQ(entry->m_nManualInt, 1);
    EXPECT_EQ(entry->m_nSelPeak, 1);
    EXPECT_EQ(entry->m_pResult->processedBy, context->UserName() + "/" + context->UserText2());
    EXPECT_TRUE(messages.empty());
    doc->OnUndo();
    EXPECT_DOUBLE_EQ(entry->m_pResult->peaks[1].endTime, before.endTime);

    // The engine refuses a bound past the data, the common-baseline algorithm is refused before it: the
    // peaks stay, nothing is pushed, and the user is told why.
    const int undoDepth = doc->m_undo.GetSize();
    EXPECT_FALSE(doc->ManualEdit(Proc::kMoveBaselineEnd, 6, 1, 99.0, -50000.0));
    ProcMethParams params;
    ASSERT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, params), 0);
    params.intAlgorithm = 2;
    params.Encode(*doc->m_pProcMeth);
    EXPECT_FALSE(doc->ManualEdit(Proc::kMoveBaselineEnd, 6, 1, later, -50000.0));
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_DOUBLE_EQ(entry->m_pResult->peaks[1].endTime, before.endTime);
    EXPECT_EQ(doc->m_undo.GetSize(), undoDepth);
}

TEST_P(IntegrateEntryTest, AMemberPeakSelectsItsOwnerAndAnOwnerIsRefused)
{
    RvData* entry = ThreePeakEntry();
    Peak owner, member, other;
    owner.number = 1;
    owner.startTime = 0.8;
    owner.retentionTime = 1.0;
    owner.endTime = 1.4;
    member = owner;
    member.number = 2;
    member.startTime = 1.1;
    member.retentionTime = 1.2;
    member.endTime = 1.3;
    other = owner;
    other.number = 3;
    other.startTime = 1.8;
    other.retentionTime = 2.0;
    other.endTime = 2.2;
    entry->m_pResult->peaks = {owner, member, other};

    messages.clear();
    EXPECT_FALSE(doc->DeletePeak(0, 0, true));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], Resources::string(IDS_PEAK_HAS_MEMBERS));
    EXPECT_EQ(doc->m_undo.GetSize(), 0);

    ASSERT_TRUE(doc->DeletePeak(1, 1, true));
    EXPECT_EQ(entry->m_nSelPeak, 0);
    ASSERT_EQ(entry->m_pResult->peaks.size(), 2u);
    EXPECT_TRUE(Proc::MemberPeaks(entry->m_pResult->peaks, 0).empty());
}

TEST_P(IntegrateEntryTest, APlainChannelRefusesManualIntegrationUnderASmoothingSet)
{
    RvData* entry = ThreePeakEntry();
    ProcMethParams params;
    params.smoothMain = {0.0, 2, 15, 1};
    params.Encode(*doc->m_pProcMeth);
    messages.clear();
    EXPECT_FALSE(doc->PrepareManualIntegration());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], Resources::string(IDS_MANUAL_INTEGRATION_REFUSED));
    EXPECT_FALSE(doc->DeletePeak(0, 1, true));
    EXPECT_EQ(entry->m_pResult->peaks.size(), 1u);

    params.smoothMain = {};
    params.Encode(*doc->m_pProcMeth);
    EXPECT_TRUE(doc->PrepareManualIntegration());
    entry->m_bSubResult = 1; // sub-result entries are refused without a word
    messages.clear();
    EXPECT_FALSE(doc->PrepareManualIntegration());
    EXPECT_TRUE(messages.empty());
}

TEST_P(IntegrateEntryTest, PrepareEntryResultGivesTheMethodsResultTypeOnce)
{
    RvData* entry = ThreePeakEntry();
    const Result* before = entry->m_pResult;
    doc->m_pProcMeth->processingType = 1;
    EXPECT_EQ(doc->PrepareEntryResult(entry, false, false), 0);
    EXPECT_EQ(entry->m_pResult, before); // type 1 already
    doc->m_pProcMeth->processingType = 4;
    EXPECT_EQ(doc->PrepareEntryResult(entry, false, false), 0);
    EXPECT_EQ(entry->m_pResult->resultType, 5);
    EXPECT_TRUE(entry->m_pResult->peaks.empty());
    EXPECT_EQ(entry->m_pResult->chromId, entry->m_pChromDB->id);
    EXPECT_EQ(entry->m_nSelPeak, -1);
    EXPECT_EQ(doc->PrepareEntryResult(nullptr, false, false), 1);
}

TEST_P(IntegrateEntryTest, PrepareEntryResultDissolvesTheFamilyOfASubResultsEntry)
{
    std::vector<RvData*> e = Announce(StoreFamily());
    ASSERT_EQ(doc->m_entries.GetSize(), 4);
    doc->m_pCurrentEntry = e[1];
    doc->m_pProcMeth->processingType = 2;
    EXPECT_EQ(doc->PrepareEntryResult(e[1], false, false), 0);
    ASSERT_EQ(doc->m_entries.GetSize(), 1);
    EXPECT_EQ(doc->m_entries[0], e[0]);
    EXPECT_EQ(doc->m_pCurrentEntry, e[0]);
    EXPECT_EQ(e[0]->m_pResult->resultType, 8);
    EXPECT_EQ(e[0]->m_pResult->subResults.size(), 0u);
    EXPECT_EQ(e[0]->m_bResultBorrowed, 0);
}

TEST(ReviewResultType, FollowsTheMethodsProcessingType)
{
    struct Case
    {
        ResultTypeCase in;
        int type;
    };
    for (const Case& c :
         {Case{{2}, 8}, Case{{4}, 5}, Case{{5}, 5}, Case{{6}, 2}, Case{{6, true}, 6}, Case{{7}, 1},
          Case{{7, false, 3}, 1}, Case{{7, false, 3, true}, 3}, Case{{7, false, 4, true}, 1}, Case{{10}, 1},
          Case{{10, false, 4}, 4}, Case{{10, false, 3}, 1}, Case{{1}, 1}, Case{{3}, 1}, Case{{42}, 1}}) {
        SCOPED_TRACE(c.in.methodType);
        EXPECT_EQ(ResultTypeForMethod(c.in), c.type);
    }
}

// The channel table edits the shown channel's values and then tells the document which column changed.
TEST_P(IntegrateEntryTest, ASmoothingEditGoesIntoTheMethodAndTheEntryIntegratesTheSmoothedChannel)
{
    RvData* entry = ThreePeakEntry();
    ASSERT_NE(entry, nullptr);
    ChromDB* stored = entry->m_pChromDB;
    recorder->seen.clear();

    stored->smoothKind = 2;
    stored->smoothWidth = 15;
    EXPECT_FALSE(doc->OnSmoothingOffsetChanged(entry, false, ReviewDoc::kSmoothingColumn, false));

    ProcMethParams params;
    ASSERT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, params), 0);
    EXPECT_EQ(params.smoothMain, (SmoothAndOffsetParams{0.0, 2, 15, 0}));
    EXPECT_EQ(recorder->HintsAmong({0xEDED1003, kMethodQuery, 35}),
              (std::vector<uint32_t>{0xEDED1003, kMethodQuery, 35}));
    auto* smoothed = dynamic_cast<Chrom2DDerived*>(entry->m_pChromDB);
    ASSERT_NE(smoothed, nullptr);
    EXPECT_EQ(smoothed->GetSource2D(), stored);
    EXPECT_EQ(entry->m_pResult->GetChrom2D(), smoothed);
    EXPECT_EQ(entry->m_pChrom, smoothed);
    EXPECT_LT(*std::max_element(smoothed->values.begin(), smoothed->values.end()),
              *std::max_element(static_cast<Chrom2D*>(stored)->values.begin(),
                                static_cast<Chrom2D*>(stored)->values.end()));
    // Re-applied: the result is cleared for the next integration, and nothing can be undone across it.
    EXPECT_TRUE(entry->m_pResult->peaks.empty());
    EXPECT_EQ(doc->m_undo.GetSize(), 0);

    EXPECT_TRUE(doc->PrepareManualIntegration());
    Run(ID_REVIEW_INTEGRATE);
    EXPECT_EQ(entry->m_pChromDB, smoothed);
    EXPECT_EQ(entry->m_pResult->peaks.size(), 3u);

    // The method's set changed behind the channel's back: the smoothed channel no longer fits it.
    params.smoothMain.width = 9;
    params.Encode(*doc->m_pProcMeth);
    messages.clear();
    EXPECT_FALSE(doc->PrepareManualIntegration());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], Resources::string(IDS_MANUAL_INTEGRATION_REFUSED));

    // Another width: the channel is made afresh from the stored one, which the new channel now holds.
    smoothed->smoothWidth = 9;
    EXPECT_FALSE(doc->OnSmoothingOffsetChanged(entry, false, ReviewDoc::kSmoothingWidthColumn, false));
    auto* narrower = dynamic_cast<Chrom2DDerived*>(entry->m_pChromDB);
    ASSERT_NE(narrower, nullptr);
    EXPECT_EQ(narrower->GetSource2D(), stored);
    EXPECT_TRUE(narrower->OwnsSource2D());
    EXPECT_EQ(narrower->madeWith.width, 9);
    EXPECT_TRUE(doc->PrepareManualIntegration());

    // Smoothing taken off again: the entry shows the stored channel, the smoothed one is gone.
    narrower->smoothKind = 0;
    narrower->smoothWidth = 0;
    EXPECT_FALSE(doc->OnSmoothingOffsetChanged(entry, false, ReviewDoc::kSmoothingWidthColumn, false));
    ASSERT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, params), 0);
    EXPECT_TRUE(params.smoothMain.SmoothsNothing());
    EXPECT_EQ(entry->m_pChromDB, stored);
    EXPECT_EQ(entry->m_pResult->GetChrom2D(), stored);
    EXPECT_TRUE(doc->PrepareManualIntegration());
}

TEST_P(IntegrateEntryTest, AnOffsetEditMovesTheMarkersWithTheData)
{
    RvData* entry = ThreePeakEntry();
    ASSERT_NE(entry, nullptr);
    auto* marker = new ChromMarker;
    marker->position = 5.0;
    marker->referenceOffset = 0.2;
    doc->m_chromMarkers.Add(marker);

    entry->m_pChromDB->timeOffset = 0.5;
    EXPECT_FALSE(doc->OnSmoothingOffsetChanged(entry, false, ReviewDoc::kOffsetColumn, false));

    EXPECT_DOUBLE_EQ(marker->position, 5.3);
    EXPECT_DOUBLE_EQ(marker->previousPosition, 5.0);
    EXPECT_DOUBLE_EQ(marker->referenceOffset, 0.5);
    ProcMethParams params;
    ASSERT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, params), 0);
    EXPECT_DOUBLE_EQ(params.smoothMain.offset, 0.5);
    ASSERT_NE(dynamic_cast<Chrom2DDerived*>(entry->m_pChromDB), nullptr);
    EXPECT_DOUBLE_EQ(entry->m_pChromDB->startTime, 0.5);

    // An unchanged value with the check box untouched changes nothing and is not a failure.
    recorder->seen.clear();
    EXPECT_FALSE(doc->OnSmoothingOffsetChanged(entry, false, ReviewDoc::kOffsetColumn, false));
    EXPECT_EQ(recorder->HintsAmong({0xEDED1003, kMethodQuery, 35}), (std::vector<uint32_t>{35}));
    // Ticking the set's check box re-applies the method; with nothing to remake, the answer says the
    // channel did not follow.
    EXPECT_TRUE(doc->OnSmoothingOffsetChanged(entry, true, ReviewDoc::kOffsetColumn, true));
    ASSERT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, params), 0);
    EXPECT_EQ(params.smoothMain.checked, 1);
}

TEST_P(IntegrateEntryTest, ASmoothingTheEngineRefusesIsKeptInTheMethodAndReportedAsAFailure)
{
    RvData* entry = ThreePeakEntry();
    ASSERT_NE(entry, nullptr);
    ChromDB* stored = entry->m_pChromDB;
    stored->smoothKind = 3; // no such filter
    stored->smoothWidth = 5;

    EXPECT_TRUE(doc->OnSmoothingOffsetChanged(entry, false, ReviewDoc::kSmoothingColumn, false));

    ProcMethParams params;
    ASSERT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, params), 0);
    EXPECT_EQ(params.smoothMain.kind, 3);
    EXPECT_EQ(entry->m_pChromDB, stored);
    EXPECT_TRUE(entry->m_pResult->peaks.empty()) << "the method is applied again all the same";
}

// Each gesture of the chromatogram view, made with the mouse on the current chromatogram, edits the peaks
// as the engine's manual type and records its own Undo kind; a baseline let go away from the curve, and a
// press while the document is busy, change nothing.
TEST_P(IntegrateEntryTest, TheMouseGesturesOfTheChromatogramViewEditThePeaksWithTheirUndoKinds)
{
    using G = GrChrom::Gesture;
    CChromView* view = WindowedView();
    ASSERT_NE(view, nullptr);
    RvData* entry = ThreePeakEntry();
    ASSERT_NE(entry, nullptr);

    enum Where
    {
        BaselineStart,
        BaselineEnd,
        RightDrop,
        Apex,
        Ground
    };
    struct Case
    {
        bool splitFirst; // peak 1 split at its apex first, which gives it a drop line at 2.0
        G gesture;
        Where press;
        double shift; // minutes from the pressed time to the release, on the curve
        int undoKind; // 0: no edit
        std::function<void(const Peaks&, const Peak&)> check; // the peaks, peak 1 as integrated
    };
    const Case cases[] = {
        {false, G::MoveBounds, BaselineEnd, 0.1, 6,
         [](const Peaks& p, const Peak& was) { EXPECT_NEAR(p[1].endTime, was.endTime + 0.1, 0.01); }},
        {false, G::MoveBounds, BaselineStart, -0.1, 5,
         [](const Peaks& p, const Peak& was) { EXPECT_NEAR(p[1].startTime, was.startTime - 0.1, 0.01); }},
        {true, G::DrawBaseline, RightDrop, 0.02, 9,
         [](const Peaks& p, const Peak&) { EXPECT_NEAR(p[1].endTime, 2.02, 0.01); }},
        // From the ground between the first two peaks, to the right.
        {false, G::DrawBaseline, Ground, 0.2, 3,
         [](const Peaks& p, const Peak&) {
             ASSERT_EQ(p.size(), 4u);
             EXPECT_NEAR(p[1].startTime, 1.5, 0.01);
             EXPECT_NEAR(p[1].endTime, 1.7, 0.01);
         }},
        {false, G::SplitPeak, Apex, 0.0, 7, [](const Peaks& p, const Peak&) { EXPECT_EQ(p.size(), 4u); }},
        {false, G::BaselinePoint, Apex, 0.0, 8, [](const Peaks&, const Peak&) {}},
        // Let go high above the curve: a baseline must end on the signal.
        {false, G::MoveBounds, BaselineEnd, 0.1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gesture " << int(c.gesture) << ", pressed at " << int(c.press));
        Run(ID_REVIEW_INTEGRATE);
        ASSERT_EQ(entry->m_pResult->peaks.size(), 3u);
        if (c.splitFirst)
            ASSERT_TRUE(doc->ManualEdit(Proc::kSplitAtTime, 7, 1, 2.0, -50000.0));
        entry->m_nSelPeak = 1;
        doc->UpdateAllViews(nullptr, kEntryHint, entry);
        view->GetPlot()->SaveBitmap(); // lays the plot out as a paint would
        ASSERT_EQ(view->GetPlotted().size(), 1u);
        const GrChrom& chrom = *view->GetPlotted()[0];
        const GrPeak shown = chrom.GetPeaks()[1];
        const Peak was = entry->m_pResult->peaks[1];
        const MDC mdc = view->GetPlot()->MakeMDC(nullptr);
        const auto onCurve = [&](double t) {
            double y = 0.0;
            EXPECT_TRUE(chrom.Y(t, y));
            return mdc.WorldToLogical(t, y);
        };
        const double t = c.press == BaselineStart ? shown.start
                         : c.press == Apex        ? shown.apex
                         : c.press == Ground      ? 1.5
                                                  : shown.end;
        CPoint pressed = onCurve(t);
        if (c.press == RightDrop)
            pressed.y = (pressed.y + mdc.WorldToLogical(t, shown.baselineEnd).y) / 2 - 1;
        if (c.press == Apex)
            pressed.y += 3;
        const CPoint released =
            c.undoKind == 0 ? mdc.WorldToLogical(t + c.shift, 90.0) : onCurve(t + c.shift);
        view->SetGesture(c.gesture);
        messages.clear();
        doc->EmptyUndoRedo();

        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, mouseAt(pressed));
        view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, mouseAt(released));
        view->SendMessage(WM_LBUTTONUP, 0, mouseAt(released));

        EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0].GetString());
        if (c.undoKind == 0) {
            EXPECT_EQ(doc->m_undo.GetSize(), 0);
            EXPECT_DOUBLE_EQ(entry->m_pResult->peaks[1].endTime, was.endTime);
            continue;
        }
        EXPECT_EQ(doc->m_undo.GetTopKind(), c.undoKind);
        EXPECT_EQ(entry->m_nManualInt, 1);
        c.check(entry->m_pResult->peaks, was);
    }

    // While the document is busy a press is no gesture.
    Run(ID_REVIEW_INTEGRATE);
    doc->EmptyUndoRedo();
    view->SetGesture(G::SplitPeak);
    view->GetPlot()->SaveBitmap();
    doc->m_bBusy = 1;
    const CPoint apex = view->GetPlot()->MakeMDC(nullptr).WorldToLogical(2.0, 50.0);
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, mouseAt(apex));
    view->SendMessage(WM_LBUTTONUP, 0, mouseAt(apex));
    doc->m_bBusy = 0;
    EXPECT_EQ(doc->m_undo.GetSize(), 0);
    EXPECT_EQ(entry->m_pResult->peaks.size(), 3u);
}

// An integration event shown over the chromatogram is dragged to another time: the method holds the new
// time, its events in time order, and is marked changed; a move the events' check refuses leaves the
// method as it was and says why.
TEST_P(IntegrateEntryTest, AnEventDraggedOverTheChromatogramMovesInTheMethodUnlessItsCheckRefuses)
{
    CChromView* view = WindowedView();
    ASSERT_NE(view, nullptr);
    ThreePeakEntry();
    doc->UpdateAllViews(nullptr, reviewhint::kCurrentEntry, static_cast<RvData*>(nullptr));
    ProcMethParams params;
    ASSERT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, params), 0);
    params.intParam.events = {{IntEvent::kInhibitOn, 1.5, 0.0}, {IntEvent::kInhibitOff, 2.5, 0.0}};
    params.Encode(*doc->m_pProcMeth);
    view->SendMessage(WM_COMMAND, ID_EVENT_OVERLAY);
    ASSERT_TRUE(view->ShowsEvents());
    const auto dragEvent = [&](double from, double to) {
        view->GetPlot()->SaveBitmap();
        const MDC mdc = view->GetPlot()->MakeMDC(nullptr);
        const CPoint pressed = mdc.WorldToLogical(from, 50.0), released = mdc.WorldToLogical(to, 50.0);
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, mouseAt(pressed));
        view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, mouseAt(released));
        view->SendMessage(WM_LBUTTONUP, 0, mouseAt(released));
        ProcMethParams now;
        EXPECT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, now), 0);
        return now.intParam.events;
    };
    recorder->seen.clear();

    IntEvents events = dragEvent(1.5, 3.0);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, IntEvent::kInhibitOff);
    EXPECT_NEAR(events[1].time, 3.0, 0.02);
    ASSERT_NE(doc->m_pModFlags, nullptr);
    EXPECT_TRUE(doc->m_pModFlags->PartModified(2));
    EXPECT_EQ(recorder->HintsAmong({0xEDED0020, 0xEDED0015, 0xEDED0009}),
              (std::vector<uint32_t>{0xEDED0020, 0xEDED0015, 0xEDED0009}));
    EXPECT_TRUE(messages.empty());

    // With a skim the engine cannot use in the method, no move holds: the user is told which event.
    ASSERT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, params), 0);
    params.intParam.events.push_back({IntEvent::kSkimOn, 3.5, 0.5});
    params.Encode(*doc->m_pProcMeth);
    events = dragEvent(2.5, 2.2);
    EXPECT_NEAR(events[0].time, 2.5, 1e-9);
    EXPECT_EQ(messages.size(), 1u);
}

// A component shown over the chromatogram is moved by its time line and widened by its window's edge; with
// Ctrl the components before it move in proportion, those after it and one without a time stay.
TEST_P(IntegrateEntryTest, AComponentDraggedOverTheChromatogramMovesOrWidensAndCtrlRescalesTheEarlierOnes)
{
    CChromView* view = WindowedView();
    ASSERT_NE(view, nullptr);
    ThreePeakEntry();
    doc->UpdateAllViews(nullptr, reviewhint::kCurrentEntry, static_cast<RvData*>(nullptr));
    view->SendMessage(WM_COMMAND, ID_COMPONENT_OVERLAY);
    ASSERT_TRUE(view->ShowsComponents());
    const Component unset{"U", -50000.0, 0.1};
    const Components start = {{"A", 1.0, 0.1}, {"B", 2.0, 0.1}, {"C", 3.0, 0.1}, unset};
    struct Case
    {
        bool ctrl;
        bool window; // pressed on B's right window edge rather than its time line
        double to;
        std::vector<double> times; // A, B, C afterwards
        double window_;            // B's window afterwards
    };
    const Case cases[] = {
        {true, false, 2.2, {1.1, 2.2, 3.0}, 0.1},
        {false, false, 2.2, {1.0, 2.2, 3.0}, 0.1},
        {false, true, 1.75, {1.0, 2.0, 3.0}, 0.25}, // the distance, to either side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ctrl " << c.ctrl << ", window " << c.window);
        ProcMethParams params;
        ASSERT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, params), 0);
        params.components = start;
        params.Encode(*doc->m_pProcMeth);
        view->GetPlot()->SaveBitmap();
        const MDC mdc = view->GetPlot()->MakeMDC(nullptr);
        const CPoint pressed = c.window ? CPoint(mdc.XToLogical(2.1), mdc.GetPlotArea().bottom - 10)
                                        : mdc.WorldToLogical(2.0, 50.0);
        const CPoint released = mdc.WorldToLogical(c.to, 50.0);
        recorder->seen.clear();
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | (c.ctrl ? MK_CONTROL : 0), mouseAt(pressed));
        view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, mouseAt(released));
        view->SendMessage(WM_LBUTTONUP, 0, mouseAt(released));

        ASSERT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, params), 0);
        ASSERT_EQ(params.components.size(), 4u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(params.components[i].retentionTime, c.times[i], 0.02) << params.components[i].name;
        EXPECT_NEAR(params.components[1].windowAbsolute + params.components[1].windowPercent * 0.02,
                    c.window_, 0.02);
        EXPECT_EQ(params.components[3], unset);
        EXPECT_TRUE(doc->m_pModFlags->PartModified(3));
        EXPECT_EQ(recorder->HintsAmong({0xEDED0015, 0xEDED000A}),
                  (std::vector<uint32_t>{0xEDED0015, 0xEDED000A}));
    }
}

// The selected peak named in the peak-name dialog: an unnamed peak gets a new component at its time with
// the default window; a name another component has, an empty name, or a rename by letter case only are
// refused with their reasons and leave the method as it was.
TEST_P(IntegrateEntryTest, ThePeakNameDialogAddsAComponentAndRefusesNamesThatCannotBeTaken)
{
    CChromView* view = WindowedView();
    ASSERT_NE(view, nullptr);
    RvData* entry = ThreePeakEntry();
    Run(ID_REVIEW_INTEGRATE);
    ASSERT_EQ(entry->m_pResult->peaks.size(), 3u);
    entry->m_nSelPeak = 1;
    const double apex = entry->m_pResult->peaks[1].retentionTime;
    struct Case
    {
        Components before;
        const char* typed;
        CString refusal; // empty: the dialog closes with OK
        Components after;
    };
    const Component x{"X", apex, apex * 0.05};
    const Component y{"Y", 3.0, 0.1};
    const Case cases[] = {
        {{}, "X", "", {x}},
        {{x, y}, "Y", Resources::string(IDS_PEAK_NAME_TAKEN), {x, y}},
        {{x}, "", Resources::string(IDS_PEAK_NAME_EMPTY), {x}},
        {{x}, "x", Resources::string(IDS_PEAK_NAME_UNCHANGED), {x}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ProcMethParams params;
        ASSERT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, params), 0);
        params.components = c.before;
        params.Encode(*doc->m_pProcMeth);
        messages.clear();
        int closedWith = 0;
        AfxSetModalHook([&](CWnd& modal) {
            auto* dialog = dynamic_cast<EditPeakNameDlg*>(&modal);
            if (dialog == nullptr) {
                auto& box = static_cast<CMessageBoxWnd&>(modal);
                messages.push_back(box.GetText());
                box.Answer(IDOK);
                return;
            }
            dialog->SetDlgItemText(IDC_PEAK_NAME, c.typed);
            dialog->SendMessage(WM_COMMAND, IDOK);
            closedWith = messages.empty() ? IDOK : IDCANCEL;
            if (!messages.empty())
                dialog->SendMessage(WM_COMMAND, IDCANCEL);
        });
        view->SendMessage(WM_COMMAND, ID_CHROM_NAME_PEAK);
        AfxSetModalHook({});

        EXPECT_EQ(closedWith, c.refusal.IsEmpty() ? IDOK : IDCANCEL);
        EXPECT_EQ(messages, c.refusal.IsEmpty() ? std::vector<CString>{} : std::vector<CString>{c.refusal});
        ASSERT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, params), 0);
        ASSERT_EQ(params.components.size(), c.after.size());
        for (size_t i = 0; i < c.after.size(); ++i) {
            EXPECT_EQ(params.components[i].name, c.after[i].name);
            EXPECT_NEAR(params.components[i].retentionTime, c.after[i].retentionTime, 1e-9);
            EXPECT_NEAR(params.components[i].windowAbsolute, c.after[i].windowAbsolute, 1e-9);
        }
    }
}

// The popup over the current chromatogram with the method's events shown: Modify and Delete serve only the
// event under the mouse; Add opens at the clicked time, Modify edits the event under the mouse with its
// end, Delete takes it away, each leaving the events in order and the method marked changed. A value the
// kind needs and does not get keeps the dialog open and the method as it was; with the events hidden and
// no peak under the mouse the popup shows nothing.
TEST_P(IntegrateEntryTest, ThePopupAddsModifiesAndDeletesTheEventUnderTheMouse)
{
    CChromView* view = WindowedView();
    ASSERT_NE(view, nullptr);
    ThreePeakEntry();
    doc->UpdateAllViews(nullptr, reviewhint::kCurrentEntry, static_cast<RvData*>(nullptr));
    ProcMethParams params;
    ASSERT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, params), 0);
    params.intParam.events = {{IntEvent::kInhibitOn, 1.5, 0.0}, {IntEvent::kInhibitOff, 2.5, 0.0}};
    params.Encode(*doc->m_pProcMeth);
    view->SendMessage(WM_COMMAND, ID_EVENT_OVERLAY);
    ASSERT_TRUE(view->ShowsEvents());

    struct Typed
    {
        int kind = -1; // -1: as shown
        const char* end = nullptr;
        const char* value = nullptr;
    };
    std::map<UINT, bool> shown; // command, enabled
    CString startShown, endShown;
    // A right click at `time`, choosing `command` (0 none) and typing into the event dialog.
    const auto popup = [&](double time, UINT command, Typed typed = {}) {
        view->GetPlot()->SaveBitmap();
        const CPoint at = view->GetPlot()->MakeMDC(nullptr).WorldToLogical(time, 50.0);
        shown.clear();
        messages.clear();
        AfxSetPopupMenuHook([&](CMenu& menu) {
            for (UINT i = 0; i < menu.GetMenuItemCount(); ++i)
                if (const UINT id = menu.GetMenuItemID(int(i)); id != 0)
                    shown[id] = (menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) == 0;
            return command;
        });
        AfxSetModalHook([&](CWnd& modal) {
            auto* dialog = dynamic_cast<IntegrationEventDlg*>(&modal);
            if (dialog == nullptr) {
                auto& box = static_cast<CMessageBoxWnd&>(modal);
                messages.push_back(box.GetText());
                box.Answer(IDOK);
                return;
            }
            dialog->GetDlgItemText(IDC_EVENT_START, startShown);
            dialog->GetDlgItemText(IDC_EVENT_END, endShown);
            if (typed.kind >= 0) {
                dynamic_cast<CComboBox*>(dialog->GetDlgItem(IDC_EVENT_TYPE))->SetCurSel(typed.kind);
                dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_EVENT_TYPE, CBN_SELCHANGE));
            }
            if (typed.end != nullptr)
                dialog->SetDlgItemText(IDC_EVENT_END, typed.end);
            if (typed.value != nullptr)
                dialog->SetDlgItemText(IDC_EVENT_VALUE, typed.value);
            dialog->SendMessage(WM_COMMAND, IDOK);
            if (!messages.empty())
                dialog->SendMessage(WM_COMMAND, IDCANCEL);
        });
        view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, mouseAt(at));
        view->SendMessage(WM_RBUTTONUP, 0, mouseAt(at));
        AfxSetPopupMenuHook({});
        ProcMethParams now;
        EXPECT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, now), 0);
        return now.intParam.events;
    };
    const auto near = [](const IntEvents& events, std::vector<std::pair<int, double>> expected) {
        ASSERT_EQ(events.size(), expected.size());
        for (size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].kind, expected[i].first) << i;
            EXPECT_NEAR(events[i].time, expected[i].second, 0.02) << i;
        }
    };

    IntEvents events = popup(2.0, 0);
    EXPECT_TRUE(shown[ID_CHROM_ADD_EVENT]);
    EXPECT_FALSE(shown[ID_CHROM_MODIFY_EVENT]) << "no event under the mouse";
    EXPECT_FALSE(shown[ID_CHROM_DELETE_EVENT]);
    EXPECT_TRUE(shown.contains(ID_PLOTMENU_FULL_VIEW)) << "the plot's own items stay";
    ASSERT_NE(doc->m_pModFlags, nullptr);
    EXPECT_FALSE(doc->m_pModFlags->PartModified(2));

    recorder->seen.clear();
    events = popup(2.0, ID_CHROM_ADD_EVENT, {IntEvent::kForceDrop});
    EXPECT_NEAR(std::atof(startShown.GetString()), 2.0, 0.02) << "the event starts where the user clicked";
    near(events, {{IntEvent::kInhibitOn, 1.5}, {IntEvent::kForceDrop, 2.0}, {IntEvent::kInhibitOff, 2.5}});
    EXPECT_TRUE(doc->m_pModFlags->PartModified(2));
    EXPECT_EQ(recorder->HintsAmong({0xEDED0020, 0xEDED0015, 0xEDED0009}),
              (std::vector<uint32_t>{0xEDED0020, 0xEDED0015, 0xEDED0009}));

    events = popup(1.5, ID_CHROM_MODIFY_EVENT, {-1, "3.2"});
    EXPECT_TRUE(shown[ID_CHROM_MODIFY_EVENT] && shown[ID_CHROM_DELETE_EVENT]) << "over an event";
    EXPECT_EQ(endShown, "2.500") << "the inhibit shows the time its end event has";
    near(events, {{IntEvent::kInhibitOn, 1.5}, {IntEvent::kForceDrop, 2.0}, {IntEvent::kInhibitOff, 3.2}});

    const IntEvents before = events;
    events = popup(2.0, ID_CHROM_ADD_EVENT, {IntEvent::kSetPeakWidth});
    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_EVENT_NO_VALUE)});
    EXPECT_EQ(events, before) << "a set event without its value is refused";

    events = popup(3.2, ID_CHROM_DELETE_EVENT);
    near(events, {{IntEvent::kInhibitOn, 1.5}, {IntEvent::kForceDrop, 2.0}});

    view->SendMessage(WM_COMMAND, ID_EVENT_OVERLAY);
    bool tracked = false;
    AfxSetPopupMenuHook([&](CMenu&) {
        tracked = true;
        return 0u;
    });
    const CPoint at = view->GetPlot()->MakeMDC(nullptr).WorldToLogical(2.2, 50.0);
    view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, mouseAt(at));
    view->SendMessage(WM_RBUTTONUP, 0, mouseAt(at));
    AfxSetPopupMenuHook({});
    EXPECT_FALSE(tracked) << "nothing to offer: no menu";
}

// The zeroed-baseline view printed: its plot takes the top of the page as far as the definition's split
// says, the chromatogram view's plot the rest below a gap.
TEST_P(IntegrateEntryTest, TheZeroedPlotPrintsOverTheChromatogramWithTheDefinitionsSplit)
{
    CChromView* view = WindowedView();
    ASSERT_NE(view, nullptr);
    auto* zeroed = new CChromView2; // its window deletes it
    ASSERT_TRUE(
        zeroed->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 400), &viewParent, 2));
    zeroed->SendMessage(WM_SIZE, 0, MAKELPARAM(800, 400));
    doc->AddView(zeroed);
    ThreePeakEntry();
    doc->UpdateAllViews(nullptr, reviewhint::kCurrentEntry, static_cast<RvData*>(nullptr));
    auto* def = dynamic_cast<DefZeroedBaselineChrom*>(doc->m_pChromDef2.get());
    ASSERT_NE(def, nullptr);
    // Whether a row of the page has any ink.
    const auto inked = [](const QImage& page, int row) {
        for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, row) != qRgb(255, 255, 255))
                return true;
        return false;
    };
    for (const int split : {30, 50}) {
        SCOPED_TRACE(split);
        def->splitPercent = split;
        QImage page(400, 1000, QImage::Format_RGB32);
        page.fill(Qt::white);
        CDC dc;
        dc.CreateForDevice(&page);
        CPrintInfo info;
        info.m_rectDraw = CRect(0, 0, 400, 1000);
        zeroed->OnPrint(&dc, &info);
        const int boundary = 1000 * split / 100;
        bool top = false, bottom = false;
        for (int row = 0; row < boundary; ++row)
            top = top || inked(page, row);
        for (int row = boundary + 10; row < 1000; ++row)
            bottom = bottom || inked(page, row);
        EXPECT_TRUE(top && bottom) << "both plots are printed";
        EXPECT_FALSE(inked(page, boundary + 5)) << "the gap between them lies at the split";
    }
    doc->RemoveView(zeroed);
    zeroed->DestroyWindow(); // before the document lets its plot definition go
}

KW_MODEL_BACKENDS(IntegrateEntryTest);

} // namespace
} // namespace reviewtest
