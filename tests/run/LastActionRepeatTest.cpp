// Repeating the last action over a real kestrawn-acqd: a single injection opens the active bar's dialog,
// a stored sample-set method is opened and runs into the queue, and a method that is gone runs nothing.
#include "RunTestSupport.h"

#include <acquisition/CExpressDlgBar.h>
#include <acquisition/SingleInjectDlg.h>
#include <app/LastAction.h>
#include <app/TolvaneApp.h>
#include <base/data/Environment.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>
#include <model/data/SampleSetMethod.h>
#include <model/data/acquisition/AcqStatus.h>
#include <resources/runset_ids.h>
#include <run/CTableView.h>
#include <run/RunSampleSetDlg.h>
#include <run/TabSampleTableView.h>

namespace runtest {
namespace {

class LastActionRepeatApp : public TolvaneApp
{
};

// Each test calls connect() for a working system, then sets lastAction() and executes it. The
// outcome shows in recorded for what the document reports, in runDialogs for the run dialogs shown
// and in queued() for what reached the server.
class LastActionRepeatTest : public RunSamplesTest
{
protected:
    CWinApp* createApp() override { return new LastActionRepeatApp; }

    void SetUp() override
    {
        RunSamplesTest::SetUp();
        // The recorder is static and outlives the fixture, so TearDown takes it away before the
        // vector it fills is destroyed.
        CDrummelinDoc::SetLastActionRecorder([this](int kind, const CString& name) {
            recorded.push_back({kind, name});
        });
        // The run dialog is signed as the administrator; anything else is noted and cancelled.
        AfxSetModalHook([this](CWnd& modal) {
            if (auto* run = dynamic_cast<RunSampleSetDlg*>(&modal)) {
                ++runDialogs;
                run->SetDlgItemText(IDC_RUN_SET_NAME, CString("Repeated"));
                run->SetDlgItemText(IDC_RUN_PASSWORD, testdb::kAdminPassword);
                // The message imitates a button click: the control id in the low word, BN_CLICKED
                // in the high word.
                run->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(IDC_RUN_OK), BN_CLICKED), 0);
                return;
            }
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                ADD_FAILURE() << box->GetText().toQString().toStdString();
                box->Answer(IDCANCEL);
                return;
            }
            ADD_FAILURE() << "an unexpected modal window";
            static_cast<CDialog&>(modal).EndDialog(IDCANCEL);
        });
    }
    void TearDown() override
    {
        // The dialog opened by a repeated single injection is not closed by its test, so it is
        // destroyed here, before the base class tears down. The check on frame covers a test that
        // ended without a window.
        if (SingleInjectDlg* dialog = frame != nullptr ? frame->m_wndExpressBar.SingleInjection() : nullptr)
            dialog->DestroyWindow();
        AfxSetModalHook({});
        CDrummelinDoc::SetLastActionRecorder({});
        RunSamplesTest::TearDown();
        Environment::SetTolvane(true); // the application object chose the edition from its settings
    }

    // LC1 of an autosampler, a pump and a UV detector, connected, with method set "Assay" for the detector.
    void connect()
    {
        makeSystem("LC1", {{9, 1}, {7, 2}, {4, 3}});
        openWindow(RUNTIME_CLASS(CTableView));
        static_cast<TolvaneApp*>(app)->m_pRunSamplesTemplate = runTemplate;
        doc->SelectSystem(CString("testnode"), CString("LC1"));
        // A failed assertion returns from connect() but not from the test that called it.
        ASSERT_TRUE(doc->chromSys);
        frame->OnRunViewReady(true);
        InstMeth instruments;
        instruments.SetName(CString("Assay instruments"));
        // The 4 is the first number of the third instrument above, which ties this setup to the
        // detector.
        InstSetup detector(4);
        detector.SetName("UV");
        detector.canInjectFront = detector.canInjectRear = true;
        instruments.setups.push_back(detector);
        // The instrument method is stored first, since the method set refers to it by name.
        ASSERT_EQ(instruments.Store("admin"), 0);
        MethSet set;
        set.SetName("Assay");
        set.instMethName = instruments.GetName();
        ASSERT_EQ(set.Store("admin"), 0);
        // Two status periods pass so that a first status can arrive; the check on lastStatus
        // confirms it.
        advance(CMainFrame::kStatusPeriodMs);
        advance(CMainFrame::kStatusPeriodMs);
        ASSERT_TRUE(doc->lastStatus);
    }

    LastAction& lastAction() { return static_cast<TolvaneApp*>(app)->m_lastAction; }

    std::size_t queued()
    {
        SampleSetQueueEntries entries;
        SampleSetQueueEntry* running = nullptr;
        EXPECT_EQ(doc->chromSys->ReadQueue(entries, &running), ACQ_OK);
        // The running entry is counted with the waiting ones, so a method counts as 1 whether or
        // not it has already started. The caller of ReadQueue owns the running entry, hence the
        // delete; the pointer stays null when nothing runs.
        const std::size_t count = entries.size() + (running != nullptr ? 1 : 0);
        delete running;
        return count;
    }

    std::vector<std::pair<int, CString>> recorded;
    int runDialogs = 0;
};

TEST_F(LastActionRepeatTest, ASingleInjectionOpensTheActiveBarsDialog)
{
    connect();
    // Shows that connecting alone opens no dialog, so the one found later comes from Execute().
    ASSERT_EQ(frame->m_wndExpressBar.SingleInjection(), nullptr);
    lastAction().Set(LastAction::SingleInjection, nullptr);
    lastAction().Execute();
    EXPECT_NE(frame->m_wndExpressBar.SingleInjection(), nullptr);
}

TEST_F(LastActionRepeatTest, AStoredMethodIsOpenedAndRunAndOneThatIsGoneRunsNothing)
{
    connect();
    SampleSetMethod stored;
    stored.SetName("M1");
    SampleSetLine line(SampleSetLine::kInjectSamples);
    line.platePosition = "1";
    // Must be the name of the method set that connect() stored.
    line.methSetName = "Assay";
    line.injVolume = 5.0;
    line.runTime = 1.0;
    stored.lines.push_back(line);
    ASSERT_EQ(stored.Store("admin"), 0);

    lastAction().Set(LastAction::RunSampleSetMethod, "M1");
    lastAction().Execute();
    EXPECT_EQ(runDialogs, 1);
    EXPECT_EQ(recorded, (std::vector<std::pair<int, CString>>{{LastAction::RunSampleSetMethod, "M1"}}));
    EXPECT_EQ(queued(), 1u) << "the method runs";

    // The list is emptied so that the check below sees the second action alone; runDialogs is not
    // reset, so it must stay at 1.
    recorded.clear();
    lastAction().Set(LastAction::RunSampleSetMethod, "Gone");
    lastAction().Execute();
    EXPECT_EQ(runDialogs, 1) << "no run dialog";
    EXPECT_TRUE(recorded.empty());
    EXPECT_EQ(queued(), 1u) << "nothing more queued";
}

} // namespace
} // namespace runtest
