// Moving the current entry between entries, 2D channel rows and peaks: where each command goes from the
// first, a middle and the last position, what it skips, and when its menu item is enabled.
#include "ReviewTestSupport.h"

#include <framework/ui/windows/CCmdUI.h>
#include <resources/reviewdoc_ids.h>
#include <review/ReviewHints.h>

namespace reviewtest {
namespace {

class NavigateReviewTest : public ReviewTest
{
protected:
    // Three stored channels loaded as chromatograms: three entries, three rows.
    void LoadThree()
    {
        Ids ids;
        for (const char* channel : {"A", "B", "C"}) {
            std::unique_ptr<Chrom2D> chrom(StoreChrom(channel));
            ids.Add(chrom->id);
        }
        doc->LoadReviewData(3, ids);
        ASSERT_EQ(doc->m_entries.GetSize(), 3);
        ASSERT_EQ(doc->m_rows2D.GetSize(), 3);
    }
    bool Enabled(UINT id)
    {
        CTestCmdUI ui;
        ui.m_nID = id;
        doc->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui.m_bEnabled != FALSE;
    }
    void Run(UINT id) { doc->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    int CurrentIndex() const
    {
        int index = -1;
        doc->m_entries.IndexOf(doc->m_pCurrentEntry, &index);
        return index;
    }
};

TEST_P(NavigateReviewTest, EntryAndRowStepsFromEachPosition)
{
    LoadThree();
    struct Case
    {
        UINT command;
        int from;
        int borrowed; // index of an entry whose result is borrowed, -1 none
        int to;       // the current entry afterwards; `from` when the step is refused
    };
    const Case cases[] = {
        {ID_NEXT_ENTRY, 0, -1, 1},
        {ID_NEXT_ENTRY, 0, 1, 2},
        {ID_NEXT_ENTRY, 1, 2, 1},
        {ID_NEXT_ENTRY, 2, -1, 2},
        {ID_PREVIOUS_ENTRY, 2, -1, 1},
        {ID_PREVIOUS_ENTRY, 2, 1, 0},
        {ID_PREVIOUS_ENTRY, 0, -1, 0},
        {ID_NEXT_2D_CHROMATOGRAM, 0, -1, 1},
        {ID_NEXT_2D_CHROMATOGRAM, 1, -1, 2},
        {ID_NEXT_2D_CHROMATOGRAM, 2, -1, 2},
        {ID_PREVIOUS_2D_CHROMATOGRAM, 1, -1, 0},
        {ID_PREVIOUS_2D_CHROMATOGRAM, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " from " << c.from << " borrowed " << c.borrowed);
        for (int i = 0; i < 3; ++i)
            doc->m_entries[i]->m_bResultBorrowed = i == c.borrowed ? 1 : 0;
        doc->m_pCurrentEntry = doc->m_entries[c.from];
        recorder->seen.clear();
        EXPECT_EQ(Enabled(c.command), c.to != c.from);
        Run(c.command);
        EXPECT_EQ(CurrentIndex(), c.to);
        EXPECT_EQ(recorder->HintsAmong({19}).size(), c.to != c.from ? 1u : 0u);
        if (c.to != c.from)
            EXPECT_EQ(recorder->seen.back().address, doc->m_entries[c.from]);
    }
    for (int i = 0; i < 3; ++i)
        doc->m_entries[i]->m_bResultBorrowed = 0;
}

TEST_P(NavigateReviewTest, AVetoedStepStaysAndABusyDocumentIgnoresSteps)
{
    LoadThree();
    doc->m_pCurrentEntry = doc->m_entries[0];
    recorder->refuse = true;
    Run(ID_NEXT_ENTRY);
    Run(ID_NEXT_2D_CHROMATOGRAM);
    EXPECT_EQ(CurrentIndex(), 0);
    recorder->refuse = false;
    doc->m_bBusy = 1;
    EXPECT_FALSE(Enabled(ID_NEXT_ENTRY));
    Run(ID_NEXT_ENTRY);
    doc->m_bBusy = 0;
    EXPECT_EQ(CurrentIndex(), 0);
}

TEST_P(NavigateReviewTest, PeakStepsKeepWithinThePeaks)
{
    RvData* entry = AnnouncePlain("P"); // two peaks
    ASSERT_NE(entry, nullptr);
    doc->m_pCurrentEntry = entry;
    struct Case
    {
        UINT command;
        int from;
        int to;
    };
    for (const Case& c :
         {Case{ID_NEXT_PEAK, -1, -1}, Case{ID_NEXT_PEAK, 0, 1}, Case{ID_NEXT_PEAK, 1, 1},
          Case{ID_PREVIOUS_PEAK, -1, -1}, Case{ID_PREVIOUS_PEAK, 0, 0}, Case{ID_PREVIOUS_PEAK, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.command << " from " << c.from);
        entry->m_nSelPeak = c.from;
        recorder->seen.clear();
        EXPECT_EQ(Enabled(c.command), c.to != c.from);
        Run(c.command);
        EXPECT_EQ(entry->m_nSelPeak, c.to);
        const auto moved = recorder->HintsAmong({8});
        ASSERT_EQ(moved.size(), c.to != c.from ? 1u : 0u);
        if (c.to != c.from)
            EXPECT_EQ(recorder->seen.back().intValue, c.to);
    }
}

KW_MODEL_BACKENDS(NavigateReviewTest);

} // namespace
} // namespace reviewtest
