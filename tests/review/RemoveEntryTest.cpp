// Removing entries: the next entry, families leaving together, keeping a family aside.
#include "ReviewTestSupport.h"

#include <review/ReviewHints.h>

namespace reviewtest {
namespace {

class RemoveEntryTest : public ReviewTest
{
};

TEST_P(RemoveEntryTest, TheNextEntryIsTheOneAfterUnlessThatIsTheLast)
{
    // Of A, B and C the entry after the removed one is taken only when it is not the last of the list.
    const struct
    {
        int removed;
        int next;
    } cases[] = {{0, 1}, {1, 0}, {2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removed);
        doc->ClearReview(true);
        std::vector<RvData*> abc{AnnouncePlain("A"), AnnouncePlain("B"), AnnouncePlain("C")};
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
    doc->m_pCurrentEntry = e[2];
    EXPECT_EQ(doc->RemoveEntry(&doc->m_spareEntry, true, false, false), e[2]);

    recorder->seen.clear();
    RvData* next = doc->RemoveEntry(e[0], true, false, false);
    EXPECT_EQ(next, nullptr); // the family was all but the last entry
    ASSERT_EQ(doc->m_entries.GetSize(), 1);
    EXPECT_EQ(doc->m_entries[0], other);
    EXPECT_EQ(doc->m_pCurrentEntry, nullptr);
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
    family->subResults[1]->derivedChannel = std::make_unique<Chan2DDerived>();
    family->subResults[1]->derivedChannel->name = "PDA 280";
    const std::vector<RvData*> e = Announce(std::move(family));
    e[0]->m_nProcessed = 1;
    e[0]->m_nIntegrated = 1;
    const Chan2DDerived* before = e[0]->m_pResult->derivedChannel.get();
    const Result* mainResult = e[0]->m_pResult;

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

KW_MODEL_BACKENDS(RemoveEntryTest);

} // namespace
} // namespace reviewtest
