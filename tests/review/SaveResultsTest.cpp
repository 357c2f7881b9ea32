// Storing results in review, and the question before the review's work is given up, on a three-injection
// sample set kestrawn-acqd acquired on LC1 and integrated with "UV peaks": stored once, the results are
// loaded (kind 4) and changed again. A store writes a new result version (the old one superseded) with
// one audit record carrying the comment and fires the stored result to the client's sink; a locked
// chromatogram refuses the store even when the lock comes after the enabling test; save-all counts what
// stayed unsaved; the prompt asks in its order and answers 0 when the user cancelled or a save failed.
#include "AcquiredReviewTest.h"

#include <base/data/AuditorBase.h>
#include <base/data/SqlCursor.h>
#include <base/data/SysPolicyBase.h>
#include <dialogs/OpenSaveDlg.h>
#include <dialogs/PMModFlags.h>
#include <dialogs/RvSaveResultDlg.h>
#include <framework/ui/automation/SinkAutomation.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CListBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/Calib.h>
#include <model/data/ChromDB.h>
#include <model/data/ResultArchive.h>
#include <model/data/ResultGPC.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/integrate_ids.h>
#include <resources/resultsave_ids.h>
#include <resources/reviewsave_ids.h>
#include <resources/viewfilter_ids.h>
#include <review/NotSaveUntitledMS.h>
#include <review/ReviewHints.h>
#include <tests/acquisition/AcquiredSampleSet.h>

namespace reviewtest {
namespace {

// Audits() filters the AUDITTRAIL rows on this ACTION value, so it counts only the records of
// stored results.
constexpr int kStoredResultAudit = 131;
constexpr int kGpcOption = 3;

// Stands in for a client listening to the document. The fired strings are kept in order, so a test
// can check both how many events came and the exact bytes of each.
class RecordingResultSink : public automation::ResultStoredSinkAutomation
{
public:
    void FireReviewResultStoredEvent(const std::string& result) override { fired.push_back(result); }
    std::vector<std::string> fired;
};

// One row of expectations for RunPrompt(). The cases fill it by position, so a new member belongs
// at the end with a default value, as changedCalibration has; put elsewhere, it would shift the
// meaning of the values in the existing cases.
struct PromptCase
{
    // RunPrompt() integrates entries 0 to changed - 1, so 1 changes only the current entry and 3
    // changes them all.
    int changed;              // entries changed, the current one first
    bool lockCurrent;         // the current entry's chromatogram is locked after the enabling test
    bool policy;              // PromptForSaveOnChanged
    // Each message box takes one answer from the front, whether it asks something or only tells. A
    // case that expects a refusal message between two questions must therefore hold an IDOK for
    // it.
    std::vector<int> answers; // to 21527, 21528, then 21526
    std::vector<int> asked;   // the questions asked
    int answer;               // of the prompt
    // The growth of the whole RESULT table. A superseded row stays in the table, so each new
    // version adds exactly one.
    int stored;               // new result rows
    bool changedCalibration = false;
};

class SaveResultsTest : public AcquiredReviewTest
{
protected:
    // Builds the starting point of each test: three injections are acquired, their UV
    // chromatograms integrated and stored, and the stored results loaded again. What the tests
    // change afterwards is thus a result that already has a row, and its store has to write a
    // successor.
    void SetUp() override
    {
        AcquiredReviewTest::SetUp();
        // A skip or a fatal failure in the base class only returns from the base SetUp(). Without
        // this test the code below would run on a fixture that is only partly built.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Installed before anything that can open a dialog, because the setup's own integration
        // and store may already ask something and nobody is there to reply.
        AfxSetModalHook([this](CWnd& modal) { answer(modal); });
        ASSERT_NO_FATAL_FAILURE(StorePeakMethod());
        std::vector<SampleSetLine> lines(3, acquired::InjectLine("Mix", 2.5f));
        const quint32 setId = Acquire("LC1", "Results", lines);
        Ids uv1;
        // The set's chromatograms are narrowed to the kUv1 channel, which leaves one for each of
        // the three injections. Fetch() gives 0 on success.
        for (quint32 id : ChromsOf(setId)) {
            ChromDB chrom;
            if (chrom.Fetch(id) == 0 && chrom.channel == CString(kUv1))
                uv1.push_back(id);
        }
        ASSERT_EQ(uv1.size(), 3u);
        LoadChroms(uv1);
        doc->OpenProcMethod(false, "UV peaks");
        ASSERT_EQ(doc->m_pProcMeth->GetName(), CString("UV peaks"));
        for (int i = 0; i < 3; ++i)
            ASSERT_NO_FATAL_FAILURE(integrate(doc->m_entries[i]));
        // The streamed text is evaluated only when the assertion fails, and a failure need not
        // have shown a message, hence the test for an empty list before front().
        ASSERT_TRUE(doc->SaveAllResults()) << (messages.empty() ? "" : messages.front().GetString());
        Ids stored;
        // The ids are noted now because the reload below asks for the results by id, and because
        // they prove that the loaded entries are these rows and no others.
        for (int i = 0; i < 3; ++i) {
            ASSERT_FALSE(doc->m_entries[i]->HasChanges());
            stored.push_back(doc->m_entries[i]->m_pResult->id);
            ASSERT_TRUE(Result::FoundInDatabase(stored.back()));
        }

        // The stored results, loaded for review.
        doc->ClearReview(false);
        doc->LoadReviewData(ReviewDoc::kLoadedResults, stored);
        ASSERT_EQ(doc->m_eLoadedClass, ReviewDoc::kLoadedResults);
        ASSERT_EQ(doc->m_entries.GetSize(), 3);
        // entries[i] and ids[i] belong together in all tests: ids[i] is the version that was
        // loaded, against which a test sees whether a store gave the entry a new one.
        for (int i = 0; i < 3; ++i) {
            entries[i] = doc->m_entries[i];
            ids[i] = entries[i]->m_pResult->id;
            ASSERT_EQ(ids[i], stored[i]);
        }
        // Set only after the setup's own store. From here on a store asks for a comment, which the
        // tests count in `comments`.
        context->GetProject()->commentMode = 1;
        context->GetProject()->calibrationComment = true;
        // What the setup showed is forgotten, so the tests count only their own messages and
        // comments.
        messages.clear();
        types.clear();
        comments = 0;
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture, so it has to go before the fixture does.
        AfxSetModalHook({});
        AcquiredReviewTest::TearDown();
    }

    // Leaves the entry current and with unsaved changes. The assertions inside only return from
    // this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    void integrate(RvData* entry)
    {
        MakeCurrent(entry);
        doc->m_pCurrentEntry = entry;
        Run(ID_REVIEW_INTEGRATE);
        ASSERT_TRUE(entry->HasChanges());
        ASSERT_NE(entry->m_nProcessed, 0);
    }

    // Plays the user for every modal window. The kind of window decides the branch: the refusal of
    // untitled methods, the name dialog and the comment dialog are recognised by type, and
    // whatever is left is taken for a message box. A test that opens another kind of dialog needs
    // a branch ahead of that last cast.
    void answer(CWnd& modal)
    {
        if (auto* refusal = dynamic_cast<NotSaveUntitledMS*>(&modal)) {
            CWnd* line = refusal->GetDlgItem(IDC_METHOD_SET_EXPECTED_MASS_UNTITLED);
            // Records whether the line about expected masses is shown; a missing control counts as
            // not shown.
            expectedMassShown.push_back(line != nullptr && line->IsWindowVisible());
            refusal->EndDialog(refusalAnswer);
            return;
        }
        if (auto* naming = dynamic_cast<OpenSaveDlg*>(&modal)) {
            // One list is added for each opening, even when it stays empty or the dialog is
            // cancelled, so offeredNames.size() also tells how often the dialog came up.
            offeredNames.push_back({});
            if (auto* list = static_cast<CListBox*>(naming->GetDlgItem(IDC_OPEN_SAVE_NAMES)))
                for (int i = 0; i < list->GetCount(); ++i) {
                    CString name;
                    list->GetText(i, name);
                    offeredNames.back().push_back(name);
                }
            // An empty name means that the user cancels; the names on offer have been recorded by
            // then.
            if (distributionName.IsEmpty()) {
                naming->EndDialog(IDCANCEL);
                return;
            }
            naming->SetDlgItemText(IDC_OPEN_SAVE_NAME, distributionName);
            naming->SetDlgItemText(IDC_OPEN_SAVE_COMMENT, typed);
            naming->OnOK();
            return;
        }
        if (auto* dialog = dynamic_cast<RvSaveResultDlg*>(&modal)) {
            ++comments;
            // Runs while the comment dialog is open, which is after the command was found enabled
            // and before the store goes on. The tests use this moment to set a lock that the
            // enabling test could not have seen.
            if (onComment)
                onComment();
            dialog->SetDlgItemText(IDC_SAVE_RESULT_COMMENT, typed);
            dialog->OnOK();
            return;
        }
        auto& box = static_cast<CMessageBoxWnd&>(modal);
        messages.push_back(box.GetText());
        types.push_back(box.GetType());
        // With no answers left a box gets OK, so a test that expects only plain messages need not
        // queue anything.
        int reply = IDOK;
        if (!answers.empty()) {
            reply = answers.front();
            answers.pop_front();
        }
        box.Answer(reply);
    }

    // Gives the first column of the first row, or -1 when the statement fails or yields no row, so
    // that an error cannot pass for a count of zero.
    static int Count(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> binds)
    {
        SqlCursor cursor;
        if (cursor.Execute(sql, binds) != 0 || cursor.Fetch() != 0)
            return -1;
        return int(cursor.Int(0));
    }
    static int Results() { return Count(QStringLiteral("SELECT COUNT(*) FROM RESULT"), {}); }
    // Action, key and comment must all match in one record. The comment looked for is the present
    // value of `typed`, so a test must not change it between the store and this check.
    int Audits(quint32 resultId) const
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM AUDITTRAIL WHERE ACTION = :a AND KEY = :k AND "
                                    "COMMENTS = :c"),
                     {{"a", kStoredResultAudit},
                      {"k", QString(AuditorBase::MakeResultRecordKey(resultId).GetString())},
                      {"c", QString(typed.GetString())}});
    }
    // Compares whole texts, so it finds only messages shown exactly as the resource has them, with
    // nothing inserted.
    bool Said(kw::res::StringId id) const
    {
        const CString text = Resources::string(id);
        return std::find(messages.begin(), messages.end(), text) != messages.end();
    }

    // Runs one case: sets the policy, makes the changes, queues the answers, calls the prompt, and
    // then compares its answer, the questions in their order and the number of new rows.
    void RunPrompt(const PromptCase& c)
    {
        ASSERT_EQ(SysPolicyBase::Set(*context->Shared(), "PromptForSaveOnChanged", c.policy ? 1 : 0), 0);
        // Counts down so that entry 0 is integrated last and ends as the current one. With changed
        // = 3 the order is 2, 1, 0.
        for (int i = c.changed - 1; i >= 0; --i)
            ASSERT_NO_FATAL_FAILURE(integrate(entries[i]));
        // The lock comes from within the comment dialog, so the prompt still finds the current
        // results storable and asks about them; only the store itself meets the lock.
        if (c.lockCurrent)
            onComment = [&] { ChromDB::Lock(entries[0]->m_pResult->chromId); };
        // Gives the document a changed calibration for the channel and system of the acquired
        // data. It is cached under the current processing method, and the cache takes ownership
        // while the document keeps a plain pointer to it.
        if (c.changedCalibration) {
            auto calib = std::make_unique<Calib>();
            calib->systemName = "LC1";
            calib->channel = kUv1;
            CalCurve curve;
            curve.name = "A";
            curve.coefficients = {0.0, 2.0};
            calib->curves = {curve};
            doc->m_pCalib = doc->m_calibCache.Add(std::move(calib), doc->m_pProcMeth)->GetCalib();
            doc->m_bCalibModified = 1;
            // Checked here because a calibration that cannot be saved would make the missing
            // question look like a fault of the prompt.
            ASSERT_TRUE(doc->CanSaveCalibration());
        }
        // Queued only now, so that a box shown during the steps above could not use up an answer
        // meant for the prompt.
        answers.assign(c.answers.begin(), c.answers.end());
        const int before = Results();
        EXPECT_EQ(doc->PromptSaveChanges(false), c.answer);
        std::vector<CString> expected;
        for (int id : c.asked)
            expected.push_back(Resources::string(kw::res::StringId(id)));
        // Only the three questions are compared with the expected ones. Other boxes, such as the
        // refusal of a locked entry, took their answers too but are left out here. The index is
        // needed because types runs parallel to messages.
        std::vector<CString> questions;
        for (std::size_t i = 0; i < messages.size(); ++i) {
            const CString& text = messages[i];
            if (text == Resources::string(IDS_PROMPT_SAVE_CALIBRATION) ||
                text == Resources::string(IDS_PROMPT_SAVE_CURRENT_RESULTS) ||
                text == Resources::string(IDS_PROMPT_SAVE_OTHER_RESULTS)) {
                questions.push_back(text);
                // Return keeps the work: Yes is the default.
                EXPECT_EQ(types[i] & MB_DEFMASK, MB_DEFBUTTON1) << text.GetString();
            }
        }
        EXPECT_EQ(questions, expected);
        EXPECT_EQ(Results() - before, c.stored);
    }

    // Plain pointers to the document's entries. After ClearReview() and a new load they have to be
    // read again, as LoadWithDistribution() does.
    RvData* entries[3] = {};
    quint32 ids[3] = {};
    std::vector<UINT> types; // of each message in `messages`
    // Typed into both the comment dialog and the name dialog, and looked for by Audits().
    CString typed = "Baseline moved";
    int comments = 0;
    std::function<void()> onComment;
    std::vector<bool> expectedMassShown;
    int refusalAnswer = IDOK;
    CString distributionName; // typed into the name dialog; empty: Cancel
    std::vector<std::vector<CString>> offeredNames;
};

TEST_P(SaveResultsTest, TheCurrentEntrysResultsBecomeANewVersionAuditedAndFiredToTheSink)
{
    // Declared before the reference exported from it, so it is destroyed after that reference.
    RecordingResultSink sink;
    const automation::ObjectRef ref = sink.Export();
    ASSERT_FALSE(ref.IsNull()) << "the test runs on a session bus";
    doc->SetNotifySink(ref);
    ASSERT_NO_FATAL_FAILURE(integrate(entries[0]));
    ASSERT_TRUE(Enabled(ID_SAVE_RESULTS));
    Run(ID_SAVE_RESULTS);

    // The streamed front() is evaluated only when the list is not empty, since only then does the
    // expectation fail.
    EXPECT_TRUE(messages.empty()) << messages.front().GetString();
    EXPECT_EQ(comments, 1);
    const Result& result = *entries[0]->m_pResult;
    ASSERT_NE(result.id, ids[0]);
    EXPECT_TRUE(Result::FoundInDatabase(result.id));
    EXPECT_TRUE(Result::IsResultSupercededNow(ids[0])) << "the old row stays, superseded";
    // The list of loaded ids must trade the old version for the new one; Find() gives a negative
    // value for an id that is not in it.
    EXPECT_LT(doc->m_loadedIds.Find(ids[0]), 0);
    EXPECT_GE(doc->m_loadedIds.Find(result.id), 0);
    EXPECT_EQ(Audits(result.id), 1);
    ASSERT_EQ(sink.fired.size(), 1u);
    // The client receives the archive of the result as it stands after the store, with its new id,
    // so it is compared with an archive made now.
    EXPECT_EQ(QByteArray::fromStdString(sink.fired[0]),
              ResultArchive::ObjToVar(result, ResultArchive::kWholeFamily));
    EXPECT_FALSE(entries[0]->HasChanges());
    EXPECT_FALSE(Enabled(ID_SAVE_RESULTS));
}

TEST_P(SaveResultsTest, SaveAllStoresWhatItMayAndCountsTheLockedEntry)
{
    // Locked before it is integrated: a lock does not stop an entry from being changed in review,
    // only its changes from being stored. Entry 0 stays unchanged, entry 1 is changed and locked,
    // entry 2 is changed and free.
    ASSERT_EQ(ChromDB::Lock(entries[1]->m_pResult->chromId), 0);
    ASSERT_NO_FATAL_FAILURE(integrate(entries[1]));
    ASSERT_NO_FATAL_FAILURE(integrate(entries[2]));
    // Entry 3 is quantitated under a changed calibration, but its sample type and the LC method exempt it.
    ASSERT_TRUE(RvData::FetchSampleInfo(entries[2]));
    ASSERT_NE(entries[2]->m_pVial, nullptr);
    entries[2]->m_bSampleType30 = 1;
    entries[2]->m_pResult->kind = Result::kUnknown;
    doc->m_bCalibModified = 1;

    // One entry left unsaved is enough for false, though entry 2 is stored. The refusal of entry 1
    // must not end the run, because entry 2 comes after it.
    EXPECT_FALSE(doc->SaveAllResults());
    EXPECT_TRUE(Said(IDS_SAVE_ENTRY_LOCKED));
    EXPECT_TRUE(Said(IDS_SAVE_ALL_RESULTS_FAILED));
    EXPECT_EQ(comments, 1) << "one comment for the run";
    // The refused entry keeps its changes and its old id, so it can be stored once the lock is
    // gone.
    EXPECT_TRUE(entries[1]->HasChanges());
    EXPECT_EQ(entries[1]->m_pResult->id, ids[1]);
    EXPECT_FALSE(entries[2]->HasChanges());
    EXPECT_NE(entries[2]->m_pResult->id, ids[2]);
    EXPECT_EQ(Audits(entries[2]->m_pResult->id), 1);
}

TEST_P(SaveResultsTest, ALockSetAfterTheEnablingTestRefusesTheStoreInsideItsTransaction)
{
    ASSERT_NO_FATAL_FAILURE(integrate(entries[2]));
    // Proves that the results were storable before the comment dialog opened, so the refusal below
    // can come only from a test made later.
    ASSERT_TRUE(doc->CanSaveCurrentResults());
    const int before = Results();
    const quint32 chromId = entries[2]->m_pResult->chromId;
    // Another user locks the chromatogram while this one types the comment.
    onComment = [&] {
        // The lock is written through a connection of its own, as another user's would be. Cursor
        // and connection both end with this callback, before the store goes on.
        const std::unique_ptr<SqlConnection> other = OpenAnother();
        SqlCursor lock(true, other.get());
        ASSERT_EQ(lock.Execute(QStringLiteral("UPDATE CHROMATOGRAM SET LOCKED = 1 WHERE ID = :id"),
                               {{"id", ModelDb::Id(chromId)}}),
                  0);
    };
    Run(ID_SAVE_RESULTS);
    EXPECT_TRUE(Said(IDS_SAVE_ENTRY_LOCKED));
    EXPECT_EQ(Results(), before) << "nothing written";
    EXPECT_EQ(entries[2]->m_pResult->id, ids[2]);
    EXPECT_FALSE(Result::IsResultSupercededNow(ids[2]));
    EXPECT_TRUE(entries[2]->HasChanges());
}

TEST_P(SaveResultsTest, PromptNoToTheOnlyChangedCurrentResultsAsksNothingMore)
{
    // With one changed entry a No settles everything: the answer is 1, no row is written, and the
    // question about other results does not come.
    RunPrompt({1, false, true, {IDNO}, {IDS_PROMPT_SAVE_CURRENT_RESULTS}, 1, 0});
}

TEST_P(SaveResultsTest, PromptCancelToTheCurrentResultsStillAsksAboutTheOthersAndAnswersZero)
{
    // The first Cancel already fixes the answer at 0; the No that follows does not turn it back
    // into 1.
    RunPrompt({3,
               false,
               true,
               {IDCANCEL, IDNO},
               {IDS_PROMPT_SAVE_CURRENT_RESULTS, IDS_PROMPT_SAVE_OTHER_RESULTS},
               0,
               0});
}

TEST_P(SaveResultsTest, PromptYesToBothStoresEveryChangedResult)
{
    // The first Yes stores one result and the second the remaining two, which makes three new
    // rows.
    RunPrompt({3,
               false,
               true,
               {IDYES, IDYES},
               {IDS_PROMPT_SAVE_CURRENT_RESULTS, IDS_PROMPT_SAVE_OTHER_RESULTS},
               1,
               3});
}

TEST_P(SaveResultsTest, PromptYesWhoseStoreIsRefusedAnswersZero)
{
    // 21524 tells of the lock; the other results are still asked about, and No leaves them.
    RunPrompt({1,
               true,
               true,
               {IDYES, IDOK, IDNO},
               {IDS_PROMPT_SAVE_CURRENT_RESULTS, IDS_PROMPT_SAVE_OTHER_RESULTS},
               0,
               0});
}

TEST_P(SaveResultsTest, PromptCancelToTheCalibrationSkipsTheCurrentResultsButAsksAboutTheOthers)
{
    // Three entries are changed, the current one included, but the question about it is missing
    // from the expected list: the Cancel given to the calibration passes over it.
    PromptCase c{
        3, false, true, {IDCANCEL, IDNO}, {IDS_PROMPT_SAVE_CALIBRATION, IDS_PROMPT_SAVE_OTHER_RESULTS}, 0, 0};
    c.changedCalibration = true;
    RunPrompt(c);
}

TEST_P(SaveResultsTest, PromptYesForACachedMethodNotCurrentStoresThatMethodAndNoKeepsItsChanges)
{
    ProcMeth* current = doc->m_pProcMeth;
    const quint32 currentId = current->GetId();
    // A second method is stored and then cached by the document, so there is a changed method that
    // is not the current one.
    auto stored = ProcMeth::Make(1);
    stored->SetName("Second");
    ASSERT_EQ(stored->Store("admin"), 0);
    const quint32 secondId = stored->GetId();
    // release() hands the fetched method to the document's cache; the pointer that comes back is
    // only borrowed.
    ProcMeth* second = doc->CacheProcMethod(static_cast<ProcMeth*>(Method::FetchPoly(secondId).release()));
    // Method and flags are set back together after the caching, so that the prompt meets the first
    // method as the current one, with the flags that belong to it.
    doc->m_pProcMeth = current;
    doc->m_pModFlags = doc->m_modFlagsCache.GetFlags(current);
    ASSERT_NE(second, current);
    PMModFlags* flags = doc->m_modFlagsCache.GetFlags(second);
    ASSERT_NE(flags, nullptr);

    // No, while going on in review: the changes stay marked, to be offered again.
    flags->SetModified(1);
    answers = {IDNO};
    EXPECT_EQ(doc->PromptSaveChanges(false), 1);
    EXPECT_TRUE(flags->PartModified(1));
    // The name still leads to the same id, so the No wrote no new version.
    EXPECT_EQ(Method::IdFromName("Second", 2), secondId);

    // Yes stores the method asked about, not the current one.
    messages.clear();
    answers = {IDYES};
    EXPECT_EQ(doc->PromptSaveChanges(false), 1);
    ASSERT_EQ(messages.size(), 1u);
    // The question has to name the method it is about, since that is not the one the user has on
    // screen.
    EXPECT_NE(messages[0].Find("Second"), -1) << messages[0].GetString();
    EXPECT_NE(Method::IdFromName("Second", 2), secondId) << "a new version of the method asked about";
    // The current method must be the same object with the same id, and its name must still lead to
    // that id, so the Yes did not store it by mistake.
    EXPECT_EQ(doc->m_pProcMeth, current);
    EXPECT_EQ(current->GetId(), currentId);
    EXPECT_EQ(Method::IdFromName(current->GetName(), 2), currentId);
    // Looked up again, so that the check is on what the cache holds now and not on a pointer from
    // before the store.
    PMModFlags* after = doc->m_modFlagsCache.GetFlags(second);
    ASSERT_NE(after, nullptr);
    EXPECT_FALSE(after->Modified());
}

TEST_P(SaveResultsTest, PromptAMethodSetNamingAnUntitledMethodIsNotOfferedAndCancelStops)
{
    const CString untitled = Resources::string(AFX_IDS_UNTITLED) + "2";
    // A method set line that names an untitled method points to something that has no stored name,
    // so the set is refused before any question about saving it.
    doc->m_pMethSet->lines = {{kUv1, untitled}};
    doc->m_bMethSetModified = 1;
    EXPECT_EQ(doc->PromptSaveChanges(false), 1) << "OK leaves the answer as it was";
    // Now the second kind of line names the untitled method too. That is what makes the extra line
    // in the refusal visible, hence false for the first showing and true for the second.
    doc->m_pMethSet->secondLines = {{"Mass 100", untitled}};
    refusalAnswer = IDCANCEL;
    EXPECT_EQ(doc->PromptSaveChanges(false), 0);
    EXPECT_EQ(expectedMassShown, (std::vector<bool>{false, true}));
    EXPECT_TRUE(messages.empty()) << "the set is never offered for saving";
    EXPECT_EQ(doc->m_bMethSetModified, 1);
}

TEST_P(SaveResultsTest, PromptWithoutThePolicyAsksNothingAboutResults)
{
    // All three entries are changed, yet the prompt answers 1 at once and stores nothing: without
    // the policy, changed results do not hold up the caller.
    RunPrompt({3, false, false, {}, {}, 1, 0});
}

TEST_P(SaveResultsTest, CancelInThePromptOfALoadOfAnotherKindAbandonsTheLoad)
{
    ASSERT_NO_FATAL_FAILURE(integrate(entries[0]));
    // A copy, since the document's own list is what the load would replace.
    const Ids loaded = doc->m_loadedIds;
    Ids chroms{entries[1]->m_pResult->chromId};
    // Load over the results: Yes; Cancel to the current results; No to the others.
    answers = {IDYES, IDCANCEL, IDNO};
    doc->LoadReviewData(ReviewDoc::kLoadedChroms, chroms);
    EXPECT_EQ(messages.size(), 3u);
    // An empty queue shows that all three answers were used, so no question was left out.
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(doc->m_eLoadedClass, ReviewDoc::kLoadedResults);
    EXPECT_EQ(doc->m_loadedIds, loaded);
    EXPECT_EQ(doc->m_entries.GetSize(), 3);
    EXPECT_TRUE(entries[0]->HasChanges()) << "nothing cleared";
}

// Entry 1's stored result made a GPC result with a distribution and loaded again, current, a peak selected.
ResultGPC* LoadWithDistribution(ReviewDoc& doc, RvData* entries[3], quint32 ids[3])
{
    // Builds a new version of entry 0's result by hand, because the acquired data gives only LC
    // results, which have no distribution.
    ResultGPC gpc;
    // Copies the common part, peaks and chromatogram included, and leaves the GPC members to be
    // filled below.
    static_cast<Result&>(gpc) = *entries[0]->m_pResult;
    // The row it came from becomes its predecessor, and the null id makes Store() write a new row
    // and give it an id.
    gpc.previousId = gpc.id;
    gpc.id = GetNULL_IDENT();
    gpc.dists.mw = 90000.0;
    gpc.dists.slices = {{10.0, 0.5, 2.0e5, 0.0, 0.0}, {10.5, 1.5, 9.0e4, 0.0, 0.0}};
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot stand
    // in a function that returns one.
    EXPECT_EQ(gpc.Store(), 0);
    ids[0] = gpc.id;
    doc.ClearReview(false);
    Ids reload{ids[0], ids[1], ids[2]};
    doc.LoadReviewData(ReviewDoc::kLoadedResults, reload);
    for (int i = 0; i < 3; ++i)
        entries[i] = doc.m_entries[i];
    auto* loaded = dynamic_cast<ResultGPC*>(entries[0]->m_pResult);
    // Null tells the caller that the result did not come back as a GPC result, or has no peak that
    // could be selected.
    if (loaded == nullptr || loaded->peaks.empty())
        return nullptr;
    entries[0]->m_nSelPeak = 0;
    return loaded;
}

TEST_P(SaveResultsTest, ANamedDistributionIsStoredAsANewVersionWithTheCommentTypedWithTheName)
{
    MakeCurrent(entries[0]);
    doc->m_pCurrentEntry = entries[0];
    // A peak is selected on purpose, so the command is disabled because of the kind of result and
    // not for want of a selection.
    entries[0]->m_nSelPeak = 0;
    EXPECT_FALSE(Enabled(ID_NAME_DISTRIBUTION)) << "an LC result has no distribution";
    // A project that offers GPC results, as reviewing them needs.
    context->GetProject()->options.insert(kGpcOption);
    ResultGPC* gpc = LoadWithDistribution(*doc, entries, ids);
    ASSERT_NE(gpc, nullptr);
    MakeCurrent(entries[0]);
    doc->m_pCurrentEntry = entries[0];
    entries[0]->m_nSelPeak = 0;
    ASSERT_FALSE(entries[0]->HasChanges());
    ASSERT_TRUE(Enabled(ID_NAME_DISTRIBUTION));
    // Without a comment setting asking for one, the comment typed with the name is the store's.
    context->GetProject()->commentMode = 0;

    distributionName = "PS broad";
    Run(ID_NAME_DISTRIBUTION);
    EXPECT_TRUE(messages.empty()) << messages.front().GetString();
    EXPECT_EQ(comments, 0);
    // Read again from the entry, since the pointer from before the command need not be the stored
    // result.
    gpc = static_cast<ResultGPC*>(entries[0]->m_pResult);
    ASSERT_NE(gpc->id, ids[0]) << "a result with no other change is stored too";
    EXPECT_TRUE(Result::IsResultSupercededNow(ids[0]));
    EXPECT_EQ(Audits(gpc->id), 1);
    // Fetched from the database, so the name and comment are checked as written and not as held in
    // memory.
    auto stored = Result::FetchPoly(gpc->id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(static_cast<ResultGPC*>(stored.get())->dists.name, CString("PS broad"));
    EXPECT_EQ(stored->comments, typed);
    EXPECT_FALSE(entries[0]->HasChanges());

    // Cancel keeps the name; a store the lock refuses brings the former name back.
    const quint32 named = gpc->id;
    distributionName = CString();
    Run(ID_NAME_DISTRIBUTION);
    ASSERT_EQ(ChromDB::Lock(gpc->chromId), 0);
    distributionName = "PS narrow";
    Run(ID_NAME_DISTRIBUTION);
    // Three openings: the first naming, the cancelled one and the one whose store is refused.
    ASSERT_EQ(offeredNames.size(), 3u);
    EXPECT_EQ(offeredNames[2], std::vector<CString>{"PS broad"})
        << "the project's names, the empty one left out";
    EXPECT_TRUE(Said(IDS_SAVE_ENTRY_LOCKED));
    EXPECT_TRUE(Said(IDS_NAME_DISTRIBUTION_FAILED));
    EXPECT_EQ(gpc->id, named);
    EXPECT_EQ(gpc->dists.name, CString("PS broad"));
    EXPECT_FALSE(entries[0]->HasChanges());
}

TEST_P(SaveResultsTest, StoredSampleSetsLeaveChangedResultsWithOnlyTheirIntegration)
{
    ASSERT_NO_FATAL_FAILURE(integrate(entries[1]));
    // Both entries get the same calibration id, name and amount, but only entry 1 has unsaved
    // changes. The difference after the hint can therefore come only from that.
    for (RvData* entry : {entries[0], entries[1]}) {
        ASSERT_FALSE(entry->m_pResult->peaks.empty());
        entry->m_pResult->calibId = 40;
        entry->m_pResult->peaks[0].name = "A";
        entry->m_pResult->peaks[0].amount = 2.0;
    }
    // A copy taken before the hint, against which the integration values are compared once the
    // quantitation has been cleared.
    const Peaks integrated = entries[1]->m_pResult->peaks;
    MakeCurrent(entries[1]);
    RvData* current = doc->m_pCurrentEntry;

    doc->UpdateAllViews(nullptr, reviewhint::kSampleSetsStored);
    const Result& cleared = *entries[1]->m_pResult;
    EXPECT_TRUE(ModelDb::IsNull(cleared.calibId));
    ASSERT_EQ(cleared.peaks.size(), integrated.size());
    EXPECT_TRUE(cleared.peaks[0].name.IsEmpty());
    // A cleared amount is NaN, which is unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(cleared.peaks[0].amount));
    EXPECT_EQ(cleared.peaks[0].area, integrated[0].area);
    EXPECT_EQ(cleared.peaks[0].retentionTime, integrated[0].retentionTime);
    EXPECT_TRUE(entries[1]->HasChanges());
    EXPECT_EQ(entries[0]->m_pResult->calibId, 40u) << "a processed entry without changes stays as it is";
    EXPECT_EQ(entries[0]->m_pResult->peaks[0].name, CString("A"));
    EXPECT_EQ(doc->m_pCurrentEntry, current);
}

KW_MODEL_BACKENDS(SaveResultsTest);

} // namespace
} // namespace reviewtest
