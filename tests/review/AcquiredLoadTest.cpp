// Loading what kestrawn-acqd acquired on its manual clock: chromatograms of finished runs, a sample set
// still running, and a stored family of results on acquired channels.
#include "AcquiredReviewTest.h"

#include <framework/core/Exceptions.h>
#include <model/data/ChromDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/ProcMethLC.h>
#include <model/data/SampleSetDB.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <resources/Resources.h>
#include <resources/review_ids.h>
#include <resources/reviewdoc_ids.h>
#include <review/CollectRelatedResults.h>
#include <tests/acquisition/AcquiredSampleSet.h>

namespace reviewtest {
namespace {

// Drives an acquisition server whose clock the tests push by hand, loads the outcome into the
// review document, and checks the entries, navigator nodes, messages and locks that follow.
// Because the clock moves on request, a test can stop a run halfway, load it, and let it go on
// later. RunUntilInjection watches the stored set and RunToTheEnd the system's status to decide
// when to stop pushing. The recorder and messages of the base fixture gather what the document
// sends out during a load, so each test compares these with the document's own state.
class AcquiredLoadTest : public AcquiredReviewTest
{
protected:
    static Ids InjectionsOf(quint32 setId)
    {
        Ids injections;
        EXPECT_EQ(SampleSetDB::GetInjIds(setId, injections), 0);
        return injections;
    }
    // Moves the server's clock on until the set holds `count` injections; the set's id.
    quint32 RunUntilInjection(const char* name, std::size_t count)
    {
        // The set is looked up before the clock moves, so one that already holds enough injections
        // costs no time. At most 40 steps of 15 seconds are taken, ten minutes on the server's
        // clock.
        SampleSetDB set;
        for (int step = 0; step < 40; ++step) {
            // A failed Fetch counts as "not yet" and not as an error; it also keeps InjectionsOf
            // from being asked about an id that was not read.
            if (set.Fetch(CString(name)) == 0 && InjectionsOf(set.id).size() >= count)
                return set.id;
            EXPECT_EQ(node->AdvanceClock(15000), ACQ_OK);
        }
        // ADD_FAILURE does not leave the calling test, so the caller has to check the returned id
        // for null before using it.
        ADD_FAILURE() << name << " never reached injection " << count;
        return GetNULL_IDENT();
    }
    // Moves the clock on until the system is idle again.
    void RunToTheEnd(ChromSys& client)
    {
        // Gives up after 20 minutes of server time. The fatal assertions in here end only this
        // helper; a caller must wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
        for (int minute = 0; minute < 20; ++minute) {
            SystemStatus* status = nullptr;
            ASSERT_EQ(client.GetStatus(&status), ACQ_OK);
            // GetStatus hands out a bare pointer; owning it here frees it on the early return and
            // on a failed assertion too. A null status is taken as "not idle yet".
            const std::unique_ptr<SystemStatus> owned(status);
            if (owned && owned->runState == SystemStatus::kIdle)
                return;
            ASSERT_EQ(node->AdvanceClock(60000), ACQ_OK);
        }
        FAIL() << "the run did not end";
    }
    int Count(uint32_t hint) const
    {
        // Kept in one local so that begin and end belong to the same sequence.
        const auto hints = recorder->Hints();
        return static_cast<int>(std::count(hints.begin(), hints.end(), hint));
    }
};

TEST_P(AcquiredLoadTest, AcquiredChannelsLoadAndTheUnacquiredAndPdaOnesAreToldOnce)
{
    const Ids uv = ChromsOf(Acquire("LC1", "Two UV", {acquired::InjectLine("Mix", 2.5f)}));
    const quint32 pdaSet = Acquire("LC2", "With PDA", {acquired::InjectLine("Mix", 2.5f)});
    ASSERT_EQ(uv.size(), 2u);
    quint32 lc2Uv = GetNULL_IDENT(), pda = GetNULL_IDENT();
    // Sorts LC2's channels by kind through the conditional's lvalue: a PDA row lands in pda,
    // another kind in lc2Uv. The asserts below catch a kind that did not turn up.
    for (quint32 id : ChromsOf(pdaSet))
        (ChromDB::TypeFromId(id) == ChromDB::kPDA ? pda : lc2Uv) = id;
    ASSERT_NE(pda, GetNULL_IDENT());
    ASSERT_NE(lc2Uv, GetNULL_IDENT());
    // A channel row of an injection that never ran.
    InjectionDB never;
    never.sampleSetId = pdaSet;
    ASSERT_EQ(never.Store(), 0);
    Chrom2D unacquired;
    unacquired.injId = never.id;
    unacquired.sampleSetId = pdaSet;
    unacquired.channel = kUv1;
    unacquired.sampleInterval = 0.2;
    ASSERT_EQ(unacquired.Store(), 0);
    // Withdrawn after the acquisition, so the PDA row exists in the database, and before the load,
    // which has to leave it out.
    ASSERT_NO_FATAL_FAILURE(AllowPda(false)); // the project keeps PDA data out

    // The two rows to be left out stand between the good ones: five ids go in, three load, and
    // those three must keep their relative order.
    LoadChroms({uv[0], unacquired.id, pda, uv[1], lc2Uv});

    EXPECT_EQ(Count(14), 3);
    EXPECT_EQ(doc->m_loadedIds, (Ids{uv[0], uv[1], lc2Uv}));
    ASSERT_EQ(messages.size(), 1u) << "the data left out are told once";
    // Only the end of the message is compared, so text in front of it may vary.
    EXPECT_TRUE(messages[0].str().ends_with(Resources::string(IDS_LOAD_NOT_ALLOWED).str()));
    ASSERT_EQ(doc->m_entries.GetSize(), 3);
    EXPECT_EQ(doc->m_pCurrentEntry, doc->m_entries[0]);
    EXPECT_EQ(doc->m_pCurrentEntry->m_pChromDB->id, uv[0]);
    EXPECT_TRUE(doc->m_pCurrentEntry->IsDataComplete(false));
    // No processing method was stored or opened here, so the document has to come up with an
    // untitled one for 2D data.
    ASSERT_NE(doc->m_pProcMeth, nullptr);
    EXPECT_TRUE(ReviewDoc::IsUntitledMethodName(doc->m_pProcMeth->GetName()));
    EXPECT_TRUE(doc->m_pProcMeth->IsKindOf(RUNTIME_CLASS(ProcMethLC)));
}

TEST_P(AcquiredLoadTest, ARunningSetListsItsInjectionsAndAfterTheRunTheNextInjectionFindsTheRest)
{
    ChromSys client;
    acquired::StartSampleSet(client, "LC1", "Running",
                             {acquired::InjectLine("Mix", 2.0f), acquired::InjectLine("Only A", 2.0f),
                              acquired::InjectLine("Blank", 2.0f)});
    const quint32 setId = RunUntilInjection("Running", 2);
    ASSERT_NE(setId, GetNULL_IDENT());
    ASSERT_EQ(node->AdvanceClock(15000), ACQ_OK); // into the second injection's data
    LoadSet(setId);

    const Ids listed = InjectionsOf(setId);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(doc->m_nNavigatorCount, 2);
    EXPECT_EQ(navigator->GetNodeCount(), 7) << "the set, its two injections and their two channels each";
    EXPECT_EQ(CurrentInjection(), listed[0]);
    EXPECT_FALSE(Enabled(ID_PREVIOUS_INJECTION));
    ASSERT_TRUE(Enabled(ID_NEXT_INJECTION));
    Run(ID_NEXT_INJECTION);
    ASSERT_EQ(CurrentInjection(), listed[1]);
    ASSERT_EQ(doc->m_entries.GetSize(), 2);
    for (int i = 0; i < doc->m_entries.GetSize(); ++i)
        EXPECT_FALSE(doc->m_entries[i]->IsDataComplete(false)) << "the server still acquires channel " << i;
    EXPECT_FALSE(Enabled(ID_NEXT_INJECTION)) << "the last injection, and nothing acquired since";

    ASSERT_NO_FATAL_FAILURE(RunToTheEnd(client));
    const Ids all = InjectionsOf(setId);
    ASSERT_EQ(all.size(), 3u);
    ASSERT_TRUE(Enabled(ID_NEXT_INJECTION)) << "the set now holds an injection the navigator does not list";
    // Until this command runs, the navigator still lists the two injections it was loaded with;
    // the command has to pick up the third from the database and move to it.
    Run(ID_NEXT_INJECTION);
    EXPECT_EQ(doc->m_nNavigatorCount, 3);
    // One set, three injections and two channels for each: 1 + 3 + 6 = 10.
    EXPECT_EQ(navigator->GetNodeCount(), 10);
    EXPECT_EQ(CurrentInjection(), all[2]);
    EXPECT_FALSE(Enabled(ID_NEXT_INJECTION));
    ASSERT_EQ(doc->m_entries.GetSize(), 2);
    EXPECT_TRUE(doc->m_entries[0]->IsDataComplete(false));
    EXPECT_TRUE(messages.empty());
}

TEST_P(AcquiredLoadTest, AFamilyOnAcquiredChannelsFindsItsMainEntryAndLocksWhole)
{
    const Ids chroms = ChromsOf(
        Acquire("LC1", "Family", {acquired::InjectLine("Mix", 2.5f), acquired::InjectLine("Only A", 2.5f)}));
    ASSERT_EQ(chroms.size(), 4u);
    // Owns the fetched chromatograms while StoreFamilyOn works with references to them.
    std::vector<std::unique_ptr<ChromDB>> acquiredData;
    for (quint32 id : chroms) {
        acquiredData.push_back(ChromDB::FetchPoly(id));
        ASSERT_NE(acquiredData.back(), nullptr);
    }
    const std::vector<RvData*> e =
        Announce(StoreFamilyOn(*acquiredData[0], *acquiredData[1], *acquiredData[2], *acquiredData[3]));
    ASSERT_EQ(e.size(), 4u);

    Results related;
    CollectRelatedResults(e[0]->m_pResult, related);
    // Four entries less the main one, which is not among its own relatives.
    ASSERT_EQ(related.size(), 3u);
    bool relatives = false;
    for (std::size_t i = 0; i < e.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(e[i], nullptr);
        EXPECT_EQ(doc->GetMainEntry(e[i], doc->m_entries), e[0]);
        EXPECT_EQ(e[i]->m_pChromDB->id, chroms[i]);
        // The list lacks the main result, so it runs one behind the entries: e[1] is related[0]
        // and e[3] is related[2].
        if (i > 0)
            EXPECT_EQ(related[i - 1], e[i]->m_pResult) << "sub-results, then the light-scattering result";
        EXPECT_FALSE(doc->IsEntryLocked(e[i], doc->m_entries, &relatives));
    }
    // Only the third member's chromatogram is locked, yet the main entry and the other members
    // must count as locked too.
    ASSERT_EQ(ChromDB::Lock(chroms[2]), 0);
    for (RvData* entry : e)
        EXPECT_TRUE(doc->IsEntryLocked(entry, doc->m_entries, &relatives));

    int index = -1;
    EXPECT_TRUE(doc->m_entries.FindByChromDBId(chroms[3], &index));
    EXPECT_EQ(index, 3);
    // The last argument is the index to start from: chroms[0] sits at 0, so a search from 1 misses
    // it. A negative start throws instead of being taken as 0.
    EXPECT_FALSE(doc->m_entries.FindByChromDBId(chroms[0], &index, 1));
    EXPECT_THROW(doc->m_entries.FindByChromDBId(chroms[0], &index, -1), CInvalidArgException);
}

} // namespace

KW_MODEL_BACKENDS(AcquiredLoadTest);

} // namespace reviewtest
