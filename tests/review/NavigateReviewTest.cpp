// Moving the current entry between entries, 2D channel rows and peaks: where each command goes from the
// first, a middle and the last position, what it skips, and when its menu item is enabled.
#include "ReviewTestSupport.h"

#include <model/data/Chrom3D.h>
#include <resources/review_ids.h>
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

// Three rows of PDA data, the first shown through the spare entry; a method set that processes channel
// "PDA" as 3D data unless `processes3D` is false.
class Navigate3DTest : public NavigateReviewTest
{
protected:
    void ThreeRows(bool processes3D)
    {
        for (int i = 0; i < 3; ++i) {
            auto* chrom = new Chrom3D;
            chrom->id = 9000 + quint32(i);
            chrom->channel = "PDA";
            doc->m_rows3D.Add(new FullChrom(nullptr, nullptr, nullptr, chrom, true));
        }
        doc->m_pMethSet = std::make_unique<MethSet>();
        if (processes3D)
            doc->m_pMethSet->lines.push_back({"PDA", "Spectra"});
        doc->MakeEntryCurrent(RowChrom(0));
        ASSERT_EQ(doc->m_pCurrentEntry, &doc->m_spareEntry);
    }
    ChromDB* RowChrom(int row) const { return doc->m_rows3D[row]->m_pChrom; }
    ChromDB* Shown() const
    {
        return doc->m_pCurrentEntry != nullptr ? doc->m_pCurrentEntry->m_pChrom : nullptr;
    }
    // Something to undo: a pushed state of a plain result's entry.
    void SomethingToUndo()
    {
        doc->m_undo.Push(AnnouncePlain("UV"), 1, 0);
        ASSERT_EQ(doc->m_undo.GetSize(), 1);
    }
};

TEST_P(Navigate3DTest, RowStepsFromEachPositionEmptyUndo)
{
    ThreeRows(true);
    struct Case
    {
        UINT command;
        int from, to;
    };
    const Case cases[] = {
        {ID_NEXT_3D_CHROMATOGRAM, 0, 1},     {ID_NEXT_3D_CHROMATOGRAM, 1, 2},
        {ID_NEXT_3D_CHROMATOGRAM, 2, 2},     {ID_PREVIOUS_3D_CHROMATOGRAM, 2, 1},
        {ID_PREVIOUS_3D_CHROMATOGRAM, 0, 0},
    };
    for (const Case& c : cases) {
        doc->MakeEntryCurrent(RowChrom(c.from));
        EXPECT_EQ(Enabled(c.command), c.to != c.from) << c.command << " from " << c.from;
        SomethingToUndo();
        Run(c.command);
        EXPECT_EQ(Shown(), RowChrom(c.to)) << c.command << " from " << c.from;
        EXPECT_EQ(doc->m_undo.GetSize(), c.to != c.from ? 0 : 1) << c.command << " from " << c.from;
    }
    // Loaded results have no 3D rows to step through.
    doc->m_eLoadedClass = ReviewDoc::kLoadedResults;
    doc->MakeEntryCurrent(RowChrom(1));
    EXPECT_FALSE(Enabled(ID_NEXT_3D_CHROMATOGRAM));
}

TEST_P(Navigate3DTest, DataTheMethodSetDoesNotProcessAs3DIsNoStepAndStays)
{
    ThreeRows(false);
    doc->MakeEntryCurrent(RowChrom(1));
    EXPECT_FALSE(Enabled(ID_NEXT_3D_CHROMATOGRAM)) << "a step that would show nothing new is off";
    EXPECT_FALSE(Enabled(ID_PREVIOUS_3D_CHROMATOGRAM));
    // Only the next row's data decides: the method set processing the shown data is not enough.
    doc->m_rows3D[2]->m_pChrom->channel = "PDA 2";
    doc->m_pMethSet->lines.push_back({"PDA", "Spectra"});
    EXPECT_FALSE(Enabled(ID_NEXT_3D_CHROMATOGRAM));
    EXPECT_TRUE(Enabled(ID_PREVIOUS_3D_CHROMATOGRAM));

    // Run anyway, as a caller that asks no update may: the data stays and the history goes.
    doc->m_pMethSet->lines.clear();
    doc->MakeEntryCurrent(RowChrom(0));
    SomethingToUndo();
    doc->m_redo.Push(doc->m_entries[0], 1, 0);
    Run(ID_NEXT_3D_CHROMATOGRAM);
    EXPECT_EQ(Shown(), RowChrom(0));
    EXPECT_EQ(doc->m_undo.GetSize(), 0);
    EXPECT_EQ(doc->m_redo.GetSize(), 0);
}

KW_MODEL_BACKENDS(NavigateReviewTest);
KW_MODEL_BACKENDS(Navigate3DTest);

} // namespace
} // namespace reviewtest
