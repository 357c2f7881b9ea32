// The entries of a stored family announced to the review: main entry, relatives, locks and finders.
#include "ReviewTestSupport.h"

#include <framework/core/Exceptions.h>
#include <model/data/ChromDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/VialDB.h>
#include <review/CollectRelatedResults.h>
#include <views/GrChrom.h>

namespace reviewtest {
namespace {

// Adds nothing to ReviewTest, which supplies doc, chromView, Announce and StoreFamily; the
// separate type gives these parameterised tests a suite name of their own.
class ReviewEntriesTest : public ReviewTest
{
};

// The announced order matters throughout: index 0 is the main entry, 1 and 2 are sub-results, and
// 3 is the light-scattering companion.
TEST_P(ReviewEntriesTest, ASubResultsPeaksShowWithItsMainAndLightScatteringEntries)
{
    const std::vector<RvData*> e = Announce(StoreFamily());
    ASSERT_EQ(e.size(), 4u);
    // Set before ShowEntryPeaks, because that call carries the selection over to the graphic's
    // selectedPeak.
    e[1]->m_nSelPeak = 1;
    doc->ShowEntryPeaks(e[1]);
    ASSERT_EQ(e[1]->m_pGraphic->GetPeaks().size(), 2u);
    EXPECT_EQ(e[1]->m_pGraphic2->GetPeaks().size(), 2u);
    EXPECT_EQ(e[1]->m_pGraphic->selectedPeak, 1);
    EXPECT_DOUBLE_EQ(e[1]->m_pGraphic->GetPeaks()[0].baselineStart, 1.0) << "the trace's value at the start";
    EXPECT_EQ(e[0]->m_pGraphic->GetPeaks().size(), 2u) << "the main entry";
    EXPECT_EQ(e[3]->m_pGraphic->GetPeaks().size(), 2u) << "the light-scattering companion";
    EXPECT_TRUE(e[2]->m_pGraphic->GetPeaks().empty()) << "another sub-result is none of the companions";
}

TEST_P(ReviewEntriesTest, EveryMemberOfAFamilyFindsItsMainEntryAndRelatives)
{
    const std::vector<RvData*> e = Announce(StoreFamily());
    ASSERT_EQ(e.size(), 4u);
    ASSERT_EQ(doc->m_entries.GetSize(), 4);
    Result* main = e[0]->m_pResult;
    for (std::size_t i = 0; i < e.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(e[i], nullptr);
        EXPECT_EQ(doc->GetMainEntry(e[i], doc->m_entries), e[0]);
        // False for index 0: the main result does not name itself as its own main, while the three
        // others carry its id.
        EXPECT_EQ(e[i]->m_pResult->mainResultId == main->id, i > 0);
        EXPECT_EQ(e[i]->m_bResultBorrowed, i > 0 ? 1 : 0);
        EXPECT_NE(e[i]->m_pGraphic, nullptr);
        EXPECT_NE(e[i]->m_pVial, nullptr);
    }
    // Two graphics for each of the four entries, m_pGraphic and m_pGraphic2, make eight.
    EXPECT_EQ(chromView->GetGraphicCount(), 8);
    EXPECT_EQ(doc->m_rows2D.GetSize(), 4);

    Results related;
    CollectRelatedResults(main, related);
    ASSERT_EQ(related.size(), 3u);
    for (std::size_t i = 0; i < related.size(); ++i)
        EXPECT_EQ(related[i], e[i + 1]->m_pResult);
    // The vector still holds the three relatives from the call before, so an empty result also
    // shows that CollectRelatedResults clears its output first, as it must for a null result too.
    CollectRelatedResults(e[1]->m_pResult, related);
    EXPECT_TRUE(related.empty()); // a plain sub-result has no relatives of its own
    CollectRelatedResults(nullptr, related);
    EXPECT_TRUE(related.empty());

    // An entry outside the list, and a sub-result's entry with no main entry before it.
    RvData stray;
    // Shares its result with a listed entry but is not in the list itself, so the lookup goes by
    // the entry and not by its result.
    stray.m_pResult = e[1]->m_pResult;
    stray.m_bResultBorrowed = 1;
    EXPECT_EQ(doc->GetMainEntry(&stray, doc->m_entries), nullptr);
    // The spare entry is not among m_entries either, yet counts as its own main entry.
    EXPECT_EQ(doc->GetMainEntry(&doc->m_spareEntry, doc->m_entries), &doc->m_spareEntry);
    RvDatas subsOnly(false);
    subsOnly.Add(e[1]);
    EXPECT_EQ(doc->GetMainEntry(e[1], subsOnly), nullptr);
}

TEST_P(ReviewEntriesTest, ALockedMemberChromatogramLocksTheWholeFamily)
{
    const std::vector<RvData*> e = Announce(StoreFamily());
    bool related = false;
    for (RvData* entry : e)
        EXPECT_FALSE(doc->IsEntryLocked(entry, doc->m_entries, &related));
    // Each call writes the flag anew, so this checks the answer for the last entry, the
    // light-scattering one.
    EXPECT_TRUE(related);
    // Only the chromatogram of one sub-result is locked; the loop then expects all four entries to
    // report it, the main one included.
    ASSERT_EQ(ChromDB::Lock(e[2]->m_pChromDB->id), 0);
    for (std::size_t i = 0; i < e.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(doc->IsEntryLocked(e[i], doc->m_entries, &related));
    }
    EXPECT_FALSE(doc->IsEntryLocked(nullptr, doc->m_entries, &related));
    // Announced while the family's lock still stands, so the lock must not spread to an entry
    // outside the family.
    RvData* plain = AnnouncePlain("Other");
    EXPECT_FALSE(doc->IsEntryLocked(plain, doc->m_entries, &related));
    EXPECT_FALSE(related);
}

TEST_P(ReviewEntriesTest, FindersLookFromTheirStartAndRefuseANegativeOne)
{
    const std::vector<RvData*> e = Announce(StoreFamily());
    const RvDatas& list = doc->m_entries;
    int index = -1;
    EXPECT_TRUE(list.FindByResult(e[2]->m_pResult, &index));
    EXPECT_EQ(index, 2);
    // The entry sits at index 1, before the start of 2, so the search misses it.
    EXPECT_FALSE(list.FindByResult(e[1]->m_pResult, &index, 2));
    EXPECT_TRUE(list.FindByResultId(e[3]->m_pResult->id, &index));
    EXPECT_EQ(index, 3);
    EXPECT_TRUE(list.FindByChromDBId(e[1]->m_pChromDB->id, &index));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(list.FindByChromObjectId(e[1]->m_pChrom->id, &index));
    EXPECT_EQ(index, 1);
    // The second graphic of an entry identifies it as well as the first.
    EXPECT_TRUE(list.FindByGraphic(e[3]->m_pGraphic2, &index));
    EXPECT_EQ(index, 3);
    EXPECT_TRUE(list.FindByInjectionId(e[0]->m_pResult->injId, &index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(list.FindByChrom(nullptr, &index)); // every entry shows a chromatogram
    EXPECT_FALSE(list.FindByChromSet(nullptr, &index));
    // The start is inclusive: a search from 3 still finds the entry at index 3.
    EXPECT_TRUE(list.IndexOf(e[3], &index, 3));
    EXPECT_THROW(list.FindByResult(e[0]->m_pResult, &index, -1), CInvalidArgException);
    // The start is refused even when no index is asked for.
    EXPECT_THROW(list.FindByChromDBId(1, nullptr, -1), CInvalidArgException);
}

TEST_P(ReviewEntriesTest, FetchingSampleInfoAgainFreesTheVialFetchedBefore)
{
    RvData* entry = AnnouncePlain("UV");
    ASSERT_NE(entry, nullptr);
    entry->m_pInjection = nullptr;
    ASSERT_TRUE(RvData::FetchSampleInfo(entry));
    // Kept only as an address to compare; the second fetch frees this vial, so it must not be
    // dereferenced afterwards.
    VialDB* first = entry->m_pVial;
    ASSERT_TRUE(RvData::FetchSampleInfo(entry));
    EXPECT_NE(entry->m_pVial, nullptr);
    EXPECT_NE(entry->m_pVial, first); // the sanitizer reports the first one if it leaked
    EXPECT_EQ(entry->m_pResult->GetChrom2D(), entry->m_pChromDB);
    RvData empty;
    EXPECT_FALSE(RvData::FetchSampleInfo(&empty));
}

TEST_P(ReviewEntriesTest, TheSpareEntryTakesTheSpareResultOfTheChromatogramsKind)
{
    // The spare entry keeps the addresses of these locals, not copies, so they must outlive every
    // use of it here.
    VialDB vial;
    InjectionDB injection;
    Chrom2D pda, ms, plain;
    pda.dataType = ChromDB::kPDA;
    // Passed on to the spare result's sampleSetId when the entry is filled.
    pda.sampleSetId = m_setId;
    ms.dataType = ChromDB::kMS;
    RvData* spare = doc->FillSpareEntry(&pda, &vial, &injection);
    EXPECT_EQ(spare, &doc->m_spareEntry);
    EXPECT_EQ(spare->m_pResult, doc->m_pSpareResult3D3.get());
    EXPECT_EQ(spare->m_pResult->sampleSetId, m_setId);
    doc->FillSpareEntry(&ms, nullptr, nullptr);
    EXPECT_EQ(spare->m_pResult, doc->m_pSpareResult3D4.get());
    // Without a row and without vial and injection given, the earlier ones stay.
    EXPECT_EQ(spare->m_pVial, &vial);
    EXPECT_EQ(spare->m_pInjection, &injection);
    // This chromatogram is given no 3D kind, so the spare result chosen by the MS call just before
    // stays while m_pChrom moves on; the order of the calls decides the expected result.
    doc->FillSpareEntry(&plain, nullptr, nullptr);
    EXPECT_EQ(spare->m_pResult, doc->m_pSpareResult3D4.get());
    EXPECT_EQ(spare->m_pChrom, &plain);
    doc->FillSpareEntry(nullptr, nullptr, nullptr);
}

// TEST_P only defines the test bodies; they run once the suite is instantiated with parameters, so
// a new fixture needs such a line too.
KW_MODEL_BACKENDS(ReviewEntriesTest);

} // namespace
} // namespace reviewtest
