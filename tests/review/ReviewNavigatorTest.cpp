// The navigator: a sample set loaded for review lists its injections and opens the first, and the injection
// commands load one injection's channels at a time, from the first to the last, keeping aside what was
// changed in an injection until the navigator comes back to it; a set still being acquired
// shows its running injection incomplete, and at the last injection the next-injection command lists what
// was acquired since and moves on to it. A result set lists its injections with their results. Another
// sample set replaces the loaded one only when the user agrees.
#include "ReviewTestSupport.h"

#include <deque>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/ChromStatus.h>
#include <model/data/InjectionDB.h>
#include <model/data/ResultSet.h>
#include <model/data/SampleSetDB.h>
#include <resources/Resources.h>
#include <resources/review_ids.h>
#include <resources/reviewdoc_ids.h>
#include <review/views/TreeDBar.h>

namespace reviewtest {
namespace {

class ReviewNavigatorTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        DockNavigator();
        AfxSetModalHook([this](CWnd& modal) {
            int answer = IDOK;
            if (!answers.empty()) {
                answer = answers.front();
                answers.pop_front();
            }
            auto& box = static_cast<CMessageBoxWnd&>(modal);
            asked.push_back(box.GetCaption() + "|" + box.GetText());
            box.Answer(answer);
        });
    }
    void TearDown() override
    {
        AfxSetModalHook({});
        ReviewTest::TearDown();
    }

    // An injection of the set with one channel; with `running` the channel is being acquired and holds
    // only its first points.
    quint32 Injection(int number, bool running = false)
    {
        InjectionDB injection;
        injection.sampleSetId = m_setId;
        injection.number = number;
        EXPECT_EQ(injection.Store(), 0);
        Chrom2D chrom;
        chrom.injId = injection.id;
        chrom.sampleSetId = m_setId;
        chrom.channel = "UV";
        chrom.sampleInterval = 0.01;
        chrom.status = running ? ChromStatus::kBeingAcquired : ChromStatus::kComplete;
        chrom.values.assign(running ? 20 : 200, double(number));
        EXPECT_EQ(chrom.Store(), 0);
        return injection.id;
    }
    void LoadSet()
    {
        Ids ids{m_setId};
        doc->LoadReviewData(18, ids);
    }

    std::deque<int> answers; // the message boxes' answers, in order; OK once they run out
    std::vector<CString> asked;
};

TEST_P(ReviewNavigatorTest, TheInjectionCommandsLoadOneInjectionAtATimeAndKeepWhatWasChanged)
{
    const quint32 first = Injection(1), second = Injection(2), third = Injection(3);
    LoadSet();
    EXPECT_EQ(navigator->GetNodeCount(), 7) << "the set, its three injections and their channels";
    EXPECT_EQ(doc->m_nNavigatorCount, 3);
    EXPECT_EQ(CurrentInjection(), first) << "the review opens on the first injection";
    EXPECT_EQ(doc->m_entries.GetSize(), 1);
    EXPECT_TRUE(recorder->HintsAmong({19}).size() > 0) << "the views are told to draw it";

    // A person's work on the first injection: its result holds a peak it did not hold when loaded.
    RvData* worked = doc->m_pCurrentEntry;
    ASSERT_NE(worked->m_pResult, nullptr);
    Peak peak;
    peak.name = "Marked";
    peak.retentionTime = 1.0;
    worked->m_pResult->peaks.push_back(peak);
    worked->m_pResult->procMethName = doc->m_pProcMeth->GetName();
    worked->m_pResult->procMethId = doc->m_pProcMeth->GetId();
    worked->m_nProcessed = 1;
    worked->m_nIntegrated = 1;
    const Result* workedResult = worked->m_pResult;

    struct Step
    {
        UINT command;
        quint32 injection;
        bool nextEnabled, previousEnabled;
        int keptAside; // the first injection's changed entry while another injection is shown
    };
    const Step steps[] = {
        {ID_NEXT_INJECTION, second, true, true, 1},
        {ID_NEXT_INJECTION, third, false, true, 1},
        {ID_PREVIOUS_INJECTION, second, true, true, 1},
        {ID_PREVIOUS_INJECTION, first, true, false, 0},
    };
    for (const Step& s : steps) {
        Run(s.command);
        EXPECT_EQ(CurrentInjection(), s.injection) << s.command;
        EXPECT_EQ(doc->m_entries.GetSize(), 1) << "one injection's channel at a time";
        EXPECT_EQ(doc->m_entriesAside.GetSize(), s.keptAside) << "unchanged injections are not kept";
        EXPECT_EQ(Enabled(ID_NEXT_INJECTION), s.nextEnabled) << s.command << " to " << s.injection;
        EXPECT_EQ(Enabled(ID_PREVIOUS_INJECTION), s.previousEnabled) << s.command << " to " << s.injection;
    }
    RvData* back = doc->m_pCurrentEntry;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_pResult, workedResult) << "the kept result comes back, not a fresh one";
    ASSERT_EQ(back->m_pResult->peaks.size(), 1u);
    EXPECT_EQ(back->m_pResult->peaks[0].name, CString("Marked"));
    EXPECT_TRUE(back->HasChanges());
    EXPECT_EQ(back->m_nProcessed, 1);
    const auto* channel = dynamic_cast<const Chrom2D*>(back->m_pChromDB);
    ASSERT_NE(channel, nullptr) << "its channel is read again";
    EXPECT_EQ(channel->values.size(), 200u);
}

TEST_P(ReviewNavigatorTest, ASecondSampleSetIsAskedForAndNoKeepsTheFirst)
{
    const quint32 first = Injection(1);
    const quint32 firstSet = m_setId;
    LoadSet();
    SampleSetDB other;
    other.name = "Other";
    ASSERT_EQ(other.Store(), 0);
    m_setId = other.id;
    const quint32 otherInjection = Injection(1);
    m_setId = firstSet;

    Ids ids{other.id};
    const CString question = Resources::string(IDS_LOAD_SET_TITLE) + "|" + Resources::string(IDS_LOAD_SET);
    struct Case
    {
        int answer;
        quint32 set, injection;
    };
    for (const Case& c : {Case{IDNO, firstSet, first}, Case{IDYES, other.id, otherInjection}}) {
        SCOPED_TRACE(c.answer);
        asked.clear();
        answers = {c.answer};
        doc->LoadReviewData(18, ids);
        EXPECT_EQ(asked, std::vector<CString>{question});
        EXPECT_EQ(doc->m_loadedIds, Ids{c.set});
        EXPECT_EQ(CurrentInjection(), c.injection);
        EXPECT_EQ(navigator->GetNodeCount(), 3);
    }
}

TEST_P(ReviewNavigatorTest, InjectionsLoadedOnTheirOwnAreListedWithoutTheirSet)
{
    Injection(1);
    const quint32 second = Injection(2), third = Injection(3);
    Ids ids{second, third};
    doc->LoadReviewData(20, ids);
    EXPECT_EQ(navigator->GetNodeCount(), 5) << "the list's root, two injections and their channels";
    EXPECT_EQ(CurrentInjection(), second);
    Run(ID_NEXT_INJECTION);
    EXPECT_EQ(CurrentInjection(), third);
    EXPECT_FALSE(Enabled(ID_NEXT_INJECTION));

    // The same injections again, kept: the navigator goes back to the first of them.
    answers = {IDNO};
    doc->LoadReviewData(20, ids);
    EXPECT_EQ(CurrentInjection(), second);
}

TEST_P(ReviewNavigatorTest, ARunningSetShowsItsInjectionIncompleteAndTheNextCommandFindsNewOnes)
{
    const quint32 first = Injection(1);
    const quint32 running = Injection(2, true);
    LoadSet();
    EXPECT_TRUE(doc->m_pCurrentEntry != nullptr && doc->m_pCurrentEntry->IsDataComplete(false));
    Run(ID_NEXT_INJECTION);
    ASSERT_EQ(CurrentInjection(), running);
    EXPECT_FALSE(doc->m_pCurrentEntry->IsDataComplete(false)) << "the server still appends to it";
    EXPECT_FALSE(Enabled(ID_NEXT_INJECTION)) << "the last injection, and nothing new";

    // The run goes on: one more injection is acquired.
    const quint32 later = Injection(3);
    EXPECT_TRUE(Enabled(ID_NEXT_INJECTION)) << "the set holds more injections than the navigator lists";
    Run(ID_NEXT_INJECTION);
    EXPECT_EQ(doc->m_nNavigatorCount, 3);
    EXPECT_EQ(navigator->GetNodeCount(), 7);
    EXPECT_EQ(CurrentInjection(), later);
    EXPECT_NE(first, later);
}

TEST_P(ReviewNavigatorTest, AResultSetListsItsInjectionsWithTheirResults)
{
    ResultSet set;
    set.name = "Processed";
    set.sampleSetId = m_setId;
    ASSERT_EQ(set.Store(), 0);
    std::vector<quint32> results;
    for (quint32 injection : {Injection(1), Injection(2)}) {
        Ids chroms;
        ChromDB::GetInjectionOfChroms(injection, chroms);
        ASSERT_EQ(chroms.size(), 1u);
        Result result;
        result.chromId = chroms.front();
        result.injId = injection;
        result.sampleSetId = m_setId;
        result.resultSetId = set.id;
        result.channel = "UV";
        ASSERT_EQ(result.Store(), 0);
        results.push_back(result.id);
    }
    Injection(3); // acquired, never processed into the set

    Ids ids{set.id};
    doc->LoadReviewData(21, ids);
    EXPECT_EQ(navigator->GetNodeCount(), 5) << "the set, its two processed injections and their results";
    EXPECT_EQ(std::vector<quint32>(doc->m_resultSetIds.begin(), doc->m_resultSetIds.end()), results);
    EXPECT_EQ(std::vector<quint32>(doc->m_loadedResultIds.begin(), doc->m_loadedResultIds.end()), results);
    EXPECT_EQ(doc->m_nNavigatorCount, 2);
    ASSERT_NE(doc->m_pCurrentEntry, nullptr) << "the review opens on the first injection's result";
    ASSERT_NE(doc->m_pCurrentEntry->m_pResult, nullptr);
    EXPECT_EQ(doc->m_pCurrentEntry->m_pResult->id, results[0]);
    EXPECT_TRUE(doc->m_pCurrentEntry->m_bStoredResult);

    Run(ID_NEXT_INJECTION);
    ASSERT_NE(doc->m_pCurrentEntry, nullptr);
    EXPECT_EQ(doc->m_pCurrentEntry->m_pResult->id, results[1]);
    EXPECT_EQ(doc->m_entries.GetSize(), 1) << "one injection's results at a time";
    EXPECT_FALSE(Enabled(ID_NEXT_INJECTION));
    EXPECT_TRUE(Enabled(ID_PREVIOUS_INJECTION));
}

KW_MODEL_BACKENDS(ReviewNavigatorTest);

} // namespace
} // namespace reviewtest
