// What a connected system offers: the capability values, the sample-table restrictions handed to the
// views, the bars the system cannot feed and the tool commands, for systems on a real kestrawn-acqd.
#include "RunTestSupport.h"

#include <acquisition/ValueWin.h>
#include <base/data/Environment.h>
#include <base/data/MsgBoard.h>
#include <base/data/SqlCursor.h>
#include <base/data/SystemInfo.h>
#include <framework/ui/windows/CMenu.h>
#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>
#include <model/data/acquisition/ASUtil.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/InstConfig.h>
#include <model/data/acquisition/InstrumentServer.h>
#include <resources/acquisition_ids.h>
#include <resources/run_ids.h>
#include <resources/runset_ids.h>

using namespace runtest;

namespace {

// The tests below find the first two kept for a diode array without an MS, the last two for an MS,
// and none for a system with neither.
constexpr UINT kToolCommands[] = {22946, 22947, 22948, 22949};

// A test describes its instruments, makes a system of them with makeSystemOf, connects the window
// to it, and then reads the outcome from the document's restrictions, the frame's bars and the
// menus. Proxies have to be registered before the connection, because that is when the
// capabilities are worked out.
class CapabilitiesTest : public RunSamplesTest
{
protected:
    // Puts the instruments on the bus as they are and makes system `name` of them (the laboratory knows
    // LC1 only).
    void makeSystemOf(const char* name, std::vector<InstConfig> instruments)
    {
        // The steps depend on each other: the instruments go on the bus first, then the system
        // made of them is saved, and then it is brought on line.
        ChromSysConfig config{CString(name), CString("Test system")};
        int address = 0;
        for (InstConfig& c : instruments) {
            // Addresses count from 1 in the order given, so the second instrument of LC1 gets
            // address 2 and the identifier LC1-2.
            c.address = ++address;
            c.identifier = CString(QStringLiteral("%1-%2").arg(name).arg(address));
            c.name = CString(QStringLiteral("Instrument %1").arg(address));
            c.flags = 1;
            ASSERT_EQ(node->AddInstrument(c), ACQ_OK);
            // Copied only now, when the address, identifier, name and flags are filled in, so the
            // system's record matches what was put on the bus.
            config.instruments.push_back(c);
        }
        SystemInfo record;
        record.name = CString(name);
        // Succeeds with a value other than 0, unlike the calls around it, which are compared with
        // ACQ_OK.
        ASSERT_NE(node->SaveSystem(config, record), 0);
        ASSERT_EQ(node->BringSystemOnLine(NodeInfo(), record), ACQ_OK);
    }

    // Leaves the address, identifier and name to makeSystemOf, which overwrites them. A test may
    // set other fields in between, as the gas chromatograph's injectors are.
    static InstConfig instrument(int type, const char* model = "")
    {
        InstConfig c;
        c.type = type;
        c.model = model;
        return c;
    }

    // Opens the window, whose menu holds the tool commands in a submenu, then connects the system.
    void connect(const char* system)
    {
        // The window comes first, so that its view and frame are there to receive the hints the
        // connection sends.
        openWindow();
        doc->SelectSystem(CString("testnode"), CString(system));
        ASSERT_TRUE(doc->config);
    }

    // The tool commands left in the menu.
    std::vector<UINT> toolCommands() const
    {
        std::vector<UINT> left;
        CMenu* menu = CMenu::FromHandle(frame->m_hMenuShared);
        // The result keeps the order of this array, so a test can compare it with a plain list.
        for (UINT command : kToolCommands) {
            if (menu->FindPopupHolding(command) != nullptr)
                left.push_back(command);
        }
        return left;
    }

    // The bar menu's items, as the View menu lists them when it opens.
    std::vector<CString> barMenu() const
    {
        CMenu popup;
        popup.CreatePopupMenu();
        popup.AppendMenu(MF_STRING, ID_BARS_NONE, "none");
        // The popup goes through the frame's own handler, so the items are those the frame would
        // list for the bars as they stand now.
        frame->OnInitMenuPopup(&popup, 0, FALSE);
        std::vector<CString> items;
        for (int i = 0; i < int(popup.GetMenuItemCount()); ++i)
            items.push_back(popup.GetMenuString(UINT(i), MF_BYPOSITION));
        return items;
    }

    // Registers the test proxies as the models' installations would on this computer, until the test ends.
    void registerProxies(std::vector<std::pair<const char*, const char*>> registered)
    {
        const QString plugins = qEnvironmentVariable("KW_BINARY_DIR") + QStringLiteral("/lib/proxies/");
        for (const auto& [model, plugin] : registered)
            ASSERT_TRUE(
                Environment::SetMachineValue(QStringLiteral("InstrumentProxies/") + model, plugins + plugin));
        // Kept so that TearDown can clear the same entries.
        m_proxiesRegistered = std::move(registered);
    }

    // The proxies are registered for the machine and not for this fixture, so they would still
    // apply to later tests. Each entry is emptied before the base tear-down.
    void TearDown() override
    {
        for (const auto& [model, plugin] : m_proxiesRegistered)
            Environment::SetMachineValue(QStringLiteral("InstrumentProxies/") + model, QString());
        RunSamplesTest::TearDown();
    }

    // A bar that is merely hidden does not count: it must also be absent from the frame and
    // disabled.
    static bool removed(const CControlBar& bar)
    {
        return !bar.IsPresent() && !bar.IsWindowVisible() && !bar.IsWindowEnabled();
    }

    // The whole caption has to match, not a part of it.
    static bool listed(const std::vector<CString>& items, const char* caption)
    {
        return std::find(items.begin(), items.end(), CString(caption)) != items.end();
    }

    std::vector<std::pair<const char*, const char*>> m_proxiesRegistered;
};

// Covers one connection from end to end: the restrictions, the dual-tower choice, the bars and
// menus, and finally the values the server reports.
TEST_F(CapabilitiesTest, AGasChromatographWithAnMsAndAnA7890KeepsTheMsBarAndItsToolsOnly)
{
    InstConfig gc = instrument(17, "6890");
    gc.frontInjector = 1.0;
    gc.rearInjector = 1.0;
    makeSystemOf("LC1", {gc, instrument(19), instrument(100, "A7890")});
    connect("LC1");

    // A reference, so the checks read the document's current restrictions and not a copy.
    const CSampleTableRestrictions& r = doc->restrictions;
    // The two limits are separate: here 999 goes with a table limit of 0, while the plain liquid
    // system further down has 96 for both.
    EXPECT_EQ(doc->vialLimit, 999);
    EXPECT_EQ(r.tableVialLimit, 0);
    EXPECT_EQ(r.gcSyringe, 1);
    EXPECT_EQ(r.gcFrontSyringe, 1);
    EXPECT_EQ(r.gcRearSyringe, 1);
    EXPECT_EQ(r.gcSecondKind, 1);
    EXPECT_EQ(r.noMassSpectrometer, 0);
    EXPECT_EQ(r.injectionVolumeField.decimals, 2);
    EXPECT_EQ(r.injectionVolumeField.maximum, 29999.9);
    EXPECT_FLOAT_EQ(frame->m_defaultInjectionVolume, 1.0f);
    EXPECT_EQ(doc->hasA7890, 1);
    EXPECT_EQ(doc->flowShown, 1);
    EXPECT_EQ(doc->flowSecondShown, 1);
    EXPECT_EQ(doc->pumpControllable, 0);
    // However many restrictions a connection sets, the views are told once.
    EXPECT_EQ(view->Count(runhint::kRestrictions), 1);

    // With an A7890 the user's choice decides, not the instruments' dual-tower value.
    EXPECT_EQ(doc->dualTowerMode, 0);
    frame->m_prefs.dualTowerChoiceA7890 = 1;
    // The changed preference takes effect when the document handles this hint.
    doc->NotifyViews(nullptr, runhint::kLayouts, nullptr);
    EXPECT_EQ(doc->dualTowerMode, 1);
    EXPECT_TRUE(frame->m_wndDualTowerBar.IsPresent());
    // Working out the capabilities again must not put the instruments' value, 0, back over the
    // user's choice.
    doc->ConfigureCapabilities();
    EXPECT_EQ(doc->dualTowerMode, 1);

    EXPECT_TRUE(removed(frame->m_wndSolventBar));
    EXPECT_TRUE(frame->m_wndMassSpecBar.IsPresent());
    EXPECT_TRUE(frame->m_wndMassSpecBar.IsWindowVisible());
    const std::vector<CString> bars = barMenu();
    EXPECT_FALSE(listed(bars, "Solvent"));
    EXPECT_TRUE(listed(bars, "Temperatures"));
    EXPECT_TRUE(listed(bars, "GC Valves"));
    EXPECT_EQ(toolCommands(), (std::vector<UINT>{22948, 22949}));

    // The server reports the GC's zones and valves and the MS's record, and the bars show them.
    frame->OnRunViewReady(true);
    // Lets one status period pass, so that the frame asks the server and lastStatus is filled.
    advance(CMainFrame::kStatusPeriodMs);
    ASSERT_TRUE(doc->lastStatus);
    std::vector<CString> zones;
    for (const NamedValue& row : frame->m_wndTempBar.Panel()->Rows())
        zones.push_back(row.label);
    EXPECT_NE(std::find(zones.begin(), zones.end(), CString("Front inlet")), zones.end());
    EXPECT_EQ(frame->m_wndGcValvesBar.FirstPanel()->Rows().size(), 4u);
    const InstStatusRQL& ms = frame->m_wndMassSpecBar.Record();
    EXPECT_DOUBLE_EQ(ms.Value(1), 0.024);
    EXPECT_DOUBLE_EQ(ms.Value(5), 1000.0);
    TableInteractor& table = frame->m_wndMassSpecBar.Table().Table();
    // The same two values as the table shows them. The decimals differ by row: 0.024 keeps three,
    // while 1000.0 has one.
    EXPECT_EQ(table.GetCellText(1, FieldEditTable::kValueFieldId), CString("0.024"));
    EXPECT_EQ(table.GetCellText(5, FieldEditTable::kValueFieldId), CString("1000.0"));
}

TEST_F(CapabilitiesTest, ThePressureTheServerReportsShowsInTheChosenUnitUnderItsCaption)
{
    makeSystemOf("LC1", {instrument(9), instrument(7)});
    connect("LC1");
    // Chosen before the first status arrives, so the first values shown are already converted.
    frame->m_prefs.pressureUnit = DrummelinPrefs::PressureKPa;
    frame->OnRunViewReady(true);
    advance(CMainFrame::kStatusPeriodMs);
    ASSERT_TRUE(doc->lastStatus);
    const InstStatus* pump = doc->lastStatus->instStatuses.GetStatus(7);
    ASSERT_NE(pump, nullptr);

    const ValueWin& pressures = *frame->m_wndFlowBar.PressurePanel();
    ASSERT_EQ(pressures.Rows().size(), 1u);
    // The expected value is worked out from the status itself, so the test does not rely on a
    // fixed pressure. A reported 100 would have to show as 689.5.
    EXPECT_NEAR(pressures.Rows()[0].value, pump->Value("pressure") * 6.895, 1e-9);
    EXPECT_EQ(pressures.m_caption, Resources::string(IDS_PANEL_PRESSURE_KPA));
}

// The counterpart of the gas chromatograph: the solvent bar stays and the MS and valve bars go,
// and the other pair of tool commands is left.
TEST_F(CapabilitiesTest, ALiquidSystemWithADiodeArrayButNoMsHidesTheMsBarAndTheMsTools)
{
    makeSystemOf("LC1", {instrument(9), instrument(7), instrument(4), instrument(21)});
    connect("LC1");

    EXPECT_TRUE(removed(frame->m_wndMassSpecBar));
    EXPECT_TRUE(removed(frame->m_wndGcValvesBar));
    EXPECT_TRUE(frame->m_wndSolventBar.IsPresent());
    EXPECT_EQ(doc->flowShown, 1);
    EXPECT_EQ(doc->pumpControllable, 1);
    EXPECT_EQ(doc->restrictions.noMassSpectrometer, 1);
    EXPECT_EQ(doc->restrictions.preparations[CSampleTableRestrictions::PurgeDetector], 1);
    EXPECT_FALSE(listed(barMenu(), "Mass Spectrometer"));
    EXPECT_EQ(toolCommands(), (std::vector<UINT>{22946, 22947}));

    // A layout stored while the bar showed does not bring it back.
    frame->ShowControlBar(&frame->m_wndMassSpecBar, TRUE, FALSE);
    frame->SaveFramePrefs(false);
    // Sending the hint by hand makes the frame go through its work after a connection again, now
    // with the stored layout that has the bar showing.
    doc->NotifyViews(nullptr, runhint::kSystemConnected, nullptr);
    EXPECT_FALSE(frame->m_wndMassSpecBar.IsWindowVisible());
}

TEST_F(CapabilitiesTest, ASystemWithNeitherADiodeArrayNorAnMsLosesTheWholeToolSubmenu)
{
    makeSystemOf("LC1", {instrument(9), instrument(7)});
    connect("LC1");
    EXPECT_TRUE(toolCommands().empty());
    // The menu is found by a command that stays in it, since the submenu it held is expected to be
    // gone.
    CMenu* run = CMenu::FromHandle(frame->m_hMenuShared)->FindPopupHolding(ID_RUN_SAMPLE_SET);
    ASSERT_NE(run, nullptr);
    const int last = int(run->GetMenuItemCount()) - 1;
    // A command has an id other than 0 and a submenu has a handle, whereas a separator has
    // neither.
    EXPECT_TRUE(run->GetMenuItemID(last) != 0 || run->GetSubMenu(last) != nullptr)
        << "no separator is left where the submenu was";
    EXPECT_EQ(doc->vialLimit, 96);
    EXPECT_EQ(doc->restrictions.tableVialLimit, 96);
}

// Three proxies offer the same function, each with its own range and count. The merged range is
// the part they all allow, 2 to 8, and the count is the largest one, 3, not the sum.
TEST_F(CapabilitiesTest, TheProxiesFunctionsMergeIntoOneWithTheNarrowerRangeAndTheLargerCount)
{
    registerProxies({{"K5318", "libkw-test-proxy-wide.so"},
                     {"K6244", "libkw-test-proxy-narrow.so"},
                     {"TRX-CM", "libkw-test-proxy-wider.so"}});
    makeSystemOf("LC1", {instrument(100, "K5318"), instrument(100, "K6244"), instrument(100, "TRX-CM")});
    connect("LC1");

    const CSampleTableRestrictions& r = doc->restrictions;
    // Asserted before front() is used. Three entries here would mean that the functions were
    // listed side by side and not merged.
    ASSERT_EQ(r.Functions().size(), 1u);
    const CSampleTableFunction& wash = r.Functions().front();
    EXPECT_EQ(wash.low, 2.0f);
    EXPECT_EQ(wash.high, 8.0f);
    EXPECT_EQ(wash.count, 3);
    EXPECT_EQ(r.positionCount, 3);
    EXPECT_EQ(r.noInjectorModule, 0);
    // The models' own rules are for instruments without a proxy: K5318 would have set SysPrep.
    EXPECT_EQ(r.preparations[CSampleTableRestrictions::SysPrep], 0);
    EXPECT_EQ(r.preparations[CSampleTableRestrictions::WashNeedle], 1);
}

// The volume itself tells whether the proxy was asked: 5 as long as the stored answer is used, and
// 6 once it has been asked anew.
TEST_F(CapabilitiesTest, AMethodSetsInjectionVolumeIsAskedOnceUntilItsInstrumentMethodChanges)
{
    registerProxies({{"K5318", "libkw-test-proxy-wide.so"}});
    InstMeth method;
    method.SetName(CString("Proxy volume"));
    InstSetup setup(100);
    setup.model = CString("k5318"); // models compare without case
    // The proxy's answer follows from these parameters: 5 here is the volume of 5.0 expected
    // below.
    setup.parameters = CString("5");
    method.setups.push_back(setup);
    ASSERT_EQ(method.Store(CString("admin")), 0);
    MethSet set;
    set.SetName(CString("With proxy volume"));
    set.instMethName = method.GetName();
    ASSERT_EQ(set.Store(CString("admin")), 0);
    makeSystemOf("LC1", {instrument(100, "K5318")});
    connect("LC1");

    float volume = 0.0f;
    bool fixed = false;
    // Without a method set there is nothing to ask about, so the call reports false.
    EXPECT_FALSE(doc->GetProxyInjectionVolume(CString(), volume, fixed));
    for (int ask = 0; ask < 2; ++ask) {
        ASSERT_TRUE(doc->GetProxyInjectionVolume(CString("With proxy volume"), volume, fixed));
        EXPECT_EQ(volume, 5.0f) << "asked the proxy again";
        EXPECT_TRUE(fixed);
    }
    const InstMeth* cached = doc->FindInstrumentMethodOfSet(CString("With proxy volume"));
    ASSERT_NE(cached, nullptr);
    // The instrument method is reached by way of the method set, which holds its name.
    EXPECT_EQ(cached->GetId(), method.GetId());

    // Unchanged methods keep their answers; a new version is fetched and asked anew.
    doc->RefreshMethodCache();
    ASSERT_TRUE(doc->GetProxyInjectionVolume(CString("With proxy volume"), volume, fixed));
    EXPECT_EQ(volume, 5.0f);
    // Storing the same method again makes the new version. The refresh after it has to notice
    // this, although the name is unchanged.
    ASSERT_EQ(method.Store(CString("admin")), 0);
    doc->RefreshMethodCache();
    EXPECT_EQ(doc->FindInstrumentMethodOfSet(CString("With proxy volume"))->GetId(), method.GetId());
    ASSERT_TRUE(doc->GetProxyInjectionVolume(CString("With proxy volume"), volume, fixed));
    EXPECT_EQ(volume, 6.0f);
}

// Adding the layouts must be repeatable: the names are checked after the connection, after a
// second hint, after the rack is no longer wanted, and after they are read back from the stored
// preferences.
TEST_F(CapabilitiesTest, AnAutosamplerOfSingleVialsAndPlatesGetsTheVialRackAndTwoDefaultPlatesOnce)
{
    makeSystemOf("LC1", {instrument(100, "TRX-SM")});
    connect("LC1");

    // Builds the list anew at each call, because the layouts change between the checks.
    const auto names = [this] {
        std::vector<CString> out;
        for (const PlateLayout& layout : frame->m_prefs.plateLayouts)
            out.push_back(layout.name);
        return out;
    };
    const std::vector<CString> all = {"V", "1", "2"};
    ASSERT_EQ(names(), all);
    const PlateLayouts& layouts = frame->m_prefs.plateLayouts;
    // The vial rack comes first and is marked as own. It is the layout that is taken away again
    // further down.
    EXPECT_TRUE(layouts[0].own);
    EXPECT_EQ(layouts[0].plate, PlateDef(CString("V"), 1, 4, 0, 1));
    EXPECT_EQ(layouts[1].plate.name, CString("ANSI-48Vial2mLHolder"));
    EXPECT_EQ(layouts[1].plate.rows * layouts[1].plate.columns, 48);

    doc->NotifyViews(nullptr, runhint::kLayouts, nullptr);
    // A second hint finds all three in place and must not add them again.
    EXPECT_EQ(names(), all);

    // Without an instrument that wants it, the rack the program added goes again; the plates stay.
    doc->vialLayoutWanted = 0;
    doc->NotifyViews(nullptr, runhint::kLayouts, nullptr);
    EXPECT_EQ(names(), (std::vector<CString>{"1", "2"}));
    // They were stored for the next connection.
    frame->m_prefs.plateLayouts.clear();
    frame->RestoreFramePrefs();
    EXPECT_EQ(names(), (std::vector<CString>{"1", "2"}));
}

TEST_F(CapabilitiesTest, TheSampleTablesLearnTheApplicationsProcessingChoiceWhenStartUpEnds)
{
    makeSystemOf("LC1", {instrument(9), instrument(7)});
    connect("LC1");
    EXPECT_TRUE(doc->restrictions.acquisitionMode0);
    // The connection has already sent this hint, so the checks count from here. If it stands at 1,
    // it must be 2 after the change and still 2 when the same mode is set again.
    const int told = view->Count(runhint::kRestrictions);

    doc->SetAcquisitionMode(1);
    EXPECT_FALSE(doc->restrictions.acquisitionMode0);
    EXPECT_TRUE(doc->restrictions.acquisitionMode1);
    EXPECT_EQ(view->Count(runhint::kRestrictions), told + 1);
    doc->SetAcquisitionMode(1);
    EXPECT_EQ(view->Count(runhint::kRestrictions), told + 1);
}

// Repeats the fixture on each database, since the lists of compatible methods are read from it
// with SQL.
class CompatibilityOnBackendTest : public CapabilitiesTest,
                                   public ::testing::WithParamInterface<testdb::Backend>
{
protected:
    testdb::Backend backend() const override { return GetParam(); }
};

TEST_P(CompatibilityOnBackendTest, TheCompatibilityListsAreReadOnceAndOnlyFilteredAfterwards)
{
    makeSystemOf("LC1", {instrument(9), instrument(7), instrument(21)});
    connect("LC1");

    // Takes its list by value, so the document's own list keeps its order. The order in which a
    // database returns the names is not part of the check.
    const auto sorted = [](std::vector<CString> names) {
        std::sort(names.begin(), names.end());
        return names;
    };
    // Written in alphabetical order, as the sorted lists are compared with it element by element.
    const std::vector<CString> accepted = {"Autosampler", "IsocraticPump", "PdaDetector", "UvDetector"};
    EXPECT_EQ(sorted(doc->defaults.filteredMethods.methodTypes), accepted);
    EXPECT_EQ(view->Count(runhint::kFilteredMethods), 1);

    // Rows gone from the database change nothing: the lists are not read again, and an unchanged
    // filter tells nobody.
    SqlCursor cursor(false, context->Shared());
    ASSERT_EQ(cursor.Execute(QStringLiteral("DELETE FROM METHODCOMPATIBILITY")), 0);
    doc->NotifyViews(nullptr, runhint::kReloadCompatibility, nullptr);
    // The table is empty by now, so reading it again could not give these four names.
    EXPECT_EQ(sorted(doc->defaults.filteredMethods.methodTypes), accepted);
    EXPECT_EQ(view->Count(runhint::kFilteredMethods), 1);
}

// Names each run after its database, so that a failure shows which one it was on.
INSTANTIATE_TEST_SUITE_P(Backends, CompatibilityOnBackendTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         [](const auto& info) { return std::string(testdb::Name(info.param)); });

// The missing monitor must not stop the user: the connection goes through without a window, and
// the message board is where it is reported.
TEST_F(CapabilitiesTest, WithoutTheProcessingMonitorAConnectLogsOneMessageAndShowsNone)
{
    makeSystemOf("LC1", {instrument(9), instrument(7)});
    // Any modal window fails the test, so a message box cannot pass unnoticed.
    AfxSetModalHook([](CWnd&) { ADD_FAILURE() << "no window expected"; });
    connect("LC1");

    std::vector<MsgBoard::Message> messages;
    ASSERT_EQ(MsgBoard::Fetch(*context->Shared(), 0, messages), 0);
    const auto logged = std::count_if(messages.begin(), messages.end(), [](const MsgBoard::Message& m) {
        return m.stringId == IDS_NO_PROCESSING_MONITOR;
    });
    // One connection gives one message. A second would mean that the monitor was reported more
    // than once.
    EXPECT_EQ(logged, 1);
    // A missing monitor and an unreachable one have separate messages, and the second must not be
    // logged as well.
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const MsgBoard::Message& m) {
                                return m.stringId == IDS_PROCESSING_MONITOR_UNREACHABLE;
                            }),
              0);
}

} // namespace
