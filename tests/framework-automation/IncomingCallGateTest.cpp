// Calls from another program that arrive while a nested loop runs: each is answered "retry later" during
// the loop, its caller sends it again, and it is served once the loop has ended, after the code that
// opened the loop has finished with what the call would have torn down.
#include "IdleRunSamples.h"
#include "PeerProcess.h"

#include <QTimer>
#include <dialogs/WorkingDialog.h>
#include <framework/core/IncomingCallGate.h>
#include <framework/ui/automation/AutomationServer.h>
#include <framework/ui/automation/IKestrawn.h>
#include <framework/ui/automation/RunningObjectTable.h>
#include <framework/ui/drawing/CPrinterDevice.h>
#include <framework/ui/drawing/PrintJob.h>
#include <framework/ui/web/SyncScriptCall.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDialog.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/ModalHook.h>
#include <framework/ui/windows/TrackingLoop.h>
#include <gtest/gtest.h>
#include <memory>
#include <tests/support/TestEnvironment.h>

using namespace automation;
using kwtest::PeerProcess;

namespace {

// What the code that opened a loop goes on working with once the loop has ended.
struct Work
{
    int pages = 42;
};

// Served here; a call of IsReady tears down the work, as a call that closes a document would.
class TearingRunSamples final : public kwtest::IdleRunSamples
{
public:
    std::unique_ptr<Work> work;
    int asked = 0;

    bool IsReady() override
    {
        ++asked;
        work.reset();
        return true;
    }
};

class PrintingView final : public IPrintable
{
public:
    explicit PrintingView(std::function<void()> onPrint) : m_onPrint(std::move(onPrint)) {}
    void OnBeginPrinting(CDC*, CPrintInfo*) override {}
    void OnPrepareDC(CDC*, CPrintInfo*) override {}
    void OnPrint(CDC*, CPrintInfo*) override { m_onPrint(); }
    void OnEndPrinting(CDC*, CPrintInfo*) override {}

private:
    std::function<void()> m_onPrint;
};

using Inside = std::function<void()>;

// A nested loop of one kind: runs `inside` while the loop runs, then lets the loop end and returns
// without handling events.
struct NestedLoop
{
    const char* name;
    std::function<void(const Inside&)> run;
};

void modalDialog(const Inside& inside)
{
    AfxSetModalHook([&](CWnd& modal) {
        inside();
        static_cast<CDialog&>(modal).EndDialog(IDOK);
    });
    CDialog dialog(0);
    dialog.DoModal();
    AfxSetModalHook({});
}

void messageBox(const Inside& inside)
{
    AfxSetModalHook([&](CWnd& modal) {
        inside();
        dynamic_cast<CMessageBoxWnd&>(modal).Answer(IDOK);
    });
    AfxMessageBox("The run has ended.", MB_OK);
    AfxSetModalHook({});
}

void workingWindow(const Inside& inside)
{
    WorkingDialog working;
    working.Create("Reading the bus");
    inside();
    working.DestroyWindow();
}

// `held` answers only once `inside` has run.
void outgoingCall(PeerProcess& holder, IKestrawn& held, const Inside& inside)
{
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(holder.nextLine(), "asked");
        inside();
        holder.send("answer");
    });
    EXPECT_TRUE(held.IsReady());
    EXPECT_EQ(held.LastStatus(), Ok);
}

void scriptCall(const Inside& inside)
{
    using namespace kw::web;
    SyncScriptCall::Run(
        [&](const SyncScriptCall::Answer& answer) {
            QTimer::singleShot(0, [&inside, answer] {
                inside();
                answer(ScriptResult{ScriptStatus::Ok, QVariant()});
            });
        },
        30000);
}

void print(const Inside& inside)
{
    auto printer =
        CPrinterDevice::CreatePdf(CString(kwtest::newScratchFolder("print") + "/job.pdf"), CPageSetup());
    ASSERT_TRUE(printer);
    PrintingView view(inside);
    CPrintInfo info;
    info.SetMaxPage(1);
    EXPECT_EQ(RunPrintJob(view, *printer->GetDC(), info, "Job"), 1);
    EXPECT_TRUE(printer->Finish(true));
}

void popupMenu(const Inside& inside)
{
    AfxSetPopupMenuHook([&](CMenu&) {
        inside();
        return 0u;
    });
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 100, "Copy");
    menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr);
    AfxSetPopupMenuHook({});
}

// A drag: the loop runs until the window lets the mouse go.
void trackedDrag(const Inside& inside)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "Dragged", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, 0));
    QTimer::singleShot(0, [&] {
        inside();
        ReleaseCapture();
    });
    kw::ui::RunTrackingLoop(wnd, [](const MSG&) { return kw::ui::TrackStep::Pass; });
    wnd.DestroyWindow();
}

class IncomingCallGateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!AutomationServer::Instance().IsAvailable()) {
            if (kwtest::servicesRequired()) {
                FAIL() << "no session bus";
            }
            GTEST_SKIP() << "no session bus";
        }
        kwtest::setSetting(QStringLiteral("Timeouts/AutomationMs"), 10000);
        kwtest::setSetting(QStringLiteral("Automation/Programs/Kestrawn"), kwtest::missingProgram());
        const ObjectRef ref = object.Export();
        caller = std::make_unique<PeerProcess>(
            QStringList{"caller", QString::fromStdString(ref.service), QString::fromStdString(ref.path)});
        ASSERT_EQ(caller->nextLine(), "ready");
    }

    TearingRunSamples object;
    std::unique_ptr<PeerProcess> caller;
};

TEST_F(IncomingCallGateTest, ACallFromAnotherProgramWaitsUntilEachKindOfNestedLoopHasEnded)
{
    // Ending a program handles events: the one that holds its answer lives as long as the table.
    PeerProcess holder({"holder", "Kestrawn:HELD"});
    ASSERT_EQ(holder.nextLine(), "ready");
    DispatchConnection connection;
    ASSERT_EQ(RunningObjectTable::Connect("Kestrawn:HELD", "", "", "", "", RunningObjectTable::FindOrStart,
                                          connection, nullptr, 0),
              Ok);
    IKestrawn held;
    held.AttachDispatch(std::move(connection));

    const NestedLoop loops[] = {
        {"a modal dialog", modalDialog},
        {"a message box", messageBox},
        {"a working window", workingWindow},
        {"the wait for another program's answer",
         [&](const Inside& inside) { outgoingCall(holder, held, inside); }},
        {"a synchronous call into a page's script", scriptCall},
        {"a print", print},
        {"a tracked popup menu", popupMenu},
        {"a drag of a rectangle or a bar", trackedDrag},
    };
    for (const NestedLoop& loop : loops) {
        SCOPED_TRACE(loop.name);
        object.work = std::make_unique<Work>();
        Work* const opened = object.work.get();
        const int asked = object.asked;
        loop.run([&] {
            caller->send("call");
            EXPECT_EQ(caller->nextLine(), "probe refused");
            EXPECT_EQ(object.asked, asked);
        });
        EXPECT_EQ(opened->pages, 42) << "the call ran inside the loop";
        EXPECT_EQ(caller->nextLine(), "call 0");
        EXPECT_EQ(object.asked, asked + 1);
    }
}

TEST_F(IncomingCallGateTest, ACallStillRefusedAtItsTimeOutFailsAsBusy)
{
    kwtest::setSetting(QStringLiteral("Timeouts/AutomationMs"), 300);
    modalDialog([&] {
        caller->send("call");
        EXPECT_EQ(caller->nextLine(), "probe refused");
        EXPECT_EQ(caller->nextLine(), QByteArray("call ") + QByteArray::number(Busy));
    });
    EXPECT_EQ(object.asked, 0);
}

TEST_F(IncomingCallGateTest, ALoopThatWaitsForCallsTakesThemWhileItsWorkingWindowIsUp)
{
    object.work = std::make_unique<Work>();
    workingWindow([&] {
        const IncomingCallGate::Admit clientCalls;
        caller->send("call");
        // Both answered at once, in either order.
        const QByteArrayList lines{caller->nextLine(), caller->nextLine()};
        EXPECT_TRUE(lines.contains("probe answered")) << lines.join('|').toStdString();
        EXPECT_TRUE(lines.contains("call 0")) << lines.join('|').toStdString();
        // A dialog opened inside it closes the gate again.
        modalDialog([&] {
            caller->send("call");
            EXPECT_EQ(caller->nextLine(), "probe refused");
        });
        EXPECT_EQ(caller->nextLine(), "call 0");
    });
    EXPECT_EQ(object.asked, 3);
}

} // namespace
