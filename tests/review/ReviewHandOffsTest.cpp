// Another program drives the review over the session bus (its sink, the immediate and the deferred
// ReviewData), and the review hands its data on: the stored results it reports, the vial label and
// pattern reference it corrects, the instrument method it opens. On one LC1 sample set of two injections
// kestrawn-acqd acquired, integrated with "UV peaks" and stored.
#include "AcquiredReviewTest.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <base/data/Password.h>
#include <base/data/SqlCursor.h>
#include <dialogs/CSampleTableView.h>
#include <dialogs/PMModFlags.h>
#include <framework/ui/automation/AutomationServer.h>
#include <framework/ui/automation/SinkAutomation.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/ChromDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/ProcMeth.h>
#include <model/data/VialDB.h>
#include <resources/Resources.h>
#include <resources/review_ids.h>
#include <resources/reviewhandoff_ids.h>
#include <resources/reviewsave_ids.h>
#include <resources/vfedit_ids.h>
#include <review/ChromatogramLabelDlg.h>
#include <review/ReviewHints.h>
#include <tests/acquisition/AcquiredSampleSet.h>
#include <tests/base-data/TestDatabase.h>
#include <tests/support/TestEnvironment.h>

namespace reviewtest {
namespace {

// Drives a review document that holds two stored UV chromatograms and checks what it passes on to
// others: bus events, results to report, labels, references and windows. The tests that need a
// second program start a child process and exchange text lines with it, while this process keeps
// handling events so that its exported objects can answer the child's calls. Modal windows never
// wait for a user: a hook types the label or confirms the box, and keeps the box's text for the
// test to look up. Database state is read back separately from the objects in memory, so both
// sides of a change are checked. The sink below just collects what is fired at it.
class CountingSink : public automation::ResultStoredSinkAutomation
{
public:
    void FireReviewResultStoredEvent(const std::string& result) override { fired.push_back(result); }
    std::vector<std::string> fired;
};

class ReviewHandOffsTest : public AcquiredReviewTest
{
protected:
    void SetUp() override
    {
        AcquiredReviewTest::SetUp();
        // A skip or fatal failure in the base class returns only from its own SetUp, so without
        // this check the steps below would run on a review that was never set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Installed before the method is stored and the set acquired, so a box raised by those
        // steps is answered as well.
        AfxSetModalHook([this](CWnd& modal) { answer(modal); });
        ASSERT_NO_FATAL_FAILURE(StorePeakMethod());
        std::vector<SampleSetLine> lines(2, acquired::InjectLine("Mix", 2.5f));
        setId = Acquire("LC1", "HandOff", lines);
        // Keeps just the chromatograms of the first UV channel. One that cannot be fetched is
        // passed over here, and the count below then fails. The order is that of ChromsOf, so
        // tests that compare with sorted lists sort first.
        for (quint32 id : ChromsOf(setId)) {
            ChromDB chrom;
            if (chrom.Fetch(id) == 0 && chrom.channel == CString(kUv1))
                uv1.push_back(id);
        }
        ASSERT_EQ(uv1.size(), 2u);
        LoadChroms(uv1);
        doc->OpenProcMethod(false, "UV peaks");
        ASSERT_EQ(doc->m_entries.GetSize(), 2);
        // Boxes raised during preparation are dropped, so that Said speaks only of the test's own
        // steps.
        messages.clear();
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it must be gone before the fixture is.
        AfxSetModalHook({});
        // Tests without a client skip this. For the others the closed channel is the client's end
        // of input, and it gets up to ten seconds to exit before the base class takes the review
        // down.
        if (client.state() != QProcess::NotRunning) {
            client.closeWriteChannel();
            client.waitForFinished(10000);
        }
        AcquiredReviewTest::TearDown();
    }

    // Plays the user for each modal window. The label dialog is recognised by its type; whatever
    // else arrives is cast to a message box without a check, so a test that opens another kind of
    // dialog needs its own branch here before that cast.
    void answer(CWnd& modal)
    {
        if (auto* label = dynamic_cast<ChromatogramLabelDlg*>(&modal)) {
            ++labelDialogs;
            label->SetDlgItemText(IDC_CHROMATOGRAM_LABEL_TEXT, typedLabel);
            label->OnOK();
            return;
        }
        auto& box = static_cast<CMessageBoxWnd&>(modal);
        messages.push_back(box.GetText());
        box.Answer(IDOK);
    }

    // The command works on the current entry, which is why the entry is made current first. The
    // assertion ends only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE.
    void integrate(RvData* entry)
    {
        MakeCurrent(entry);
        Run(ID_REVIEW_INTEGRATE);
        ASSERT_TRUE(entry->HasChanges());
    }

    // The two entries integrated and stored, then loaded again as results (kind 4).
    void StoreAndLoadResults()
    {
        for (int i = 0; i < 2; ++i)
            ASSERT_NO_FATAL_FAILURE(integrate(doc->m_entries[i]));
        ASSERT_TRUE(doc->SaveAllResults());
        // The result ids are copied out before the review is cleared, because the entries they are
        // read from are what the clearing removes.
        Ids stored;
        for (int i = 0; i < 2; ++i)
            stored.push_back(doc->m_entries[i]->m_pResult->id);
        doc->ClearReview(false);
        doc->LoadReviewData(ReviewDoc::kLoadedResults, stored);
        ASSERT_EQ(doc->m_entries.GetSize(), 2);
        messages.clear();
    }

    void StartClient()
    {
        if (!automation::AutomationServer::Instance().IsAvailable()) {
            if (kwtest::servicesRequired())
                FAIL() << "a session bus is required (CI=true)";
            GTEST_SKIP() << "no session bus";
        }
        client.setProgram(QString::fromLocal8Bit(qgetenv("KW_BINARY_DIR")) +
                          QStringLiteral("/bin/kw-review-automation-client"));
        // The client's error output goes straight to the test's own, which leaves its standard
        // output to the answer lines that ask reads.
        client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        client.start();
        ASSERT_TRUE(client.waitForStarted(10000));
        // Exporting the document yields the service and path under which the client finds it; no
        // other command makes sense before "attach" has been answered.
        const automation::ObjectRef ref = doc->Export();
        ASSERT_FALSE(ref.IsNull());
        ASSERT_EQ(ask("attach " + ref.service + " " + ref.path), "attached");
    }

    // Sends a command and serves the other program's calls until its answer line comes.
    std::string ask(const std::string& command)
    {
        client.write((command + "\n").c_str());
        QElapsedTimer waited;
        waited.start();
        // Events must be processed while waiting: the client's command calls back into objects of
        // this process, and a blocking wait would leave both sides waiting for each other. Each
        // pass is limited to 50 ms so that the 30 second limit is looked at regularly. If no full
        // line has come by then, the caller's comparison fails.
        while (!client.canReadLine() && waited.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        return client.readLine().trimmed().toStdString();
    }

    // Puts a blank before each id, so the text can be appended directly to a command: 7 and 9 give
    // " 7 9", and an empty list gives nothing.
    static std::string idsText(const Ids& ids)
    {
        std::string text;
        for (quint32 id : ids)
            text += " " + std::to_string(id);
        return text;
    }

    // A failed query gives -1, which no COUNT can return, so it cannot pass for an empty audit
    // trail.
    int Audits91() const
    {
        SqlCursor cursor;
        if (cursor.Execute(QStringLiteral("SELECT COUNT(*) FROM AUDITTRAIL WHERE ACTION = 91")) != 0 ||
            cursor.Fetch() != 0)
            return -1;
        return int(cursor.Int(0));
    }
    // Fetches into a new object, so the answer is what the database holds and not the label of a
    // row in the review. The check is an EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    CString StoredLabel(quint32 vialId) const
    {
        VialDB vial;
        EXPECT_EQ(vial.Fetch(vialId), 0);
        return vial.label;
    }
    // Compares whole texts, so it finds only messages shown exactly as the resource string stands,
    // without inserted values.
    bool Said(kw::res::StringId id) const
    {
        return std::find(messages.begin(), messages.end(), Resources::string(id)) != messages.end();
    }

    quint32 setId = 0;
    Ids uv1;
    QProcess client;
    // What the hook types into the label dialog; a test sets it before running the command.
    CString typedLabel;
    int labelDialogs = 0;
};

TEST_P(ReviewHandOffsTest, AnotherProgramHoldsOneSinkAtATimeAndTheStoredResultReachesIt)
{
    ASSERT_NO_FATAL_FAILURE(StartClient());
    CountingSink first, second;
    const automation::ObjectRef a = first.Export(), b = second.Export();
    const std::string sinkA = "sink " + a.service + " " + a.path;
    EXPECT_EQ(ask(sinkA), "sink 0 0");
    EXPECT_EQ(ask(sinkA), "sink 0 0") << "the same sink again is held once";
    // A different sink is refused while one is held, and the next line shows that the first stays
    // in place.
    EXPECT_EQ(ask("sink " + b.service + " " + b.path), "sink 170 0");
    EXPECT_EQ(doc->GetNotifySink(), a);
    // A null reference is refused too and does not release the held sink: the event further down
    // still reaches the first one.
    EXPECT_EQ(doc->SetNotification({}), automation::ReviewAutomation::kNullSink);

    ASSERT_NO_FATAL_FAILURE(integrate(doc->m_entries[0]));
    Run(ID_SAVE_RESULTS);
    // Only one entry was integrated, so saving fires exactly one event.
    ASSERT_EQ(first.fired.size(), 1u);
    EXPECT_TRUE(second.fired.empty());

    EXPECT_EQ(ask("clear"), "clear 0 0");
    EXPECT_EQ(ask("clear"), "clear " + std::to_string(automation::ReviewAutomation::kNoSinkHeld) + " 0");
    EXPECT_TRUE(doc->GetNotifySink().IsNull());
}

TEST_P(ReviewHandOffsTest, TheImmediateLoadRefusesWhileBusyAndTheDeferredOneWaitsForTheMainWindow)
{
    ASSERT_NO_FATAL_FAILURE(StartClient());
    const Ids second{uv1[1]};
    // Set by hand to stand for a running operation. The refused load must leave both entries from
    // SetUp in the review.
    doc->m_bBusy = 1;
    EXPECT_EQ(ask("load 3" + idsText(second)), "load " + std::to_string(int(automation::Failed)));
    EXPECT_EQ(doc->m_entries.GetSize(), 2) << "nothing was cleared";
    doc->m_bBusy = 0;

    // With kind 3 the numbers are chromatogram ids. The load replaces the content, so two entries
    // become the one asked for.
    EXPECT_EQ(ask("load 3" + idsText(second)), "load 0");
    ASSERT_EQ(doc->m_entries.GetSize(), 1);
    EXPECT_EQ(doc->m_entries[0]->m_pChromDB->id, uv1[1]);

    EXPECT_EQ(ask("defer 3 " + std::to_string(uv1[0])), "defer 0");
    ASSERT_EQ(doc->m_entries.GetSize(), 1) << "the load waits for the main window's message";
    // Called directly in place of the main window's message. Until then the review still holds the
    // entry of the immediate load.
    doc->LoadPendingData();
    ASSERT_EQ(doc->m_entries.GetSize(), 1);
    EXPECT_EQ(doc->m_entries[0]->m_pChromDB->id, uv1[0]);
    doc->LoadPendingData(); // a second message finds nothing pending
    EXPECT_EQ(doc->m_entries[0]->m_pChromDB->id, uv1[0]);

    // Without a project window the caller hears that there is no selection.
    automation::IdList ids{5};
    // The list goes in holding a 5, so finding it empty shows that the failing call cleared it.
    EXPECT_NE(doc->GetIds(ids, 3), 0);
    EXPECT_TRUE(ids.empty());
}

TEST_P(ReviewHandOffsTest, TheReportGetsTheStoredUnchangedResultsThatNothingSupersedes)
{
    ASSERT_NO_FATAL_FAILURE(StoreAndLoadResults());
    RvData* changed = doc->m_entries[0];
    RvData* kept = doc->m_entries[1];
    // Starts at a value that is no count, so the 0 below proves that the call wrote it.
    int superseded = -1;
    Ids expected{changed->m_pResult->id, kept->m_pResult->id};
    // The vectors are compared element by element, and the report list comes in ascending order of
    // id.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(doc->StoredResultsToReport(superseded), expected);
    EXPECT_EQ(superseded, 0);
    EXPECT_TRUE(Enabled(ID_REPORT_STORED_RESULTS));

    ASSERT_NO_FATAL_FAILURE(integrate(changed));
    EXPECT_EQ(doc->StoredResultsToReport(superseded), Ids{kept->m_pResult->id}) << "unsaved changes";

    // Another workstation stores a newer version of the kept result.
    Result newer(*kept->m_pResult);
    // The link to the predecessor is taken before the id is cleared; the other way round the new
    // version would point to nothing and supersede nothing.
    newer.previousId = newer.id;
    newer.id = GetNULL_IDENT();
    ASSERT_EQ(newer.Store(), 0);
    // Both results are now out for different reasons: one has unsaved changes, the other has a
    // successor. Only the second counts as superseded, hence 1 and not 2.
    EXPECT_TRUE(doc->StoredResultsToReport(superseded).empty());
    EXPECT_EQ(superseded, 1);
    Run(ID_REPORT_STORED_RESULTS);
    EXPECT_TRUE(Said(IDS_HANDOFF_ALL_SUPERSEDED));
}

TEST_P(ReviewHandOffsTest, TheSamplesOpenInOneSampleTableWindowUntilItCloses)
{
    Ids injections;
    for (quint32 id : uv1) {
        ChromDB chrom;
        ASSERT_EQ(chrom.Fetch(id), 0);
        injections.push_back(chrom.injId);
    }
    // Sorted because the window's list of opened ids is compared in ascending order.
    std::sort(injections.begin(), injections.end());
    ASSERT_TRUE(Enabled(ID_REVIEW_SAMPLE_SET_WINDOW));
    Run(ID_REVIEW_SAMPLE_SET_WINDOW);
    auto* table = dynamic_cast<CSampleTableView*>(doc->GetSampleTableView());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetOpenedIds(), injections);
    EXPECT_EQ(table->GetMode(), 2);

    // A second run must not open another window: it gives a message, and the document still
    // returns the same view.
    Run(ID_REVIEW_SAMPLE_SET_WINDOW);
    EXPECT_TRUE(Said(IDS_WINDOW_ALREADY_OPEN));
    EXPECT_EQ(doc->GetSampleTableView(), table);

    // Closed by hand, the window is forgotten and opens again; clearing the review closes it.
    table->GetParentFrame()->DestroyWindow();
    // From here the document is asked for its view again, since the window behind table has been
    // destroyed.
    EXPECT_EQ(doc->GetSampleTableView(), nullptr);
    Run(ID_REVIEW_SAMPLE_SET_WINDOW);
    ASSERT_NE(doc->GetSampleTableView(), nullptr);
    doc->ClearReview(false);
    EXPECT_EQ(doc->GetSampleTableView(), nullptr);
}

TEST_P(ReviewHandOffsTest, TheLabelNeedsPrivilege22AndTheReferenceFollowsTheChromatogram)
{
    // A chemist, who may not create processing methods: the current method is not locked against him.
    const Password password(testdb::kChemistPassword);
    ASSERT_EQ(context->LogOn("", "DEMO", "chem", &password), 0);
    // The first half of the test depends on this right being absent; it is granted further down.
    ASSERT_FALSE(context->UserHasPrivilege(22));
    RvData* entry = doc->m_entries[0];
    MakeCurrent(entry);
    ASSERT_TRUE(Enabled(ID_SET_REFERENCE_CHROMATOGRAM));
    int at = -1;
    ASSERT_TRUE(doc->m_rows2D.FindChrom(entry->m_pChromDB, &at));
    const FullChrom* row = doc->m_rows2D[at];
    const quint32 vialId = row->m_pVial->id;
    const CString before = row->m_pVial->label;
    const int audits = Audits91();

    // Without the right to change labels nothing changes, anywhere.
    typedLabel = "Corrected";
    // The refusal comes after the dialog, not instead of it: the hook has typed the new label and
    // pressed OK before the message appears.
    Run(ID_SET_REFERENCE_CHROMATOGRAM);
    EXPECT_EQ(labelDialogs, 1);
    EXPECT_TRUE(Said(IDS_LABEL_NEEDS_PRIVILEGE));
    EXPECT_EQ(row->m_pVial->label, before);
    EXPECT_EQ(StoredLabel(vialId), before);
    EXPECT_EQ(Audits91(), audits);
    EXPECT_EQ(doc->m_pProcMeth->patternReferenceSet, 0) << "the reference is not touched";

    {
        // Written through the context's own shared connection and committed, then followed by a
        // new log-on, so that the chemist's session starts with the right in place.
        SqlCursor cursor(false, context->Shared());
        ASSERT_EQ(cursor.Execute(QStringLiteral("INSERT INTO USERTYPEPRIVS (USERTYPE_ID, PRIV) SELECT ID, 22 "
                                                "FROM USERTYPES WHERE NAME = 'Chemist'")),
                  0);
        ASSERT_EQ(context->Shared()->Commit(), 0);
    }
    ASSERT_EQ(context->LogOn("", "DEMO", "chem", &password), 0);
    ASSERT_TRUE(context->UserHasPrivilege(22));
    messages.clear();
    // Leaves only the hints of the coming run to be compared.
    recorder->seen.clear();
    Run(ID_SET_REFERENCE_CHROMATOGRAM);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(StoredLabel(vialId), CString("Corrected"));
    EXPECT_EQ(Audits91(), audits + 1);
    // Several rows can belong to one vial, and each must show the new label, not just the row the
    // command started from. Rows without a vial are passed over.
    for (int i = 0; i < doc->m_rows2D.GetSize(); ++i)
        if (doc->m_rows2D[i]->m_pVial != nullptr && doc->m_rows2D[i]->m_pVial->id == vialId)
            EXPECT_EQ(doc->m_rows2D[i]->m_pVial->label, CString("Corrected"));
    // Label, 1 and channel joined by dots. The new label in it shows that the reference is built
    // after the correction.
    const CString expected = "Corrected.1." + CString(kUv1);
    EXPECT_EQ(doc->m_pProcMeth->patternReference, expected);
    EXPECT_EQ(doc->m_pProcMeth->patternReferenceSet, 1);
    const std::vector<uint32_t> told = recorder->HintsAmong(
        {reviewhint::kRows2D.code, reviewhint::kEntryChanged.code, reviewhint::kPatternReference.code});
    // Compared as a sequence, so the order counts too: rows first, then the entry, then the
    // reference.
    EXPECT_EQ(told, (std::vector<uint32_t>{reviewhint::kRows2D.code, reviewhint::kEntryChanged.code,
                                           reviewhint::kPatternReference.code}));

    // A vial the database no longer holds refuses the label: no record, no window and no reference follow.
    row->m_pVial->id = 999999;
    typedLabel = "Gone";
    messages.clear();
    Run(ID_SET_REFERENCE_CHROMATOGRAM);
    ASSERT_EQ(messages.size(), 1u) << "the refusal is said";
    EXPECT_EQ(row->m_pVial->label, CString("Corrected"));
    EXPECT_EQ(Audits91(), audits + 1);
    EXPECT_EQ(doc->m_pProcMeth->patternReference, expected);
    row->m_pVial->id = vialId;
    EXPECT_EQ(StoredLabel(vialId), CString("Corrected"));

    // The flag set on a 3D entry's chromatogram object takes the command away.
    doc->m_pCurrentEntry = &doc->m_spareEntry;
    EXPECT_FALSE(Enabled(ID_SET_REFERENCE_CHROMATOGRAM));
}

TEST_P(ReviewHandOffsTest, AChromatogramWithoutAnEditableInstrumentMethodSaysSo)
{
    RvData* entry = doc->m_entries[0];
    MakeCurrent(entry);
    ASSERT_TRUE(Enabled(ID_EDIT_ACQUISITION_METHOD));
    // The null id, 1 and 0 all count as no editable method. They are set only on the chromatogram
    // in memory, and the messages are cleared on each pass so that an earlier one cannot satisfy a
    // later check.
    for (const quint32 id : {GetNULL_IDENT(), quint32(1), quint32(0)}) {
        SCOPED_TRACE(id);
        entry->m_pChromDB->instMethId = id;
        messages.clear();
        Run(ID_EDIT_ACQUISITION_METHOD);
        EXPECT_TRUE(Said(IDS_NO_EDITABLE_INSTRUMENT_METHOD));
    }
}

// Parameterised tests run only when instantiated, so this line is what makes the cases above run.
KW_MODEL_BACKENDS(ReviewHandOffsTest);

} // namespace
} // namespace reviewtest
