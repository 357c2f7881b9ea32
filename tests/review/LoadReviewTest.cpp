// Loading stored chromatograms and results into review: what is fetched and dropped (results of a kind the
// project does not offer among them), the questions before a load and what each answer does, cancelling
// between two objects, the integration parameters a loaded result carries, and the method set and
// processing method the first load prepares by the method-set option and the processing preference.
#include "ReviewTestSupport.h"

#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlCursor.h>
#include <deque>
#include <dialogs/MethodNameDlg.h>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/Chrom3D.h>
#include <model/data/InjectionDB.h>
#include <model/data/MethSet.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ProcMethLC.h>
#include <model/data/ProcMethParams.h>
#include <model/data/ResultGPC.h>
#include <model/data/ResultSet.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/methoddlg_ids.h>
#include <resources/procmeth_ids.h>
#include <resources/reviewdoc_ids.h>
#include <review/ReviewHints.h>

namespace reviewtest {
namespace {

// Presses Cancel in the progress window when the n-th result is announced.
class CancelAfter : public CView
{
public:
    // The count is of announced results, starting at 1: CancelAfter(1) presses Cancel at the first
    // one.
    explicit CancelAfter(int count) : m_left(count) {}
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, uint32_t lHint, CObject* pHint) override
    {
        // The countdown runs only for the hint that announces a result, because the first half of
        // the condition returns early for others. After reaching 0 it goes negative, so Cancel is
        // pressed once.
        if (reviewhint::kResultFetched.Read(lHint, pHint) == nullptr || --m_left != 0)
            return;
        // The progress window exists only during a load, so it is looked up at the moment of the
        // hint. The message has the form of a click on its Cancel button.
        CWnd* progress = static_cast<ReviewDoc*>(GetDocument())->m_pProgressDlg;
        ASSERT_NE(progress, nullptr);
        progress->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }

private:
    int m_left;
};

class LoadReviewTest : public ReviewTest
{
protected:
    // Installs a hook that answers message boxes at once, so a load that asks something runs
    // through without a user.
    void SetUp() override
    {
        ReviewTest::SetUp();
        // The cast takes the modal window to be a message box. A test that opens another kind of
        // dialog has to install its own hook first, as the method name test at the end does.
        AfxSetModalHook([this](CWnd& modal) {
            auto& box = static_cast<CMessageBoxWnd&>(modal);
            asked.push_back(box.GetCaption() + "|" + box.GetText());
            // With no answer queued a box gets OK, which suits plain notices. Queued answers are
            // used up in order, one per box, so a question needs its answer queued before the
            // load.
            int answer = IDOK;
            if (!answers.empty()) {
                answer = answers.front();
                answers.pop_front();
            }
            box.Answer(answer);
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is removed before the fixture goes away.
        AfxSetModalHook({});
        ReviewTest::TearDown();
    }

    // The chemist logged on to the project, the context current.
    void LogOnChemist(ProjectContext& context)
    {
        // ASSERT_EQ returns only from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well. A successful log-on is made current for the code under test.
        const Password password(testdb::kChemistPassword);
        ASSERT_EQ(context.LogOn("testnode", "DEMO", "chem", &password), 0);
        ProjectContext::SetCurrent(&context);
    }
    quint32 Stored2D(const CString& channel)
    {
        // Only the id outlives this call; the object itself is freed, so the load has to fetch the
        // chromatogram from the database.
        std::unique_ptr<Chrom2D> chrom(StoreChrom(channel));
        return chrom->id;
    }
    // A row made for an injection that never ran: no data, not being acquired.
    quint32 NeverAcquired()
    {
        InjectionDB injection;
        injection.sampleSetId = m_setId;
        // The injection is stored first because the chromatogram below refers to it by id.
        EXPECT_EQ(injection.Store(), 0);
        Chrom2D chrom;
        chrom.injId = injection.id;
        chrom.sampleSetId = m_setId;
        chrom.channel = "Never";
        chrom.sampleInterval = 0.01;
        EXPECT_EQ(chrom.Store(), 0);
        return chrom.id;
    }
    quint32 StoredPda()
    {
        InjectionDB injection;
        injection.sampleSetId = m_setId;
        EXPECT_EQ(injection.Store(), 0);
        Chrom3D chrom;
        chrom.injId = injection.id;
        chrom.sampleSetId = m_setId;
        chrom.channel = "PDA";
        chrom.sampleInterval = 0.01;
        chrom.wavelengthStart = 200.0;
        chrom.wavelengthStep = 2.0;
        chrom.wavelengthCount = 4;
        // 40 values are 10 points in time at 4 wavelengths each.
        chrom.values.assign(40, 1.0);
        EXPECT_EQ(chrom.Store(), 0);
        return chrom.id;
    }
    // Counts how often the recording view saw one hint. In these tests hint 14 comes once for each
    // chromatogram fetched, so a count of 0 shows that a load stopped before fetching.
    int Count(uint32_t hint) const
    {
        const auto hints = recorder->Hints();
        return static_cast<int>(std::count(hints.begin(), hints.end(), hint));
    }
    // Builds the same "caption|text" form the hook records, so a question can be compared in one
    // piece.
    static CString Asking(kw::res::StringId caption, kw::res::StringId text)
    {
        return Resources::string(caption) + "|" + Resources::string(text);
    }
    // Gives the null id when there is no current entry or it has no chromatogram, so a check fails
    // cleanly instead of following a null pointer.
    quint32 CurrentChromId() const
    {
        return doc->m_pCurrentEntry != nullptr && doc->m_pCurrentEntry->m_pChromDB != nullptr
                   ? doc->m_pCurrentEntry->m_pChromDB->id
                   : GetNULL_IDENT();
    }

    // Answers for the coming boxes, first one first.
    std::deque<int> answers;
    // Every box shown since the last clear, as "caption|text", in order of appearance.
    std::vector<CString> asked;
};

TEST_P(LoadReviewTest, ChromatogramsLoadAcquiredOnesAndTellOnceWhatIsLeftOut)
{
    const quint32 a = Stored2D("A"), b = Stored2D("B"), c = Stored2D("C");
    const quint32 never = NeverAcquired(), pda = StoredPda();
    // The two that cannot be loaded stand between the others, so this also shows that skipping one
    // does not end the load and that the order of the rest is kept.
    Ids ids{a, never, b, pda, c};
    doc->LoadReviewData(3, ids);

    EXPECT_EQ(Count(14), 3);
    EXPECT_EQ(doc->m_loadedIds, (Ids{a, b, c}));
    EXPECT_EQ(doc->m_eLoadedClass, 3);
    ASSERT_EQ(asked.size(), 1u); // the project has no PDA option
    EXPECT_TRUE(asked[0].str().ends_with(Resources::string(IDS_LOAD_NOT_ALLOWED).str()));
    EXPECT_EQ(doc->m_entries.GetSize(), 3);
    EXPECT_EQ(CurrentChromId(), a);
    EXPECT_EQ(doc->m_rows3D.GetSize(), 0);
    ASSERT_NE(doc->m_pProcMeth, nullptr);
    EXPECT_TRUE(ReviewDoc::IsUntitledMethodName(doc->m_pProcMeth->GetName()));
    EXPECT_TRUE(doc->m_pProcMeth->IsKindOf(RUNTIME_CLASS(ProcMethLC)));
    EXPECT_TRUE(doc->m_pMethSet != nullptr && doc->m_bMethSetPrepared);
}

TEST_P(LoadReviewTest, SameChromatogramsAgainAskFirst)
{
    const quint32 a = Stored2D("A"), b = Stored2D("B");
    Ids ids{a, b};
    doc->LoadReviewData(3, ids);
    // Making the second entry current lets the check after the refusal show that the selection was
    // not touched; a reload would not be sure to keep it.
    doc->m_pCurrentEntry = doc->m_entries[1];
    recorder->seen.clear();

    answers = {IDNO};
    // The same ids in the other order still count as the same chromatograms, so the question comes
    // up.
    Ids again{b, a};
    doc->LoadReviewData(3, again);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], Asking(IDS_LOAD_SAME_TITLE, IDS_LOAD_SAME));
    EXPECT_EQ(Count(14), 0); // nothing fetched
    EXPECT_EQ(CurrentChromId(), b);
    EXPECT_EQ(doc->m_entries.GetSize(), 2);

    answers = {IDYES};
    doc->LoadReviewData(3, again);
    EXPECT_EQ(Count(14), 2); // cleared and fetched again
    EXPECT_EQ(doc->m_entries.GetSize(), 2);
    EXPECT_EQ(doc->m_loadedIds, (Ids{b, a}));
}

TEST_P(LoadReviewTest, JoinOrReplaceByTheAnswer)
{
    const quint32 a = Stored2D("A"), b = Stored2D("B");
    const CString question = Asking(IDS_LOAD_JOIN_TITLE, IDS_LOAD_JOIN);
    struct Case
    {
        int answer;
        Ids loaded;
        int entries;
    };
    // Starting from a loaded, b is offered. Cancel keeps {a}, No joins them to {a, b} and Yes
    // replaces the review with {b}.
    for (const Case& c : {Case{IDCANCEL, {a}, 1}, Case{IDNO, {a, b}, 2}, Case{IDYES, {b}, 1}}) {
        SCOPED_TRACE(c.answer);
        // Emptying the review first makes the load of a the first one again, so the answer queued
        // below goes to the question about b.
        doc->ClearReview(false);
        Ids first{a}, second{b};
        doc->LoadReviewData(3, first);
        asked.clear();
        answers = {c.answer};
        doc->LoadReviewData(3, second);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], question);
        EXPECT_EQ(doc->m_loadedIds, c.loaded);
        EXPECT_EQ(doc->m_entries.GetSize(), c.entries);
    }
}

TEST_P(LoadReviewTest, AnotherKindAsksBeforeAnythingElse)
{
    const quint32 a = Stored2D("A");
    Ids chroms{a};
    doc->LoadReviewData(3, chroms);
    std::unique_ptr<Result> family = StoreFamily();
    // Only the main result's id is listed; the load brings in the rest of its family by itself.
    Ids results{family->id};

    answers = {IDNO};
    doc->LoadReviewData(4, results);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].str().ends_with(
        Resources::format(IDS_LOAD_KIND_CHANGE, Resources::string(IDS_LOADED_DATA)).str()));
    // After No the loaded ids, the kind and the entry are all as they were before the question.
    EXPECT_EQ(doc->m_loadedIds, chroms);
    EXPECT_EQ(doc->m_eLoadedClass, 3);
    EXPECT_EQ(doc->m_entries.GetSize(), 1);

    answers = {IDYES};
    doc->LoadReviewData(4, results);
    EXPECT_EQ(doc->m_eLoadedClass, 4);
    EXPECT_EQ(doc->m_loadedIds, results);
    EXPECT_EQ(doc->m_entries.GetSize(), 4); // the main result, two sub-results, the light-scattering one
    // The stored results name no processing method, so the method chosen for the current entry cannot
    // have made its result: that entry counts as unprocessed.
    for (int i = 0; i < doc->m_entries.GetSize(); ++i) {
        const RvData* entry = doc->m_entries[i];
        EXPECT_EQ(entry->m_nProcessed, entry == doc->m_pCurrentEntry ? 0 : 1);
        EXPECT_EQ(entry->m_bStoredResult, 1);
    }
    ASSERT_NE(doc->m_pCurrentEntry, nullptr);
    EXPECT_EQ(doc->m_pCurrentEntry->m_pResult->id, family->id);
}

TEST_P(LoadReviewTest, CancelledResultsAreFetchedByTheNextLoad)
{
    Ids results;
    for (int i = 0; i < 3; ++i)
        results.Add(StoreFamily()->id);
    // The first of three families is announced and then the load is cancelled, so two are left for
    // the next load.
    CancelAfter cancel(1);
    doc->AddView(&cancel);
    doc->LoadReviewData(4, results);
    doc->RemoveView(&cancel);
    // A family announced before the cancel stays complete: one id is recorded as loaded, with its
    // 4 entries.
    EXPECT_EQ(doc->m_loadedIds, Ids{results[0]});
    EXPECT_EQ(doc->m_entries.GetSize(), 4);
    EXPECT_EQ(doc->m_pCurrentEntry, doc->m_entries[0]);

    answers = {IDNO}; // join
    doc->LoadReviewData(4, results);
    EXPECT_EQ(doc->m_loadedIds, results);
    // 3 families of 4 members make 12. The family already present is not added a second time;
    // otherwise there would be 16.
    EXPECT_EQ(doc->m_entries.GetSize(), 12);
}

// A main window that counts the review's requests to arrange itself.
class ArrangeWatch : public CFrameWnd
{
public:
    int arranged = 0;

protected:
    // The command id is in the low word of wParam. The request is counted and then passed on, so
    // the frame still handles it as usual.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == ID_REVIEW_ARRANGE)
            ++arranged;
        return CFrameWnd::OnCommand(wParam, lParam);
    }
};

TEST_P(LoadReviewTest, ALoadAsksTheMainWindowToArrangeTheReviewAndLeavesItEnabledAfterCancel)
{
    CWinApp app("Review");
    auto* main = new ArrangeWatch;
    ASSERT_TRUE(main->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    // The guard tells at the end whether the window is still alive, so it is destroyed only if
    // nothing else has done so.
    CWnd::Guard guard(main);
    app.m_pMainWnd = main;

    Ids nothing;
    doc->LoadReviewData(0, nothing);
    // The request to arrange is posted, not sent, so the posted messages must be delivered before
    // the counter says anything.
    FrameworkClock::instance().deliverPosted();
    EXPECT_EQ(main->arranged, 0) << "preparing the methods alone arranges nothing";

    Ids results;
    for (int i = 0; i < 3; ++i)
        results.Add(StoreFamily()->id);
    CancelAfter cancel(1);
    doc->AddView(&cancel);
    doc->LoadReviewData(4, results);
    doc->RemoveView(&cancel);
    FrameworkClock::instance().deliverPosted();
    // Even a load cancelled after its first result asks for the arrangement, and asks only once.
    EXPECT_EQ(main->arranged, 1);
    EXPECT_TRUE(main->IsWindowEnabled()) << "the progress window gives the main window back";

    // The application must stop pointing at the window before the window is destroyed.
    app.m_pMainWnd = nullptr;
    if (CWnd* live = guard.get())
        live->DestroyWindow();
}

TEST_P(LoadReviewTest, PdaDataTheMethodSetProcessesComesBackWithTheResultsKeptAsideOfIt)
{
    // A project whose options allow PDA data.
    ProjectContext context(m_location);
    ASSERT_NO_FATAL_FAILURE(LogOnChemist(context));
    Ids nothing;
    // A load without ids only prepares the methods. It is needed here because the next line adds a
    // PDA line to the method set, which must exist by then.
    doc->LoadReviewData(0, nothing);
    doc->m_pMethSet->lines.push_back({"PDA", "Spectra"});
    const quint32 pda = StoredPda();
    std::vector<RvData*> family = Announce(StoreFamily());
    for (RvData* entry : family) {
        // Ties the whole family to the PDA data by its chromatogram id, which is what lets the
        // later load find these results again.
        entry->m_pResult->chromId = pda;
        entry->m_nProcessed = 1;
    }
    // Removing the main result this way takes its whole family out of the entries and keeps it
    // aside: all 4 members, not just the one named.
    doc->RemoveEntry(family[0], false, true, false);
    ASSERT_EQ(doc->m_entriesAside.GetSize(), 4);

    Ids ids{pda};
    doc->LoadReviewData(3, ids);
    EXPECT_EQ(doc->m_rows3D.GetSize(), 1);
    // PDA data has no entry of its own in the list; the document shows it through its spare entry,
    // so the addresses are compared here.
    ASSERT_EQ(doc->m_pCurrentEntry, &doc->m_spareEntry);
    EXPECT_EQ(doc->m_spareEntry.m_pChrom->id, pda);
    EXPECT_EQ(doc->m_entries.GetSize(), 4) << "the family kept aside is back";
    EXPECT_EQ(doc->m_entriesAside.GetSize(), 0);
    EXPECT_FALSE(doc->m_bBusy);

    // The document lets go of its contents while the project context still exists, since the
    // context ends with this test. The fixture's own connection is then made current again for the
    // teardown.
    doc->DeleteContents();
    ProjectContext::SetCurrent(nullptr);
    SqlConnection::SetCurrent(m_connection.get());
}

TEST_P(LoadReviewTest, BusyDocumentLoadsNothing)
{
    Ids ids{Stored2D("A")};
    // The flag is set by hand to stand for an operation in progress. The load must return without
    // fetching or recording anything.
    doc->m_bBusy = 1;
    doc->LoadReviewData(3, ids);
    doc->m_bBusy = 0;
    EXPECT_TRUE(doc->m_loadedIds.empty());
    EXPECT_EQ(Count(14), 0);
}

TEST_P(LoadReviewTest, UnknownKindIsRefusedAndTheMethodsAreStillReady)
{
    Ids ids{1};
    // Kind 7 is refused with one message before the id matters, but the methods are prepared all
    // the same, so the document is usable afterwards.
    doc->LoadReviewData(7, ids);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].str().ends_with(Resources::string(IDS_LOAD_KIND_REFUSED).str()));
    EXPECT_TRUE(doc->m_loadedIds.empty());
    EXPECT_NE(doc->m_pProcMeth, nullptr);
    EXPECT_TRUE(doc->m_bMethSetPrepared);
}

TEST_P(LoadReviewTest, TheNamedMethodSetBringsItsMethodMarkedForTheUserAndTellsWhoHoldsIt)
{
    ProjectContext context(m_location);
    ASSERT_NO_FATAL_FAILURE(LogOnChemist(context));
    const auto storeMethod = [](const char* name) {
        std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
        method->SetName(name);
        EXPECT_EQ(method->Store("chem"), 0);
    };
    // An empty method name leaves the set without lines, which is how the "Bare" set comes to name
    // no processing method.
    const auto storeSet = [](const char* name, const char* lineMethod) {
        MethSet set;
        set.SetName(name);
        if (*lineMethod != 0)
            set.lines.push_back({"UV", lineMethod});
        EXPECT_EQ(set.Store("chem"), 0);
    };
    storeMethod("Peaks");
    storeMethod("Held peaks");
    // A processing method stored under the template's name lets an untitled method start from it;
    // the "Bare" case checks for the state kNewFromTemplate.
    storeMethod(Resources::string(IDS_TEMPLATE_METHOD_SET).str().c_str());
    storeSet("Assay", "Peaks");
    storeSet("Bare", "");
    storeSet("Held", "Held peaks");
    // Marks the set and its method for another user, anna, while the test is logged on as chem, so
    // that the load has a holder to report.
    for (const char* held : {"Held", "Held peaks"}) {
        // The comparison goes through CString so that it compares the text and not two pointers.
        // It picks which of the two kinds of method to fetch.
        std::unique_ptr<Method> stored =
            Method::FetchPoly(held, held == CString("Held") ? Method::kMethodSet : Method::kProcessingMethod);
        ASSERT_NE(stored, nullptr);
        ASSERT_EQ(stored->MarkForEdit("anna"), Method::kMarked);
    }

    struct Case
    {
        int mode;
        const char* setName; // the option's name
        bool namedSet;       // the review takes that set
        const char* method;  // empty: an untitled method
        int methodState;     // -1: not looked at
        // The message texts expected, in order and without captions; empty when the load must stay
        // silent.
        std::vector<CString> told;
    };
    // Mode 1 takes the set by its name. A held set is still used, but the holder is told first for
    // the set and then for its method. A missing name falls back to the default set without a
    // message, and mode 0 ignores the name even though such a set is stored.
    const Case cases[] = {
        {1, "Assay", true, "Peaks", Method::kMarkedByMe, {}},
        {1, "Bare", true, "", Method::kNewFromTemplate, {}},
        {1,
         "Held",
         true,
         "Held peaks",
         -1,
         {Resources::format(IDS_METHOD_SET_HELD, "Held", "anna"),
          Resources::format(IDS_PROC_METHOD_HELD, "Held peaks", "anna")}},
        {1, "Missing", false, "", -1, {}},
        {0, "Assay", false, "", -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.setName);
        // The methods are prepared only when the review has none, so it is cleared before the
        // options of the next case are set.
        doc->ClearReview(false);
        doc->m_nMethSetMode = c.mode;
        doc->m_methSetName = c.setName;
        asked.clear();
        Ids nothing;
        doc->LoadReviewData(0, nothing);

        std::vector<CString> told;
        // Keeps what follows the bar: for "Review|Held" Find gives 6 and the text starts at 7.
        for (const CString& text : asked)
            told.push_back(text.Mid(text.Find("|") + 1));
        EXPECT_EQ(told, c.told);
        ASSERT_TRUE(doc->m_pMethSet != nullptr && doc->m_pProcMeth != nullptr && doc->m_pModFlags != nullptr);
        EXPECT_EQ(doc->m_pMethSet->GetName() == CString(c.setName), c.namedSet);
        // A default set counts as fresh and follows the review; a set taken by name does neither.
        EXPECT_EQ(doc->m_bMethSetFresh, c.namedSet ? 0 : 1);
        EXPECT_EQ(doc->m_bMethSetFollow, c.namedSet ? 0 : 1);
        if (*c.method != 0) {
            EXPECT_EQ(doc->m_pProcMeth->GetName(), CString(c.method));
        } else {
            EXPECT_TRUE(ReviewDoc::IsUntitledMethodName(doc->m_pProcMeth->GetName()));
            EXPECT_NE(doc->m_pProcMeth->GetName(), Resources::string(AFX_IDS_UNTITLED)) << "numbered";
        }
        // An untitled method has not been stored, so its id is null; a named one comes from the
        // database with an id.
        EXPECT_EQ(ModelDb::IsNull(doc->m_pProcMeth->GetId()), *c.method == 0);
        if (c.methodState >= 0)
            EXPECT_EQ(doc->m_pProcMeth->GetEditState(), c.methodState);
        // The flags must belong to the method now in use and start out cleared, with the stored
        // mark set only for a method that came from the database.
        EXPECT_EQ(doc->m_pModFlags->m_pProcMeth, doc->m_pProcMeth);
        EXPECT_EQ(doc->m_pModFlags->m_nKind, PMModFlags::kClearedDefault);
        EXPECT_EQ(doc->m_pModFlags->m_bStored, *c.method != 0 ? 1 : 0);
    }

    doc->DeleteContents();
    ProjectContext::SetCurrent(nullptr);
    SqlConnection::SetCurrent(m_connection.get());
}

TEST_P(LoadReviewTest, AResultOfAKindTheProjectDoesNotOfferIsListedButNotLoaded)
{
    ProjectContext context(m_location);
    ASSERT_NO_FATAL_FAILURE(LogOnChemist(context));
    ResultSet set;
    set.name = "Polymers";
    set.sampleSetId = m_setId;
    ASSERT_EQ(set.Store(), 0);
    // Stores a result of the given class on a chromatogram of its own and puts it in the result
    // set. The id is read after Store, which assigns it.
    const auto storedIn = [&](std::unique_ptr<Result> result, const char* channel) {
        std::unique_ptr<Chrom2D> chrom(StoreChrom(channel));
        result->chromId = chrom->id;
        result->injId = chrom->injId;
        result->sampleSetId = m_setId;
        result->resultSetId = set.id;
        result->channel = channel;
        EXPECT_EQ(result->Store(), 0);
        return result->id;
    };
    const quint32 plain = storedIn(std::make_unique<Result>(), "UV");
    const quint32 gpc = storedIn(std::make_unique<ResultGPC>(), "RI");
    Ids listed;
    ASSERT_EQ(Result::GetResultSetOfResults(set.id, listed), 0);
    // The set itself lists both kinds, so a result missing later was left out by the load and not
    // by the listing.
    ASSERT_EQ(listed, (Ids{plain, gpc})) << "the set lists both";

    struct Case
    {
        bool gpcOption;
        Ids loaded;
        std::vector<CString> told;
    };
    // Without the option only the plain result is loaded and one message tells about the other.
    // With it both are loaded and nothing is said.
    const Case cases[] = {
        {false, {plain}, {Resources::string(IDS_LOAD_NOT_ALLOWED)}},
        {true, {plain, gpc}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gpcOption);
        ASSERT_EQ(ProjectBase::SetOption(*context.Shared(), "DEMO", 3, c.gpcOption), 0);
        ASSERT_EQ(context.Shared()->Commit(), 0);
        // The option was changed in the database, so the log-on is repeated after the commit for
        // the context to work with the new value.
        ASSERT_NO_FATAL_FAILURE(LogOnChemist(context));
        doc->ClearReview(false);
        asked.clear();
        // Each case loads from its own copy, so the list for the second case cannot be altered by
        // the first load.
        Ids ids = listed;
        doc->LoadReviewData(4, ids);
        std::vector<CString> told;
        for (const CString& text : asked)
            told.push_back(text.Mid(text.Find("|") + 1));
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(doc->m_loadedIds, c.loaded);
        // These results have no sub-results, so entries and ids are equal in number: 1 in the
        // first case, 2 in the second.
        EXPECT_EQ(doc->m_entries.GetSize(), int(c.loaded.size()));
    }

    doc->DeleteContents();
    ProjectContext::SetCurrent(nullptr);
    SqlConnection::SetCurrent(m_connection.get());
}

TEST_P(LoadReviewTest, ALoadedResultCarriesTheIntegrationParametersOfItsMethod)
{
    std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
    method->SetName("Assay");
    ProcMethParams params;
    // Values picked to be told apart in the checks at the end, where 0.3 and 7.0 must come back
    // exactly after being encoded, stored and loaded.
    params.intParam.peakWidth = 0.3;
    params.intParam.threshold = 7.0;
    params.Encode(*method);
    ASSERT_EQ(method->Store("admin"), 0);
    std::unique_ptr<Result> family = StoreFamily();
    Ids ids{family->id};
    // The family was stored without a method; the main result names the stored one.
    {
        SqlCursor name;
        // The row is changed directly in the database, so only a load that reads the stored method
        // id can find the parameters. Just the main result is updated, yet the whole family is
        // expected to carry them.
        ASSERT_EQ(name.Execute(QStringLiteral("UPDATE RESULT SET PROCMETH_ID = :m WHERE ID = :id"),
                               {{"m", ModelDb::Id(method->GetId())}, {"id", ModelDb::Id(family->id)}}),
                  0);
    }
    doc->LoadReviewData(4, ids);
    ASSERT_GE(doc->m_entries.GetSize(), 2);
    for (int i = 0; i < doc->m_entries.GetSize(); ++i) {
        SCOPED_TRACE(i);
        const Result* loaded = doc->m_entries[i]->m_pResult;
        ASSERT_NE(loaded, nullptr);
        EXPECT_TRUE(loaded->intParams.has_value()) << "the main result and its family members alike";
        EXPECT_FALSE(loaded->tarnwickParams.has_value());
    }
    const Result& main = *doc->m_entries[0]->m_pResult;
    ASSERT_TRUE(main.intParams.has_value());
    EXPECT_EQ(main.intParams->peakWidth, 0.3);
    EXPECT_EQ(main.intParams->threshold, 7.0);
}

TEST_P(LoadReviewTest, ADefaultMethodIsOfTheKindTheProcessingPreferenceNames)
{
    for (int preference : {0, 1}) {
        SCOPED_TRACE(preference);
        // The preference is a static function shared by every document, so it is set for each pass
        // and reset after the loop to keep it out of other tests.
        ReviewDoc::processingPreference = [preference] { return preference; };
        // The method from the previous pass must go, or the load would keep it and not make one of
        // the other kind.
        doc->ClearReview(false);
        Ids nothing;
        doc->LoadReviewData(0, nothing);
        ASSERT_NE(doc->m_pProcMeth, nullptr);
        EXPECT_TRUE(ReviewDoc::IsUntitledMethodName(doc->m_pProcMeth->GetName()));
        EXPECT_EQ(doc->m_pProcMeth->IsKindOf(RUNTIME_CLASS(ProcMethGPC)), preference == 1);
    }
    ReviewDoc::processingPreference = nullptr;
}

TEST_P(LoadReviewTest, OpeningAMethodForTheLoaderOffersTheFirstStoredOneNotTheCurrent)
{
    for (const char* name : {"Alpha", "Zeta"}) {
        std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
        method->SetName(name);
        ASSERT_EQ(method->Store("admin"), 0);
    }
    // Opening by name shows no dialog and makes Zeta current, although Alpha comes first among the
    // stored methods. That lets the two offers below differ.
    doc->OpenProcMethod(false, "Zeta");
    ASSERT_EQ(doc->m_pProcMeth->GetName(), CString("Zeta"));
    std::vector<CString> offered;
    // Replaces the fixture's hook, which expects message boxes. This one notes the name the dialog
    // starts with and cancels, so the current method is still Zeta for the second call.
    AfxSetModalHook([&offered](CWnd& modal) {
        auto* names = dynamic_cast<MethodNameDlg*>(&modal);
        ASSERT_NE(names, nullptr);
        CString name;
        names->GetDlgItemText(IDC_METHOD_NAME, name);
        offered.push_back(name);
        names->EndDialog(IDCANCEL);
    });
    // With false the call acts as the user's command and offers Zeta, the current method; with
    // true it acts for the loader and offers Alpha, the first stored one.
    doc->OpenProcMethod(false);
    doc->OpenProcMethod(true);
    EXPECT_EQ(offered, (std::vector<CString>{"Zeta", "Alpha"})) << "the command offers the current method";
}

KW_MODEL_BACKENDS(LoadReviewTest);

} // namespace
} // namespace reviewtest
