// Making a chromatogram's entry current: its own entry or the spare entry, the hints that announce it, and
// Undo kept within one result family only.
#include "ReviewTestSupport.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/Chrom3D.h>
#include <model/data/InjectionDB.h>

namespace reviewtest {
namespace {

// Drives MakeEntryCurrent with chromatograms that have an entry of their own and with 3D data that
// have none, then checks which entry the document points at. The tests set m_pCurrentEntry
// directly as the starting state and read the result back from the document, the recorder's hints
// or the text of message boxes. Chromatograms from Pda() belong to the test, so a test that leaves
// the document pointing at one must clear those pointers before it ends.
class CurrentEntryTest : public ReviewTest
{
protected:
    // Four values over two wavelengths give two spectra. The id is left unset, so a test that
    // matches results by chromId assigns it first.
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
    // The pushed state has kind 1. GetTopKind should still return 1 after the move within the
    // family and 0 after the move to the other result.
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

    // The document outlives this test body while first and second are destroyed at its end, so
    // neither the current entry nor the spare entry may keep pointing at them.
    doc->m_pCurrentEntry = nullptr;
    doc->m_spareEntry.m_pChrom = nullptr;
}

TEST_P(CurrentEntryTest, ProcessedResultsKeptAsideComeBackWithTheirChromatogram)
{
    std::vector<RvData*> family = Announce(StoreFamily());
    RvData* unprocessed = AnnouncePlain("X");
    ASSERT_EQ(family.size(), 4u);
    std::unique_ptr<Chrom3D> pda = Pda();
    pda->id = family[0]->m_pResult->chromId;
    // Results made on channels of the 3D data belong to it.
    for (RvData* entry : family) {
        entry->m_pResult->chromId = pda->id;
        entry->m_nProcessed = 1;
        entry->m_nIntegrated = 2;
    }
    unprocessed->m_pResult->chromId = pda->id;
    // The result pointers are noted before the entries move aside, so identity and order can be
    // compared once they are back.
    std::vector<Result*> results;
    for (RvData* entry : family)
        results.push_back(entry->m_pResult);
    // Removing the main entry takes its three members along: 4 from this call and 1 from the next
    // make the 5 kept aside.
    doc->RemoveEntry(family[0], false, true, false);
    doc->RemoveEntry(unprocessed, false, true, false);
    ASSERT_EQ(doc->m_entriesAside.GetSize(), 5);
    ASSERT_EQ(doc->m_entries.GetSize(), 0);
    // Index 4 is the plain entry because it was removed last. It has the same chromId as the
    // family, so only its processing state sets it apart.
    doc->m_entriesAside[4]->m_nProcessed = 0; // kept before it was processed

    doc->m_eLoadedClass = ReviewDoc::kLoadedChroms;
    recorder->seen.clear();
    doc->MakeEntryCurrent(pda.get());
    EXPECT_EQ(doc->m_pCurrentEntry, &doc->m_spareEntry);
    EXPECT_EQ(doc->m_entriesAside.GetSize(), 0) << "processed results come back, the unprocessed one goes";
    ASSERT_EQ(doc->m_entries.GetSize(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(doc->m_entries[i]->m_pResult, results[size_t(i)]) << "the family in its order";
        EXPECT_EQ(doc->m_entries[i]->m_nIntegrated, 2) << "with its processing state";
    }
    EXPECT_FALSE(doc->m_entries[0]->m_bResultBorrowed);
    EXPECT_TRUE(doc->m_entries[1]->m_bResultBorrowed) << "members belong to their main result";
    // One hint 15 and three hints 36 match the four returned entries, and all of them fall between
    // the two hints 19.
    EXPECT_EQ(recorder->HintsAmong({15, 36, 19}), (std::vector<uint32_t>{19, 15, 36, 36, 36, 19}));

    doc->m_pCurrentEntry = nullptr;
    doc->m_spareEntry.m_pChrom = nullptr;
}

TEST_P(CurrentEntryTest, AMissingAcquisitionMethodSetIsToldOnceTheChromatogramShows)
{
    RvData* plain = AnnouncePlain("X");
    RvData* other = AnnouncePlain("Y");
    doc->m_pCurrentEntry = plain;
    doc->m_eLoadedClass = ReviewDoc::kLoadedChroms;
    doc->m_pendingAcqMethSetName = "Gradient A";
    std::vector<CString> told;
    // The hook holds told by reference and answers each box at once, so no box waits for a user.
    AfxSetModalHook([&](CWnd& modal) {
        told.push_back(static_cast<CMessageBoxWnd&>(modal).GetText());
        static_cast<CMessageBoxWnd&>(modal).Answer(IDOK);
    });
    doc->MakeEntryCurrent(other->m_pChrom);
    // Switching back makes a second change of entry, which must not show the message again.
    doc->MakeEntryCurrent(plain->m_pChrom);
    // The hook is cleared ahead of the assertion because a failing ASSERT returns at once and
    // would leave it referring to the destroyed told.
    AfxSetModalHook({});
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].Find("Gradient A"), -1);
    EXPECT_TRUE(doc->m_pendingAcqMethSetName.IsEmpty());
}

KW_MODEL_BACKENDS(CurrentEntryTest);

} // namespace
} // namespace reviewtest
