// A server started for tests can hold a system and a bus card's problem from its first moment, so that
// this computer's own system can be taken apart and rebuilt end to end; a server not started for tests
// refuses both.
#include "AcqServerProcess.h"

#include <gtest/gtest.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <tests/support/TestEnvironment.h>

namespace {

TEST(StartUpBus, ADemonstrationSystemAndABusStatusAreThereFromTheStartAndOnceOnly)
{
    Password::SetHashLimits(Password::HashLimits::Minimum);
    AcqServerProcess server;
    server.SetOptions({QStringLiteral("--demo-system"), QStringLiteral("Local System"),
                       QStringLiteral("--bus-status"), QStringLiteral("-14")});
    ASSERT_TRUE(server.Start(kwtest::newScratchFolder(QStringLiteral("nodb")), QString()));
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "first start" : "restarted on its saved state");
        std::unique_ptr<ASUtil> node = server.Node();
        NodeConfig bus;
        ASSERT_EQ(node->GetConfig(bus), ACQ_OK);
        EXPECT_EQ(bus.busStatus, -14);
        EXPECT_EQ(bus.instruments.size(), 6u) << "the instruments are not put on a second time";
        ChromSysConfig system;
        ASSERT_EQ(node->GetSystemConfiguration(CString("Local System"), system, true), ACQ_OK);
        EXPECT_EQ(system.instruments.size(), 6u);
        ChromSys client;
        EXPECT_EQ(client.Connect(CString(), CString("Local System"), CString("chem"), CString("DEMO")),
                  ACQ_OK)
            << "on line";
        if (start == 0) {
            ASSERT_TRUE(server.Restart());
        }
    }
}

TEST(StartUpBus, OnlyAServerStartedForTestsTakesThem)
{
    const QString socket = kwtest::newScratchFolder(QStringLiteral("acqd")) + QStringLiteral("/acqd.sock");
    for (const QStringList& options : {QStringList{QStringLiteral("--demo-system"), QStringLiteral("LC9")},
                                       QStringList{QStringLiteral("--bus-status"), QStringLiteral("-3")}}) {
        QByteArray errors;
        EXPECT_EQ(
            AcqServerProcess::Refusal(QStringList{QStringLiteral("--socket"), socket} + options, errors), 2);
        EXPECT_TRUE(errors.contains("--test")) << errors.toStdString();
    }
}

} // namespace
