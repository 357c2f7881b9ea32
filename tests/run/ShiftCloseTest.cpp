// Closing run samples with Shift held shuts this computer's servers down with it, once the user agreed
// and with the right to: the processing monitor and the message centre (programs registered on the bus)
// end, the processing server is told once, the instrument server ends, and the shut-down is audited.
// Without Shift, with No, or without the right, everything keeps running; with the processing server
// down the close goes on.
// Shift itself is held by ShiftClosePersonTest with real X input; here the close takes the path Shift
// chooses, so that its answers, the right and a processing server that is down can be varied.
#include "RunTestSupport.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <model/data/acquisition/ProcessingServer.h>
#include <resources/procserver_ids.h>
#include <tests/framework-automation/PeerProcess.h>
#include <tests/processing-server/ProcServerProcess.h>

using namespace runtest;

namespace {

constexpr int kAuditNodeServersShutDown = 82;

class ShiftCloseTest : public RunSamplesTest
{
protected:
    void SetUp() override
    {
        RunSamplesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        makeSystem("LC1", {{9, 1}, {7, 2}});
        monitor = std::make_unique<kwtest::PeerProcess>(QStringList{"recorder", CDrummelinDoc::kProcessingMonitor,
                                                                     "Config", "", "All", "All"});
        messages = std::make_unique<kwtest::PeerProcess>(
            QStringList{"recorder", CDrummelinDoc::kMessageCentre, "Config", "", "All", "All"});
        ASSERT_EQ(monitor->nextLine(), "ready");
        ASSERT_EQ(messages->nextLine(), "ready");
        ASSERT_TRUE(processing.Start(location.folder));
        openWindow();
        doc->SelectSystem(CString("testnode"), CString("LC1"));
        ASSERT_TRUE(doc->instrumentServer);
    }

    // Closes the run-samples window, by the shut-down path when `shift` as a close with Shift held takes
    // it; each message box shown is noted and answered with `answer`.
    void close(bool shift, int answer)
    {
        AfxSetModalHook([this, answer](CWnd& modal) {
            auto* box = dynamic_cast<CMessageBoxWnd*>(&modal);
            ASSERT_NE(box, nullptr);
            shown.push_back(box->GetText());
            box->Answer(answer);
        });
        if (shift)
            doc->ShutDownNodeServers();
        doc->OnCloseDocument(); // where every close of the window ends
        AfxSetModalHook({});
        doc = nullptr;
        frame = nullptr;
        view = nullptr;
    }

    // Whether the servers and programs are still there, after the time they would take to end.
    bool shutDown()
    {
        const bool gone = kwtest::waitUntil([this] {
            return !monitor->running() && !messages->running() && !server.IsRunning();
        });
        return gone;
    }
    bool allRunning()
    {
        kwtest::waitUntil([] { return false; }, 500);
        return monitor->running() && messages->running() && server.IsRunning();
    }

    std::unique_ptr<kwtest::PeerProcess> monitor;
    std::unique_ptr<kwtest::PeerProcess> messages;
    ProcServerProcess processing;
    std::vector<CString> shown;
};

TEST_F(ShiftCloseTest, WithShiftAndYesTheServersShutDownAndTheProcessingServerIsToldOnce)
{
    close(true, IDYES);

    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], Resources::format(IDS_SHUTDOWN_NODE_QUESTION, CString("testnode")));
    EXPECT_TRUE(shutDown()) << "the monitor, the message centre and the instrument server ended";
    EXPECT_EQ(processing.MemberCalls(ProcessingServer::kRunSamplesClosing), 1);
    EXPECT_EQ(auditTexts(kAuditNodeServersShutDown), std::vector<CString>{CString("testnode")});
}

TEST_F(ShiftCloseTest, WithTheProcessingServerDownTheCloseGoesOn)
{
    processing.Kill();
    close(true, IDYES);

    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shutDown());
    EXPECT_EQ(auditTexts(kAuditNodeServersShutDown).size(), 1u);
}

struct RefusedClose
{
    const char* name;
    bool shift;
    int answer;
    const char* user; // null: the administrator
    size_t messages;
};

class ShiftCloseRefusedTest : public ShiftCloseTest, public ::testing::WithParamInterface<RefusedClose>
{
};

// Each way of closing that leaves the servers running; only the right's absence is told.
TEST_P(ShiftCloseRefusedTest, NothingIsShutDown)
{
    const RefusedClose& c = GetParam();
    if (c.user != nullptr)
        logOn(c.user, testdb::kChemistPassword);
    close(c.shift, c.answer);
    EXPECT_EQ(shown.size(), c.messages);
    if (c.user != nullptr && !shown.empty())
        EXPECT_EQ(shown[0], Resources::format(IDS_SHUTDOWN_NODE_NO_RIGHT, CString("testnode")));
    EXPECT_TRUE(allRunning());
    EXPECT_EQ(processing.MemberCalls(ProcessingServer::kRunSamplesClosing), 0);
    EXPECT_TRUE(auditTexts(kAuditNodeServersShutDown).empty());
}

INSTANTIATE_TEST_SUITE_P(Closes, ShiftCloseRefusedTest,
                         ::testing::Values(RefusedClose{"WithoutShift", false, IDYES, nullptr, 0},
                                           RefusedClose{"AnsweredNo", true, IDNO, nullptr, 1},
                                           RefusedClose{"WithoutTheRight", true, IDOK, "chem", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
