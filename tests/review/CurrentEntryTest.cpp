// Making a chromatogram's entry current: its own entry or the spare entry, the hints that announce it, and
// Undo kept within one result family only.
#include "ReviewTestSupport.h"

#include <model/data/Chrom3D.h>
#include <model/data/InjectionDB.h>

namespace reviewtest {
namespace {

class CurrentEntryTest : public ReviewTest
{
protected:
    std::unique_ptr<Chrom3D> Pda()
    {
        auto chrom = std::make_unique<Chrom3D>();
        chrom->injId = m_injId;
        chrom->channel = "PDA";
        chrom->wavelengthCount = 2;
        chrom->values.assign(4, 1.0);
        return chrom;
    }
};

TEST_P(CurrentEntryTest, UndoStaysWithinOneFamily)
{
    std::vector<RvData*> family = Announce(StoreFamily());
    RvData* other = AnnouncePlain("X");
    ASSERT_EQ(family.size(), 4u);
    ASSERT_NE(other, nullptr);
    doc->m_pCurrentEntry = family[0];
    ASSERT_TRUE(doc->PushUndoState(family[0], 1));

    recorder->seen.clear();
    doc->MakeEntryCurrent(family[0]->m_pChrom); // current already
    EXPECT_TRUE(recorder->seen.empty());

    doc->MakeEntryCurrent(family[1]->m_pChrom); // its own sub-result
    EXPECT_EQ(doc->m_pCurrentEntry, family[1]);
    EXPECT_EQ(doc->m_undo.GetTopKind(), 1);
    ASSERT_EQ(recorder->HintsAmong({19}).size(), 2u);
    EXPECT_EQ(recorder->seen.front().address, family[0]); // first with the previous entry, then with none
    EXPECT_EQ(recorder->seen.back().address, nullptr);

    doc->MakeEntryCurrent(other->m_pChrom);
    EXPECT_EQ(doc->m_pCurrentEntry, other);
    EXPECT_EQ(doc->m_undo.GetTopKind(), 0);
}

TEST_P(CurrentEntryTest, DataWithoutAnEntryShowsThroughTheSpareEntry)
{
    RvData* plain = AnnouncePlain("X");
    doc->m_pCurrentEntry = plain;
    std::unique_ptr<Chrom3D> first = Pda(), second = Pda();

    recorder->seen.clear();
    doc->MakeEntryCurrent(first.get());
    EXPECT_EQ(doc->m_pCurrentEntry, &doc->m_spareEntry);
    EXPECT_EQ(doc->m_spareEntry.m_pChrom, first.get());
    EXPECT_EQ(recorder->seen.front().address, plain);

    recorder->seen.clear();
    doc->MakeEntryCurrent(second.get());
    EXPECT_EQ(doc->m_spareEntry.m_pChrom, second.get());
    ASSERT_EQ(recorder->HintsAmong({19}).size(), 2u);
    EXPECT_EQ(recorder->seen.front().address, nullptr); // the spare entry was refilled in place

    doc->m_pCurrentEntry = nullptr;
    doc->m_spareEntry.m_pChrom = nullptr;
}

KW_MODEL_BACKENDS(CurrentEntryTest);

} // namespace
} // namespace reviewtest
