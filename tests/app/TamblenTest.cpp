// The local instrument bus: what the filter keeps of what the bus reports, and the wait for a node that
// does not finish starting, against a real kestrawn-acqd on the manual clock.
#include <QDir>
#include <QFile>
#include <app/Tamblen.h>
#include <base/data/Environment.h>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <gtest/gtest.h>
#include <model/data/acquisition/AcqStatus.h>
#include <resources/admin_ids.h>
#include <tests/acquisition/AcqServerProcess.h>
#include <tests/base-data/TestDatabase.h>
#include <tests/support/TestEnvironment.h>

namespace {

// Makes the instrument entries that the tests in both suites work on. The filter tests put them
// into lists by hand and call Tamblen without a server, so only type, flags, name and the AllowSim
// setting decide the result. The connect tests run against a server process on a manual clock, add
// entries to its bus and read them back. There the order counts: connect first, then add or save,
// then read the bus before asking whether the system changed.
InstConfig busEntry(int type, int flags, const char* identifier)
{
    InstConfig entry;
    entry.type = type;
    entry.flags = flags;
    entry.identifier = identifier;
    return entry;
}

InstConfigs busList(std::initializer_list<InstConfig> entries)
{
    InstConfigs list;
    list.assign(entries.begin(), entries.end());
    return list;
}

// The types of the entries, in list order.
std::vector<int> busTypes(const InstConfigs& list)
{
    std::vector<int> types;
    for (const InstConfig& entry : list)
        types.push_back(entry.type);
    return types;
}

// Holds the AllowSim setting for one scope, through the machine settings file that the filter
// reads.
class AllowSimSetting
{
public:
    explicit AllowSimSetting(const QVariant& value)
    {
        // The folder may not exist yet; mkpath creates missing parents and also succeeds when all
        // is there.
        QDir().mkpath(QFileInfo(Environment::MachineSettingsFile()).absolutePath());
        // An invalid QVariant, the {} in the table, writes nothing, so the case runs with the
        // setting missing rather than set to 0.
        if (value.isValid()) {
            EXPECT_TRUE(Environment::SetMachineValue(QString::fromLatin1(Tamblen::kAllowSimSetting), value));
        }
    }
    // Removes the whole file, not just the one value, so no case sees the setting of the case
    // before it.
    ~AllowSimSetting() { QFile::remove(Environment::MachineSettingsFile()); }
};

} // namespace

TEST(TamblenFilterTest, KeepsWhatASystemMayHoldCountingOnlyFlaggedEntries)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, int>> bus; // type, flags
        QVariant allowSim;
        std::vector<int> kept;
    };
    // Flagged entries count towards the limits: two of type 1, one of type 4. Two flagged type-1
    // entries also drive out every type 32, flagged or not. In the unflagged case six entries go
    // in and six come out, because only one of them counts.
    const Case cases[] = {
        {"three flagged type-1 leave two", {{1, 1}, {1, 1}, {1, 1}}, {}, {1, 1}},
        {"a flagged 32 beside two flagged 1 removes every 32",
         {{32, 1}, {1, 1}, {32, 0}, {1, 1}},
         {},
         {1, 1}},
        {"one flagged 1 keeps the 32", {{32, 1}, {1, 1}, {1, 0}}, {}, {32, 1, 1}},
        {"two flagged type-4 leave one", {{4, 1}, {4, 1}}, {}, {4}},
        {"unflagged entries do not count",
         {{4, 0}, {4, 0}, {1, 0}, {1, 0}, {1, 0}, {4, 1}},
         {},
         {4, 4, 1, 1, 1, 4}},
        {"type 2 without AllowSim", {{2, 1}, {9, 1}}, {}, {9}},
        {"type 2 with AllowSim", {{2, 1}, {9, 1}}, 1, {2, 9}},
        {"AllowSim as a word counts as 0", {{2, 1}}, QStringLiteral("yes"), {}},
        {"other types always go",
         {{5, 1}, {8, 1}, {10, 0}, {12, 1}, {13, 1}, {29, 1}, {3, 1}},
         1,
         {13, 29, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew in each pass and destroyed at its end, before the next case writes its own
        // value.
        AllowSimSetting setting(c.allowSim);
        NodeConfig node;
        int n = 0;
        // Numbers the entries 1, 2, 3 and so on, to give each its own identifier. The QByteArray
        // lasts until the end of the full expression, so its pointer is still good while busEntry
        // reads it.
        for (const auto& [type, flags] : c.bus)
            node.instruments.push_back(busEntry(type, flags, QByteArray::number(++n).constData()));
        Tamblen bus;
        // Works on the node's own list and keeps the order of what remains, so the expected types
        // are compared in sequence.
        bus.FilterInstruments(node);
        EXPECT_EQ(busTypes(node.instruments), c.kept);
    }
}

// Any flag value but 0 counts as marked: "c" with flags 2 stays in the source beside "a", while
// "b" and "d" move over.
TEST(TamblenFilterTest, DropUnflaggedMovesTheUnmarkedEntriesOutInOrder)
{
    InstConfigs source =
        busList({busEntry(1, 1, "a"), busEntry(9, 0, "b"), busEntry(4, 2, "c"), busEntry(3, 0, "d")});
    // An old entry in the result shows that the list is replaced and not added to.
    InstConfigs result = busList({busEntry(13, 0, "stale")});
    Tamblen::DropUnflagged(result, source);
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[0].identifier, CString("b"));
    EXPECT_EQ(result[1].identifier, CString("d"));
    ASSERT_EQ(source.size(), 2u);
    EXPECT_EQ(source[0].identifier, CString("a"));
    EXPECT_EQ(source[1].identifier, CString("c"));
}

// The name decides: a type 32 called kSimulatedName is not foreign, and the same entry under
// another name is.
TEST(TamblenFilterTest, OnlyATypeThirtyTwoNotSimulatedIsForeign)
{
    InstConfig card = busEntry(32, 1, "card");
    card.name = Tamblen::kSimulatedName;
    EXPECT_FALSE(Tamblen::HasForeignType32(busList({card, busEntry(1, 1, "pump")})));
    card.name = "Bus card";
    EXPECT_TRUE(Tamblen::HasForeignType32(busList({card})));
}

// Gives each test a new database and a running server. Message boxes are confirmed and kept, so a
// test can tell a silent success from one that had to ask.
class TamblenConnectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With the manual clock a wait of three minutes takes no real time and can be measured
        // exactly.
        FrameworkClock::instance().setMode(FrameworkClock::Mode::Manual);
        AfxSetModalHook([this](CWnd& modal) {
            auto* box = dynamic_cast<CMessageBoxWnd*>(&modal);
            ASSERT_NE(box, nullptr);
            messages.push_back(box->GetText());
            box->Answer(IDOK);
        });
        location = testdb::Fresh(testdb::Backend::SQLite);
        ASSERT_TRUE(server.Start(location.folder, kwtest::newScratchFolder(QStringLiteral("simulation"))));
        node = server.Node();
    }
    // The hook holds this fixture's this pointer and must be gone before the fixture is.
    void TearDown() override { AfxSetModalHook({}); }

    SqlDatabaseLocation location;
    // Members are destroyed in reverse order, so node, the client, goes before the server it talks
    // to.
    AcqServerProcess server;
    std::unique_ptr<ASUtil> node;
    std::vector<CString> messages;
};

TEST_F(TamblenConnectTest, ANodeNeverReadyTimesOutUnconnectedAndALaterCallTriesAgain)
{
    // The fault lasts for 180 IsNodeInitialized requests, just as many as the first connect makes.
    // It is used up when that call gives up, which is why the second connect succeeds.
    ASSERT_EQ(node->InjectFault(InstrumentServer::Fault::NodeNotReady, "IsNodeInitialized", 0, 0, 180),
              ACQ_OK);
    Tamblen bus;
    const std::uint64_t start = FrameworkClock::instance().now();
    EXPECT_EQ(bus.ConnectLocalServer(nullptr, nullptr, 80), ACQ_NODE_NOT_READY);
    EXPECT_EQ(FrameworkClock::instance().now() - start, 180u * 1000u) << "180 one-second polls";
    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_BUS_NODE_TIMEOUT)});
    EXPECT_FALSE(bus.IsLocalServerConnected());

    // The node is ready now: the same object connects.
    EXPECT_EQ(bus.ConnectLocalServer(nullptr, nullptr, 80), 0);
    EXPECT_TRUE(bus.IsLocalServerConnected());
}

TEST_F(TamblenConnectTest, ASecondConnectAfterSuccessMakesNoServerCall)
{
    Tamblen bus;
    ASSERT_EQ(bus.ConnectLocalServer(nullptr, nullptr, 80), 0);
    // Any request of the next one would be answered with a failure.
    ASSERT_EQ(bus.InjectFault(InstrumentServer::Fault::AnswerCode, "", ACQ_FAILED), ACQ_OK);
    EXPECT_EQ(bus.ConnectLocalServer(nullptr, nullptr, 80), 0);
    EXPECT_TRUE(messages.empty());
    // The answer ACQ_FAILED is the injected fault itself. Had the second connect sent any request,
    // it would have used up the fault and this call would not fail.
    bool ready = false;
    EXPECT_EQ(bus.IsNodeInitialized(ready), ACQ_FAILED) << "the fault is still waiting: nothing was asked";
}

TEST_F(TamblenConnectTest, TheBusIsComparedWithTheStoredLocalSystemByItsMarkedInstruments)
{
    Tamblen bus;
    ASSERT_EQ(bus.ConnectLocalServer(nullptr, nullptr, 80), 0);
    ChromSysConfig local{CString(Tamblen::kLocalSystemName), CString()};
    // The same two marked entries go to the bus and into the system to be stored, so the two agree
    // until an oven is added.
    for (const InstConfig& entry : {busEntry(9, 1, "inj"), busEntry(4, 1, "det")}) {
        ASSERT_EQ(bus.AddInstrument(entry), ACQ_OK);
        local.instruments.push_back(entry);
    }
    // Unmarked and only on the bus: it must neither count as a change nor remain after the
    // comparison.
    InstConfig simulated = busEntry(1, 0, "sim");
    ASSERT_EQ(bus.AddInstrument(simulated), ACQ_OK);

    // Without a stored local system nothing is restricted and nothing counts as changed.
    NodeConfig node;
    bus.ReadBusConfiguration(node, 80, 90, false, false);
    EXPECT_EQ(busTypes(node.instruments), (std::vector<int>{9, 4, 1}));
    ChromSysConfig stored;
    EXPECT_FALSE(bus.SystemChanged(node, stored));

    SystemInfo record;
    record.name = Tamblen::kLocalSystemName;
    // Success is a nonzero result here, unlike ConnectLocalServer, where it is 0.
    ASSERT_NE(bus.SaveSystem(local, record), 0);
    bus.ReadBusConfiguration(node, 80, 90, false, true);
    EXPECT_FALSE(bus.SystemChanged(node, stored)) << "the unmarked entry takes no part";
    EXPECT_EQ(busTypes(node.instruments), (std::vector<int>{9, 4}));

    ASSERT_EQ(bus.AddInstrument(busEntry(13, 1, "oven")), ACQ_OK);
    // With true as the last argument the new type 13 stays in the list, where SystemChanged can
    // find it. The read with false cuts the list down to the stored 9 and 4, which would hide the
    // change.
    bus.ReadBusConfiguration(node, 80, 90, false, true);
    EXPECT_TRUE(bus.SystemChanged(node, stored)) << "an instrument the stored system lacks";
    bus.ReadBusConfiguration(node, 80, 90, false, false);
    EXPECT_EQ(busTypes(node.instruments), (std::vector<int>{9, 4})) << "restricted to the stored system";
    EXPECT_TRUE(messages.empty());
}
