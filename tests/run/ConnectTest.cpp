// Connecting a system: the system dialog, other users, service dates, the audit record and the hint.
#include "RunTestSupport.h"

#include <base/data/AuditorBase.h>
#include <base/data/MsgBoard.h>
#include <base/data/ProjectContext.h>
#include <dialogs/SelectSystemDlg.h>
#include <framework/ui/automation/RunningObjectTable.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <resources/run_ids.h>
#include <run/ManyUsersDlg.h>

using namespace runtest;

namespace {

// These three instruments make up LC1 wherever service dates play no part; the first test compares
// the connected count with this list's size.
const std::vector<TestInstrument> kInstruments = {{9, 1}, {7, 2}, {4, 3}};

class ConnectTest : public RunSamplesTest
{
protected:
    // Answers the system dialog with the system of that full name.
    static bool chooseSystem(CWnd& modal, const char* fullName)
    {
        // A null cast means some other window is showing; the false return lets a hook go on to
        // try the next window type.
        auto* select = dynamic_cast<SelectSystemDlg*>(&modal);
        if (select == nullptr)
            return false;
        const SystemInfos& systems = select->GetSystems();
        // True means the system dialog was answered, not that the name was found: without a match
        // the selection is left as it was and OK is pressed all the same. The name must equal
        // FullName() exactly, as in "LC1 on testnode".
        for (std::size_t i = 0; i < systems.size(); ++i) {
            if (systems[i].FullName() == fullName)
                select->GetList().SetCurSel(int(i));
        }
        select->OnOK();
        return true;
    }

    bool registered(const char* system)
    {
        return automation::RunningObjectTable::IsRunning(CDrummelinDoc::RunningObjectName(CString(system)),
                                                         CString(), CString(), CString()) != 0;
    }
};

TEST_F(ConnectTest, AnotherUserConnectedTwiceIsListedOnceThenTheSystemIsAuditedAndAnnounced)
{
    makeSystem("LC1", kInstruments);
    openWindow();
    // Both results stay in locals until the test ends, so neither is destroyed before
    // ConnectSystem has run. The single "chem" expected below rests on the same name connecting
    // twice.
    auto first = otherUser("chem");
    auto second = otherUser("chem");

    std::vector<CString> listed;
    CString question;
    // The hook runs for windows opened while ConnectSystem is on the stack, so listed and question
    // are filled by the time that call returns. The system dialog is tried first, then the
    // other-users dialog; a third kind fails the test.
    AfxSetModalHook([&](CWnd& modal) {
        if (chooseSystem(modal, "LC1 on testnode"))
            return;
        if (auto* many = dynamic_cast<ManyUsersDlg*>(&modal)) {
            for (int i = 0; i < many->GetList().GetCount(); ++i) {
                CString name;
                many->GetList().GetText(i, name);
                listed.push_back(name);
            }
            modal.GetDlgItemText(IDC_MANY_USERS_TEXT, question);
            many->EndDialog(IDOK);
            return;
        }
        ADD_FAILURE() << "unexpected window";
    });
    doc->ConnectSystem(frame);

    EXPECT_EQ(listed, std::vector<CString>{CString("chem")});
    EXPECT_NE(question.Find("LC1"), -1);
    ASSERT_TRUE(doc->config);
    EXPECT_TRUE(doc->chromSys);
    EXPECT_TRUE(doc->chromSys2);
    EXPECT_TRUE(doc->instrumentServer);
    EXPECT_EQ(doc->systemName, CString("LC1"));
    EXPECT_EQ(doc->node, CString("testnode"));
    EXPECT_EQ(doc->config->instruments.size(), kInstruments.size());
    EXPECT_EQ(auditTexts(AuditorBase::SystemConnected), std::vector<CString>{CString("LC1")});
    EXPECT_EQ(view->Count(runhint::kSystemConnected), 1);
    EXPECT_EQ(doc->closeCountdownArmed, 0);
    EXPECT_TRUE(registered("LC1"));
}

TEST_F(ConnectTest, RefusingTheOtherUsersOrCancellingTheSystemDialog)
{
    makeSystem("LC1", kInstruments);
    openWindow();
    auto other = otherUser("chem");

    // Cancel in the system dialog: the window stays, without a system.
    AfxSetModalHook([](CWnd& modal) { static_cast<CDialog&>(modal).EndDialog(IDCANCEL); });
    doc->ConnectSystem(frame);
    EXPECT_FALSE(doc->config);
    EXPECT_EQ(doc->closeCountdownArmed, 0);
    EXPECT_EQ(view->Count(runhint::kSystemConnected), 0);

    // Refusing to work beside the other user closes the program on the next tick.
    AfxSetModalHook([](CWnd& modal) {
        // The system dialog is confirmed here; the window that follows, the question about the
        // other user, is cancelled.
        if (!chooseSystem(modal, "LC1 on testnode"))
            static_cast<CDialog&>(modal).EndDialog(IDCANCEL);
    });
    doc->ConnectSystem(frame);
    EXPECT_EQ(doc->closeCountdownArmed, 1);
    EXPECT_EQ(doc->pollBusy, 1);
    EXPECT_EQ(view->Count(runhint::kSystemConnected), 0);
    // The connection is audited once although the user refused and no kSystemConnected hint went
    // out: the record does not depend on the answer. The cancelled attempt before it adds nothing.
    EXPECT_TRUE(auditTexts(AuditorBase::SystemConnected).size() == 1u);
    // The armed countdown closes the program when the clock moves, not inside ConnectSystem, so
    // the checks on doc and view have to stand before this line.
    FrameworkClock::instance().advance(50);
    EXPECT_EQ(CMainFrame::Instance(), nullptr); // the main window closed, and the window with it
    EXPECT_EQ(mainGuard.get(), nullptr);
}

TEST_F(ConnectTest, ASystemThatCannotBeConnectedKeepsTheSystemDialogOpenWithTheReason)
{
    openWindow(); // LC1 is a laboratory system, but its server does not run it
    CString message;
    bool stillOpen = false;
    AfxSetModalHook([&](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            message = box->GetText();
            box->Answer(IDOK);
            return;
        }
        auto* select = dynamic_cast<SelectSystemDlg*>(&modal);
        ASSERT_NE(select, nullptr);
        chooseSystem(modal, "LC1 on testnode");
        // Read before EndDialog, which ends the modal state and would hide whether OnOK had left
        // the dialog open.
        stillOpen = select->ContinueModal();
        select->EndDialog(IDCANCEL);
    });
    doc->ConnectSystem(frame);
    EXPECT_TRUE(stillOpen);
    EXPECT_NE(message.Find("LC1"), -1);
    EXPECT_NE(message.Find("2929"), -1);
    EXPECT_FALSE(doc->config);
    EXPECT_EQ(doc->closeCountdownArmed, 0);
}

TEST_F(ConnectTest, SelectSystemWithNothingNamedAndNoWaitingCallerDoesNothing)
{
    makeSystem("LC1", kInstruments);
    openWindow();
    AfxSetModalHook([](CWnd&) { ADD_FAILURE() << "no window expected"; });
    // Both names are empty and no progress object has been set, so there is neither a system to
    // connect nor a caller to ask for. With a progress object the same call opens the system
    // dialog.
    doc->SelectSystem(CString(), CString());
    EXPECT_FALSE(doc->config);
    EXPECT_FALSE(registered(""));
    EXPECT_EQ(doc->closeCountdownArmed, 0);
}

TEST_F(ConnectTest, SelectSystemRefusesASystemTheUserMayNotUse)
{
    makeSystem("LC1", kInstruments);
    makeSystem("LC9", {{9, 11}});
    openWindow();
    AfxSetModalHook([](CWnd&) { ADD_FAILURE() << "no window expected"; });
    // LC9 runs on the server but is not one of the laboratory's systems.
    doc->SelectSystem(CString("testnode"), CString("LC9"));
    EXPECT_FALSE(doc->config);
    EXPECT_FALSE(doc->chromSys);
    // A named system that is refused arms the countdown, unlike the call without names, which
    // leaves the program open.
    EXPECT_EQ(doc->closeCountdownArmed, 1);
}

// One row of the service-date table: who logs on, with which switch, and what must follow. At most
// one of answer and refusedWithoutAsking is set, and in AllowedAndNotAsked neither is.
struct ServiceCase
{
    // Becomes the last part of the test's name, so it must be unique and hold just letters, digits
    // and underscores.
    const char* name;
    const char* user;
    const char* password;
    bool ignoreServiceDate;
    int answer; // to the yes/no question; 0 when none is expected
    bool refusedWithoutAsking;
    bool connected;
    int severity; // of the message-board entry
};

class ServiceDateTest : public ConnectTest, public ::testing::WithParamInterface<ServiceCase>
{
};

TEST_P(ServiceDateTest, AnInstrumentPastItsServiceDate)
{
    const ServiceCase& c = GetParam();
    // Just the second instrument has a date in the past: the first has none and the third's lies
    // in 2999. That is why the boxes must name Instrument 2.
    makeSystem("LC1", {{9, 1}, {7, 2, "2001-01-31"}, {4, 3, "2999-12-31"}});
    logOn(c.user, c.password);
    if (c.ignoreServiceDate) {
        const char* argv[] = {"Kestrawn", "/ignoreServiceDate"};
        app->SetCommandLine(2, const_cast<char**>(argv));
    }
    openWindow();

    int questions = 0;
    int refusals = 0;
    AfxSetModalHook([&](CWnd& modal) {
        auto* box = dynamic_cast<CMessageBoxWnd*>(&modal);
        ASSERT_NE(box, nullptr);
        EXPECT_NE(box->GetText().Find("Instrument 2"), -1);
        if (box->GetType() & MB_YESNO) {
            ++questions;
            box->Answer(c.answer);
        } else {
            ++refusals;
            EXPECT_NE(box->GetText().Find(Resources::string(IDS_SERVICE_DATE_REFUSED)), -1);
            box->Answer(IDOK);
        }
    });
    doc->SelectSystem(CString("testnode"), CString("LC1"));

    // For AllowedAndAnsweredNo this gives one question, no refusal, no hint and an armed
    // countdown; for NotAllowed no question, one refusal, no hint and an armed countdown.
    EXPECT_EQ(questions, c.answer != 0 ? 1 : 0);
    EXPECT_EQ(refusals, c.refusedWithoutAsking ? 1 : 0);
    EXPECT_EQ(view->Count(runhint::kSystemConnected), c.connected ? 1 : 0);
    EXPECT_EQ(doc->closeCountdownArmed, c.connected ? 0 : 1);
    EXPECT_EQ(doc->startupQuestionShowing, c.connected ? 0 : 1);

    std::vector<MsgBoard::Message> messages;
    ASSERT_EQ(MsgBoard::Fetch(*context->Shared(), 0, messages), 0);
    // The entry is expected in all four rows, including the one where the user is not asked.
    const auto entry = std::find_if(messages.begin(), messages.end(), [](const MsgBoard::Message& m) {
        return m.stringId == IDS_SERVICE_DATE_PASSED.value;
    });
    ASSERT_NE(entry, messages.end());
    EXPECT_EQ(entry->severity, c.severity);
    EXPECT_EQ(entry->category, 2);
}

// The switch /ignoreServiceDate spares admin the question but does not help chem: the fourth row
// has it set and still expects a refusal, at severity 3 instead of 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceDateTest,
    ::testing::Values(
        ServiceCase{"AllowedAndAnsweredYes", "admin", testdb::kAdminPassword, false, IDYES, false, true, 2},
        ServiceCase{"AllowedAndAnsweredNo", "admin", testdb::kAdminPassword, false, IDNO, false, false, 2},
        ServiceCase{"AllowedAndNotAsked", "admin", testdb::kAdminPassword, true, 0, false, true, 2},
        ServiceCase{"NotAllowed", "chem", testdb::kChemistPassword, true, 0, true, false, 3}),
    [](const ::testing::TestParamInfo<ServiceCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

TEST_F(ConnectTest, TheChromatographyProjectNameIsKeptForTheNextRunSamplesWindow)
{
    {
        // The inner block destroys this document before the next one is created, so the second can
        // get the name just from what StoreChromProjectName kept outside the object.
        CDrummelinDoc first;
        EXPECT_EQ(first.GetChromProjectName(), CString());
        first.chromProjectName = CString("Assays 2026");
        first.StoreChromProjectName();
    }
    CDrummelinDoc next;
    EXPECT_EQ(next.GetChromProjectName(), CString("Assays 2026"));
}

} // namespace

namespace {

TEST_F(ConnectTest, ACallerWaitingWithAProgressObjectLetsTheUserChooseTheSystem)
{
    makeSystem("LC1", kInstruments);
    openWindow();
    // The waiting progress object is what makes the empty names below lead to the system dialog
    // instead of to nothing.
    doc->Automation().WantProgress(automation::ObjectRef{":1.99", "/org/kestrawn/Automation/o1"});
    int dialogs = 0;
    AfxSetModalHook([&](CWnd& modal) {
        ++dialogs;
        chooseSystem(modal, "LC1 on testnode");
    });
    doc->SelectSystem(CString(), CString());
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(doc->config);
    EXPECT_TRUE(doc->Automation().Progress().IsNull());
}

TEST_F(ConnectTest, WithoutASystemTheWindowStartsNoPoll)
{
    openWindow();
    frame->OnRunViewReady(true);
    // Three full status periods pass, so a running poll would have had time to send a kStatus
    // hint.
    FrameworkClock::instance().advance(3 * CMainFrame::kStatusPeriodMs);
    EXPECT_EQ(view->Count(runhint::kStatus), 0);
}

} // namespace
