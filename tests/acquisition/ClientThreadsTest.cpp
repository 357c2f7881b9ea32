// The acquisition clients as the workstation's threads use them at once: an instrument panel's thread finds
// its instrument and sets its readings through a client of its own, while the main thread polls the
// system's status through another and sees each reading arrive.
#include "AcqServerProcess.h"

#include <QDeadlineTimer>
#include <atomic>
#include <base/data/Environment.h>
#include <gtest/gtest.h>
#include <memory>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <tests/support/TestEnvironment.h>
#include <thread>

namespace {

constexpr int kReadings = 5;

// System LC1 of one instrument that its own control panel drives, at bus address 11.
void makePanelSystem(ASUtil& node)
{
    InstConfig panel;
    panel.type = 100;
    panel.model = "K6244";
    panel.address = 11;
    panel.identifier = CString("PX-11");
    panel.name = CString("Proxy 11");
    ASSERT_EQ(node.AddInstrument(panel), ACQ_OK);
    ChromSysConfig config{CString("LC1"), CString()};
    config.instruments.push_back(panel);
    SystemInfo record;
    record.name = "LC1";
    ASSERT_NE(node.SaveSystem(config, record), 0);
    ASSERT_EQ(node.BringSystemOnLine(NodeInfo(), record), ACQ_OK);
}

double lamp(ChromSys& client)
{
    SystemStatus* read = nullptr;
    const std::unique_ptr<SystemStatus> status(client.GetStatus(&read) == ACQ_OK ? read : nullptr);
    for (const InstStatus& instrument : status ? status->instStatuses : InstStatuses())
        if (instrument.name == CString("Proxy 11"))
            return instrument.Value("lamp");
    return -1.0;
}

TEST(AcquisitionClientThreads, APanelThreadSetsReadingsWhileTheMainThreadPollsTheStatus)
{
    Password::SetHashLimits(Password::HashLimits::Minimum);
    AcqServerProcess server;
    ASSERT_TRUE(server.Start(kwtest::newScratchFolder(QStringLiteral("nodb")), QString()));
    std::unique_ptr<ASUtil> node = server.Node();
    makePanelSystem(*node);
    ChromSys status;
    ASSERT_EQ(status.Connect(CString(), CString("LC1"), CString("chem"), CString("DEMO")), ACQ_OK);

    std::atomic<int> panelResult{-1};
    std::thread panel([&] {
        InstrumentServer instruments;
        int rc = instruments.Connect(CString(), CString("chem"), Environment::InstrumentServerCredential());
        const int address = rc == ACQ_OK ? instruments.GetInstance(CString("Proxy 11")) : -1;
        for (int value = 1; rc == ACQ_OK && value <= kReadings; ++value)
            rc =
                address < 0 ? ACQ_NO_SYSTEM : instruments.SetInstrumentValue(address, CString("lamp"), value);
        panelResult = rc;
    });
    // A bounded wait for the other thread's last reading, polling as the run-samples window does.
    const auto panelFailed = [&] { return panelResult.load() != -1 && panelResult.load() != ACQ_OK; };
    double seen = -1.0;
    for (const QDeadlineTimer deadline(60000); seen != kReadings && !panelFailed() && !deadline.hasExpired();)
        seen = lamp(status);
    panel.join();
    EXPECT_EQ(panelResult.load(), ACQ_OK);
    EXPECT_EQ(seen, double(kReadings));
}

} // namespace
