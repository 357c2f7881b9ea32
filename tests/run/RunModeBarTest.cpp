// The run-mode bar follows the running queue entry and changes its run mode at once, under the project's
// comment rule; the dual-tower bar sets the document's pairing.
#include "RunTestSupport.h"

#include <base/data/ProjectBase.h>
#include <base/data/SqlCursor.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/ControlNotify.h>
#include <framework/ui/windows/Messages.h>
#include <model/data/SampleSetMethod.h>
#include <model/data/acquisition/AcqStatus.h>
#include <resources/acquisition_ids.h>
#include <resources/runctl_ids.h>
#include <run/ProjectRunSettings.h>

namespace runtest {
namespace {

// The tests play the user on two bars of the main frame: they set a control's state, send the
// notification a click would send, and check the control, the document or the server's queue.
// SetUp connects a system and finds the combo box. queueSet then has to come before a run-mode
// test, since the mode belongs to the queue entry that is running. Choices go out through choose,
// and serverRunMode reads the result back from the server.
class RunModeBarTest : public RunSamplesTest
{
protected:
    void SetUp() override
    {
        RunSamplesTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the lines below would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        makeSystem("LC1", {{9, 1}, {7, 2}, {4, 3}});
        openWindow();
        doc->SelectSystem(CString("testnode"), CString("LC1"));
        ASSERT_TRUE(doc->chromSys);
        frame->OnRunViewReady(true);
        combo = dynamic_cast<CComboBox*>(frame->m_wndModeBar.GetDlgItem(IDC_RUN_MODE));
        ASSERT_NE(combo, nullptr);
    }

    void TearDown() override
    {
        // The first test leaves a hook that refers to its local variables. They are gone by now,
        // so the hook has to go before the base class closes the windows.
        AfxSetModalHook({});
        RunSamplesTest::TearDown();
    }

    // A set of the administrator waiting behind nothing: it becomes the current entry at the next poll.
    void queueSet()
    {
        SampleSetMethod method;
        method.SetName(CString("Modes"));
        SampleSetLine line(SampleSetLine::kInjectSamples);
        line.sampleName = CString("Mix A");
        line.platePosition = CString("1:A,1");
        line.injVolume = 10.0f;
        line.runTime = 4.0f;
        method.lines = {line};
        // The method is stored before the entry is filled, because the entry refers to it by its
        // id.
        ASSERT_EQ(method.Store(CString("admin"), CString("for the modes")), 0);
        SampleSetQueueEntry entry;
        entry.user = CString("admin");
        entry.project = CString("DEMO");
        entry.methodId = method.GetId();
        entry.methodName = method.GetName();
        entry.sampleSetName = CString("Modes 1");
        ASSERT_EQ(doc->chromSys->AppendEntry(entry), ACQ_OK);
        // Zero makes the queue due at the next status tick. It is set before both ticks so that
        // neither passes without a read.
        doc->nextQueueReadTick = 0;
        advance(CMainFrame::kStatusPeriodMs);
        doc->nextQueueReadTick = 0;
        advance(CMainFrame::kStatusPeriodMs);
        ASSERT_TRUE(doc->currentEntry);
    }

    void choose(int item)
    {
        // Setting the selection from code sends no notification, so the one a user's choice would
        // cause is sent by hand.
        combo->SetCurSel(item);
        kw::ui::SendControlCommand(*combo, CBN_SELENDOK);
    }

    int serverRunMode()
    {
        SampleSetQueueEntries waiting;
        SampleSetQueueEntry* current = nullptr;
        EXPECT_EQ(doc->chromSys->ReadQueue(waiting, &current), ACQ_OK);
        // ReadQueue hands the running entry over to the caller, and the pointer frees it on
        // return. Without a running entry the result is -1, which matches no mode the tests
        // expect.
        const std::unique_ptr<SampleSetQueueEntry> owned(current);
        return owned ? owned->runMode : -1;
    }

    CComboBox* combo = nullptr;
};

TEST_F(RunModeBarTest, TheOwnerChangesTheRunningModeAtOnceUnlessTheProjectWantsAComment)
{
    queueSet();
    EXPECT_TRUE(combo->IsWindowEnabled());
    AfxSetModalHook([](CWnd&) { ADD_FAILURE() << "no window expected"; });
    choose(2);
    EXPECT_EQ(serverRunMode(), 2);

    // The project asks for a comment before processing; the set has none.
    {
        SqlCursor cursor(false, context->Shared());
        ASSERT_EQ(
            cursor.Execute(QStringLiteral("INSERT INTO PROJECTPOLICIES (PROJECT_ID, NAME, VALUE) VALUES "
                                          "(:id, :name, '1')"),
                           {{"id", qint64(context->GetProject()->id)},
                            {"name", QString::fromLatin1(ProjectRunSettings::kProcessComment)}}),
            0);
        ASSERT_EQ(context->Shared()->Commit(), 0);
    }
    CString shown;
    AfxSetModalHook([&](CWnd& modal) {
        // The cast to a reference throws for another kind of window, so nothing but a message box
        // gets an answer here.
        auto& box = dynamic_cast<CMessageBoxWnd&>(modal);
        shown = box.GetText();
        box.Answer(IDOK);
    });
    choose(1);
    EXPECT_EQ(shown, Resources::string(IDS_RUN_MODE_NEEDS_COMMENT));
    // The refused 1 stays in neither place: the combo box shows 0, and the server keeps the 2
    // accepted before the project asked for comments.
    EXPECT_EQ(combo->GetCurSel(), 0);
    EXPECT_EQ(serverRunMode(), 2);
}

TEST_F(RunModeBarTest, AnotherUsersEntryDisablesTheComboAndAnOpenListKeepsItsSelection)
{
    queueSet();
    frame->m_wndModeBar.UpdateFromQueueEntry(doc->currentEntry.get());
    EXPECT_TRUE(combo->IsWindowEnabled());
    logOn("chem", testdb::kChemistPassword);
    // The bar is updated again after the log-on, with the same entry, so the user is the one thing
    // that differs from the check above.
    frame->m_wndModeBar.UpdateFromQueueEntry(doc->currentEntry.get());
    EXPECT_FALSE(combo->IsWindowEnabled());

    // A copy is changed, so the document's own entry keeps its mode.
    SampleSetQueueEntry processing = *doc->currentEntry;
    processing.runMode = 1;
    combo->ShowDropDown(TRUE);
    // Where the list does not open, this part is skipped. Where it does, it is closed again before
    // the next update, which expects the selection to move.
    if (combo->GetDroppedState()) {
        frame->m_wndModeBar.UpdateFromQueueEntry(&processing);
        EXPECT_EQ(combo->GetCurSel(), 0);
        combo->ShowDropDown(FALSE);
    }
    frame->m_wndModeBar.UpdateFromQueueEntry(&processing);
    EXPECT_EQ(combo->GetCurSel(), 1);
    frame->m_wndModeBar.UpdateFromQueueEntry(nullptr);
    EXPECT_TRUE(combo->IsWindowEnabled());
}

TEST_F(RunModeBarTest, ThePairingFollowsTheButtonChosen)
{
    CDualTowerDlgBar& bar = frame->m_wndDualTowerBar;
    doc->dualTowerPairing = 0;
    bar.ShowPairing(0);
    // CheckDlgButton changes a single button and leaves its neighbours alone, so the old choice is
    // cleared by hand before the new one is checked and its click sent.
    bar.CheckDlgButton(IDC_DUAL_TOWER_SEPARATE, BST_UNCHECKED);
    bar.CheckDlgButton(IDC_DUAL_TOWER_PAIRED, BST_CHECKED);
    kw::ui::SendControlCommand(*bar.GetDlgItem(IDC_DUAL_TOWER_PAIRED), BN_CLICKED);
    EXPECT_EQ(doc->dualTowerPairing, 2);
    bar.CheckDlgButton(IDC_DUAL_TOWER_PAIRED, BST_UNCHECKED);
    bar.CheckDlgButton(IDC_DUAL_TOWER_ALTERNATE, BST_CHECKED);
    kw::ui::SendControlCommand(*bar.GetDlgItem(IDC_DUAL_TOWER_ALTERNATE), BN_CLICKED);
    EXPECT_EQ(doc->dualTowerPairing, 1);
}

} // namespace
} // namespace runtest
