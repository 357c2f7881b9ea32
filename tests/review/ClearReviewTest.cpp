// Clearing the review: the hints the views see, the fresh method set and processing method; closing the
// document: unused temporary chromatograms go, borrowed windows and the automation sink are let go.
#include "ReviewTestSupport.h"

#include <framework/ui/windows/CFrameWnd.h>
#include <model/data/ChromDB.h>
#include <model/data/ProcMethLC.h>
#include <model/data/ProcMethPDA.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/reviewdoc_ids.h>
#include <review/ReviewHints.h>
#include <views/DefTable.h>

namespace reviewtest {
namespace {

// Puts a review document into a known state, calls ClearReview or DeleteContents on it, and checks
// what survives. The evidence comes from two places: the hints the recorder collected while the
// call ran, and the document's own fields afterwards. The two tests that look at the method set
// both finish in a shared check of the processing method, which differs between them only in the
// class they expect. Closing is held to more than clearing: the table layouts outlive a clear but
// not DeleteContents.
class ClearReviewTest : public ReviewTest
{
protected:
    // Called last in its tests, because a failed ASSERT here returns from this helper only and the
    // calling test would run on.
    void CheckFreshProcessingMethod(const CRuntimeClass* expected)
    {
        ASSERT_NE(doc->m_pProcMeth, nullptr);
        EXPECT_TRUE(doc->m_pProcMeth->IsKindOf(expected));
        EXPECT_EQ(doc->m_pProcMeth->GetName(), Resources::string(AFX_IDS_UNTITLED));
        ASSERT_NE(doc->m_pModFlags, nullptr);
        // The flags must point at the new method object itself, otherwise they would describe the
        // method from before the clear.
        EXPECT_EQ(doc->m_pModFlags->m_pProcMeth, doc->m_pProcMeth);
        EXPECT_EQ(doc->m_pModFlags->m_nKind, PMModFlags::kClearedDefault);
        EXPECT_FALSE(doc->m_pModFlags->Modified());
        // Still one after two clears in a row, so replaced methods do not pile up in the cache.
        EXPECT_EQ(doc->m_procMethCache.GetSize(), 1);
    }
};

TEST_P(ClearReviewTest, ClearingWithACurrentEntryTellsTheViewsInOrder)
{
    const std::vector<RvData*> e = Announce(StoreFamily());
    doc->m_pCurrentEntry = e[1];
    // A selection other than 0 makes the reset visible in the hint checked below.
    e[1]->m_nSelPeak = 1;
    doc->m_undo.Push(e[0], 1, 0);
    // Drops the hints sent while announcing, so the front of the list is the first hint of the
    // clear itself.
    recorder->seen.clear();

    doc->ClearReview(true);
    using namespace reviewhint;
    // Only these three kinds are compared, so other hints may come between them, but the order and
    // the repeated kCurrentEntry are fixed.
    EXPECT_EQ(recorder->HintsAmong({kSelectedPeak, kCurrentEntry, kRows3D}),
              (std::vector<uint32_t>{kSelectedPeak, kCurrentEntry, kCurrentEntry, kRows3D}));
    const auto& first = recorder->seen.front();
    ASSERT_EQ(first.hint, kSelectedPeak.code);
    EXPECT_EQ(first.intValue, 0);
    EXPECT_NE(first.address, &e[1]->m_nSelPeak); // a separate int, as the entry is about to go
    // Both current-entry hints must carry no entry, so no view is handed one that is being
    // removed.
    for (const auto& s : recorder->seen)
        if (s.hint == kCurrentEntry)
            EXPECT_EQ(s.address, nullptr);
    EXPECT_EQ(doc->m_entries.GetSize(), 0);
    EXPECT_EQ(doc->m_rows2D.GetSize(), 0);
    EXPECT_EQ(doc->m_undo.GetSize(), 0);
    EXPECT_EQ(doc->m_pCurrentEntry, nullptr);
    EXPECT_EQ(chromView->GetGraphicCount(), 0);
}

TEST_P(ClearReviewTest, WithoutATemplateSetTheNewSetIsEmptyAndFresh)
{
    // With no earlier method there is no type to carry over, which is why ProcMethLC is expected
    // at the end.
    doc->m_pProcMeth = nullptr;
    doc->ClearReview(true);
    ASSERT_TRUE(doc->m_pMethSet);
    EXPECT_EQ(doc->m_pMethSet->GetName(), Resources::string(AFX_IDS_UNTITLED));
    EXPECT_TRUE(ModelDb::IsNull(doc->m_pMethSet->GetId()));
    EXPECT_EQ(doc->m_bMethSetFresh, 1);
    EXPECT_EQ(doc->m_bMethSetFollow, 1);
    EXPECT_EQ(doc->m_nUntitledCount, 1);
    CheckFreshProcessingMethod(RUNTIME_CLASS(ProcMethLC));
}

TEST_P(ClearReviewTest, AStoredTemplateSetIsCopiedUntitledAndTheMethodKeepsItsType)
{
    MethSet stored;
    stored.SetName(Resources::string(IDS_TEMPLATE_METHOD_SET));
    stored.SetComment("template");
    ASSERT_EQ(stored.Store("chem"), 0);
    // This first clear only provides a method to mark as PDA; the second one is under test and
    // must answer with a ProcMethPDA.
    doc->ClearReview(true);
    doc->m_pProcMeth->processingType = ProcMeth::kPdaType;

    doc->ClearReview(false);
    ASSERT_TRUE(doc->m_pMethSet);
    EXPECT_EQ(doc->m_pMethSet->GetName(), Resources::string(AFX_IDS_UNTITLED));
    // The null id and the emptied comment tell the copy from the stored template, which has a
    // record and the comment "template".
    EXPECT_TRUE(ModelDb::IsNull(doc->m_pMethSet->GetId()));
    EXPECT_TRUE(doc->m_pMethSet->GetComment().IsEmpty());
    EXPECT_EQ(doc->m_pMethSet->GetEditState(), Method::kNewFromTemplate);
    EXPECT_EQ(doc->m_bMethSetFresh, 0);
    EXPECT_EQ(doc->m_bMethSetPrepared, 0);
    CheckFreshProcessingMethod(RUNTIME_CLASS(ProcMethPDA));
}

TEST_P(ClearReviewTest, ClosingRemovesUnusedTemporaryChromatogramsOnly)
{
    std::unique_ptr<Chrom2D> unused(StoreChrom("Temp", true)), used(StoreChrom("Kept", true));
    Result result;
    // This reference is the only thing that sets the two chromatograms apart, as both ids are
    // listed as temporary.
    result.chromId = used->id;
    ASSERT_EQ(result.Store(), 0);
    doc->m_tempChromIds = {unused->id, used->id};
    AnnouncePlain("UV");

    doc->DeleteContents();
    // Type 0 means no chromatogram is found under the id any more.
    EXPECT_EQ(ChromDB::TypeFromId(unused->id), 0);
    EXPECT_EQ(ChromDB::TypeFromId(used->id), ChromDB::k2D);
    EXPECT_TRUE(doc->m_tempChromIds.empty());
    EXPECT_EQ(doc->m_entries.GetSize(), 0);
    EXPECT_FALSE(doc->m_pMethSet);
}

TEST_P(ClearReviewTest, TableLayoutsLiveFromTheLogOnUntilTheDocumentEmpties)
{
    // Kept only to compare addresses; it dangles once DeleteContents has run and must not be read
    // then.
    const DefTable* first = doc->m_pChan2DTableDefs.get();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(doc->m_pPatMatchIntervalTableDefs, nullptr);
    doc->ClearReview(false);
    EXPECT_EQ(doc->m_pChan2DTableDefs.get(), first) << "clearing keeps the layouts the views read";
    doc->DeleteContents();
    EXPECT_EQ(doc->m_pChan2DTableDefs, nullptr);
    EXPECT_EQ(doc->m_pPatMatchIntervalTableDefs, nullptr);
}

TEST_P(ClearReviewTest, BorrowedWindowsAndTheSinkAreLetGo)
{
    // Not deleted here: as in MFC, a frame window deletes itself when destroyed, so the pointer is
    // dead after DestroyWindow.
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Sample table"));
    doc->SetSampleTableView(frame);
    doc->SetAuditView(frame);
    EXPECT_EQ(doc->GetAuditView(), frame);
    frame->DestroyWindow();
    // Nobody resets the views by hand, so the document itself has to notice that the window is
    // gone.
    EXPECT_EQ(doc->GetSampleTableView(), nullptr);
    EXPECT_EQ(doc->GetAuditView(), nullptr);
    doc->ClearReview(true); // nothing is sent to the window that went

    doc->SetNotifySink({":1.42", "/client/sink"});
    EXPECT_FALSE(doc->GetNotifySink().IsNull());
    doc->DeleteContents();
    EXPECT_TRUE(doc->GetNotifySink().IsNull());
}

KW_MODEL_BACKENDS(ClearReviewTest);

} // namespace
} // namespace reviewtest
