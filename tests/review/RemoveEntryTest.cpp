// Removing entries: the next entry, families leaving together, keeping a family aside.
#include "ReviewTestSupport.h"

#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3D.h>
#include <review/FullChrom.h>
#include <review/ReviewHints.h>

namespace reviewtest {
namespace {

// 3D data that tells when it is deleted.
class WatchedPda : public Chrom3D
{
public:
    // The fixed id lets a test recognise this chromatogram in the document's list of temporary
    // ids.
    explicit WatchedPda(bool& gone) : m_gone(gone) { id = 4242; }
    ~WatchedPda() override { m_gone = true; }

private:
    // Written by the destructor, so the flag has to outlive the object, also when the document is
    // the one that deletes it.
    bool& m_gone;
};

using RemoveEntryTest = ReviewTest;

TEST_P(RemoveEntryTest, TheNextEntryIsTheOneAfterUnlessThatIsTheLast)
{
    // Of A, B and C the entry after the removed one is taken only when it is not the last of the list.
    const struct
    {
        int removed;
        int next;
    } cases[] = {{0, 1}, {1, 0}, {2, 1}};
    // Removing A gives B, as C still follows it. Removing B would give C, but C is the last, so A
    // is taken. Removing C leaves nothing after it, so B is taken.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removed);
        doc->ClearReview(true);
        std::vector<RvData*> abc{AnnouncePlain("A"), AnnouncePlain("B"), AnnouncePlain("C")};
        // As the tests here use them, the first flag takes the family and the rows along, the
        // second moves the entries to m_entriesAside, and the third removes from that list instead
        // of the current one.
        RvData* next = doc->RemoveEntry(abc[c.removed], false, false, false);
        EXPECT_EQ(next, abc[c.next]);
        EXPECT_EQ(doc->m_entries.GetSize(), 2);
        EXPECT_FALSE(doc->m_entries.IndexOf(abc[c.removed]));
    }
}

TEST_P(RemoveEntryTest, AMainEntryTakesItsFamilyAlongAndTheSpareEntryStaysPut)
{
    const std::vector<RvData*> e = Announce(StoreFamily());
    RvData* other = AnnouncePlain("Other");
    // The current entry is a member of the family but not its main entry: removing the spare entry
    // has to return it unchanged, and removing the family has to clear it.
    doc->m_pCurrentEntry = e[2];
    EXPECT_EQ(doc->RemoveEntry(&doc->m_spareEntry, true, false, false), e[2]);

    recorder->seen.clear();
    RvData* next = doc->RemoveEntry(e[0], true, false, false);
    EXPECT_EQ(next, nullptr); // the family was all but the last entry
    ASSERT_EQ(doc->m_entries.GetSize(), 1);
    EXPECT_EQ(doc->m_entries[0], other);
    EXPECT_EQ(doc->m_pCurrentEntry, nullptr);
    // The entries have left by now, so their addresses are compared and never followed.
    std::vector<const void*> leaving;
    for (const auto& s : recorder->seen)
        if (s.hint == reviewhint::kEntryLeaving)
            leaving.push_back(s.address);
    EXPECT_EQ(leaving, (std::vector<const void*>{e[0], e[1], e[2], e[3]}));
    EXPECT_EQ(chromView->GetGraphicCount(), 2);
    EXPECT_EQ(doc->m_rows2D.GetSize(), 1);
}

TEST_P(RemoveEntryTest, KeepingAsideMovesTheFamilyWithCopiesOfItsDerivedChannels)
{
    std::unique_ptr<Result> family = StoreFamily();
    family->derivedChannel = std::make_unique<Chan2DDerived>();
    family->derivedChannel->name = "PDA 254";
    // Entry 0 is the main result and entry i + 1 shows subResults[i], so this channel belongs to
    // e[2], while e[1] has none.
    family->subResults[1]->derivedChannel = std::make_unique<Chan2DDerived>();
    family->subResults[1]->derivedChannel->name = "PDA 280";
    const std::vector<RvData*> e = Announce(std::move(family));
    // Set on the main entry alone, to be found on the other members after the move.
    e[0]->m_nProcessed = 1;
    e[0]->m_nIntegrated = 1;
    // The old address tells a copy from the original, and the name checked later shows that the
    // content came along.
    const Chan2DDerived* before = e[0]->m_pResult->derivedChannel.get();
    const Result* mainResult = e[0]->m_pResult;

    // Called on a member, not on the main entry, and still the four of them move together.
    doc->RemoveEntry(e[2], true, true, false);
    EXPECT_EQ(doc->m_entries.GetSize(), 0);
    ASSERT_EQ(doc->m_entriesAside.GetSize(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        RvData* kept = doc->m_entriesAside[i];
        EXPECT_EQ(kept, e[i]);
        EXPECT_EQ(kept->m_pChromDB, nullptr);
        EXPECT_EQ(kept->m_pGraphic, nullptr);
        EXPECT_EQ(kept->m_nIntegrated, 1); // the main entry's state goes with every member
    }
    EXPECT_EQ(e[0]->m_pResult, mainResult); // keeping aside never deletes a result
    ASSERT_TRUE(e[0]->m_pResult->derivedChannel);
    EXPECT_NE(e[0]->m_pResult->derivedChannel.get(), before);
    EXPECT_EQ(e[0]->m_pResult->derivedChannel->name, CString("PDA 254"));
    EXPECT_EQ(e[2]->m_pResult->derivedChannel->name, CString("PDA 280"));
    EXPECT_FALSE(e[1]->m_pResult->derivedChannel);
    EXPECT_EQ(doc->m_rows2D.GetSize(), 0);

    // A kept family is dropped from the kept list as a whole.
    doc->RemoveEntry(e[0], false, false, true);
    EXPECT_EQ(doc->m_entriesAside.GetSize(), 0);
}

TEST_P(RemoveEntryTest, ThreeDDataGoesWithTheLastChannelComputedFromIt)
{
    bool gone = false;
    auto* pda = new WatchedPda(gone);
    // A temporary chromatogram's id is put on the document's list when the last entry goes, which
    // is why the list is still empty after the first removal.
    pda->temporary = true;
    RvData* first = DerivedEntry(pda, "PDA 254");
    RvData* second = DerivedEntry(pda, "PDA 280");

    doc->RemoveEntry(first, false, false, false);
    EXPECT_FALSE(gone) << "the other channel still shows it";
    EXPECT_TRUE(doc->m_tempChromIds.empty());

    // The spare entry does not keep the data alive. Its pointer has to be cleared along with the
    // deletion, or it would be left dangling.
    doc->m_spareEntry.m_pChrom = pda;
    doc->RemoveEntry(second, false, false, false);
    EXPECT_TRUE(gone) << "no entry and no row holds it any more";
    EXPECT_EQ(doc->m_spareEntry.m_pChrom, nullptr);
    EXPECT_EQ(doc->m_tempChromIds, Ids{4242})
        << "a temporary chromatogram is removed when the review empties";
}

TEST_P(RemoveEntryTest, ThreeDDataOfARowStaysUnlessTheRowsGoToo)
{
    for (const bool dropRows : {false, true}) {
        SCOPED_TRACE(dropRows);
        bool gone = false;
        auto* pda = new WatchedPda(gone);
        // The row refers to the same data as the entry, so removing the entry alone must leave the
        // data for the row.
        doc->m_rows3D.Add(new FullChrom(nullptr, nullptr, nullptr, pda, true));
        RvData* entry = DerivedEntry(pda, "PDA 254");

        recorder->seen.clear();
        doc->RemoveEntry(entry, dropRows, false, false);
        EXPECT_EQ(gone, dropRows);
        EXPECT_EQ(doc->m_rows3D.GetSize(), dropRows ? 0 : 1);
        EXPECT_EQ(recorder->HintsAmong({12}).size(), dropRows ? 1u : 0u);
        // This has to run within the pass: the data of a kept row writes to `gone` when it is
        // deleted, and that flag ends with the loop body.
        doc->ClearReview(true);
        EXPECT_TRUE(gone) << "the row kept goes with the review";
    }
}

KW_MODEL_BACKENDS(RemoveEntryTest);

} // namespace
} // namespace reviewtest
