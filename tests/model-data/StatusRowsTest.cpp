// The rows the status bars show: pumps' flows and pressures, temperatures and valve positions taken from
// instrument statuses, the remaining-time text and the solvent chart's scale. Rows name an instrument by
// its type's name, as the pump choice does, not by the bus's name for it ("Instrument 6").
#include <gtest/gtest.h>
#include <model/data/acquisition/Flow.h>
#include <model/data/acquisition/InstTempInfo.h>
#include <model/data/acquisition/InstValvesInfo.h>
#include <model/data/acquisition/SolventScale.h>
#include <model/data/acquisition/SystemStatus.h>
#include <model/data/acquisition/TimeSpanText.h>

namespace {

// Builds one instrument status. The number tells apart instruments of the same type, and a number
// of 2 shows up in the row's label, as in "GradientPump 2".
InstStatus status(int type, const char* name, std::vector<std::pair<CString, double>> values, int number = 1)
{
    InstStatus s;
    s.type = type;
    s.number = number;
    s.name = name;
    s.values = std::move(values);
    return s;
}

// Keeps the rows' order, so comparing the result checks the order as well as the texts.
std::vector<CString> labels(const NamedValues& rows)
{
    std::vector<CString> out;
    for (const NamedValue& r : rows)
        out.push_back(r.label);
    return out;
}

TEST(StatusRowsTest, ExtractFlowTakesEveryPumpInStatusOrderWithItsReadings)
{
    InstStatuses statuses;
    // One pump with every kind of reading: "flow" and "flow3" go to numbered slots, a name after a
    // colon makes a named row, and "pressure2" has a field of its own.
    statuses.push_back(status(13, "Instrument 6",
                              {{"flow", 1.5},
                               {"pressure", 100.0},
                               {"flow3", 0.25},
                               {"flow:Seal wash", 0.1},
                               {"pressure:Inlet", 12.0},
                               {"pressure2", 40.0}}));
    // Has no flow reading, so it yields no entry: four statuses give three pumps.
    statuses.push_back(status(4, "Detector", {{"wavelength", 254.0}}));
    statuses.push_back(status(13, "Instrument 7", {{"flow", 0.5}}, 2));
    statuses.push_back(status(999, "Bench pump", {{"flow", 0.2}}));

    const Flow flow = Flow::ExtractFlow(statuses);
    ASSERT_EQ(flow.size(), 3u);
    const OneFlow& a = flow[0];
    EXPECT_EQ(a.pumpType, 13);
    EXPECT_DOUBLE_EQ(a.flowRate, 1.5);
    EXPECT_DOUBLE_EQ(a.pressure, 100.0);
    EXPECT_EQ(a.fixedFlows[0].label, CString("GradientPump"));
    // The slot follows the number in the reading's name, not the count of readings: "flow3" lands
    // at index 2 and index 1 stays unset.
    EXPECT_FALSE(a.fixedFlows[1].IsSet());
    // This 3 comes from the reading "flow3", whereas the 2 in the second pump's label comes from
    // the instrument's number.
    EXPECT_EQ(a.fixedFlows[2].label, CString("GradientPump 3"));
    EXPECT_DOUBLE_EQ(a.fixedFlows[2].value, 0.25);
    EXPECT_EQ(labels(a.flows), std::vector<CString>{CString("Seal wash")});
    // Only the reading with a name after the colon is listed here; "pressure" and "pressure2" are
    // kept out and read from their own fields.
    EXPECT_EQ(labels(a.pressures), std::vector<CString>{CString("Inlet")});
    EXPECT_DOUBLE_EQ(a.secondPressure.value, 40.0);

    // A pump without pressure readings has none set.
    EXPECT_EQ(flow[1].fixedFlows[0].label, CString("GradientPump 2"));
    // With no type name to show, the label falls back to the instrument's own name.
    EXPECT_EQ(flow[2].fixedFlows[0].label, CString("Bench pump")) << "a type the catalogue does not know";
    EXPECT_FALSE(flow[1].fixedPressure.IsSet());
    EXPECT_FALSE(flow[1].secondPressure.IsSet());
    EXPECT_TRUE(flow[1].pressures.empty());
}

TEST(StatusRowsTest, ReadingsThatOnlyLookLikeFlowsAreNotRows)
{
    InstStatuses statuses;
    // Each reading fails differently: "flowmeter" continues with neither a number nor a colon, 0
    // and 6 lie outside the numbered slots, and "flow:" has no name after its colon. With no
    // usable reading left, the instrument gives no entry at all.
    statuses.push_back(
        status(9, "Oven", {{"flowmeter", 3.0}, {"flow0", 1.0}, {"flow6", 1.0}, {"flow:", 2.0}}));
    EXPECT_TRUE(Flow::ExtractFlow(statuses).empty());
}

TEST(StatusRowsTest, TemperaturesAndValvesComeFromEveryInstrumentInOrder)
{
    InstStatuses statuses;
    // The unnamed temperature is labelled with the type's name, the other with the text after its
    // colon.
    statuses.push_back(status(3, "Instrument 5", {{"temperature", 35.04}, {"temperature:Tray", 4.0}}));
    statuses.push_back(
        status(17, "6890", {{"valve6", 1.0}, {"valve2", 0.0}, {"valve1", 1.0}, {"valve9", 1.0}}));
    statuses.push_back(status(13, "Pump", {{"flow", 1.0}}));

    const NamedValues temps = InstTempInfo::Extract(statuses);
    EXPECT_EQ(labels(temps), (std::vector<CString>{CString("ColumnOven"), CString("Tray")}));
    EXPECT_EQ(temps[0].Text(), CString("35.0"));

    const InstValvesInfo valves = InstValvesInfo::Extract(statuses);
    // Rows are ordered by valve number although the status gives valve2 before valve1. Valve 6
    // belongs to the second group, and valve9 appears in neither.
    EXPECT_EQ(labels(valves.first), (std::vector<CString>{CString("1"), CString("2")}));
    EXPECT_EQ(labels(valves.second), std::vector<CString>{CString("6")});
    // Valve positions are shown without decimals, temperatures with one: 1.0 reads "1" and 35.04
    // reads "35.0".
    EXPECT_EQ(valves.second[0].Text(), CString("1"));

    EXPECT_TRUE(InstTempInfo::Extract(InstStatuses()).empty());
}

TEST(StatusRowsTest, TimeSpanTextShowsDaysThenTwoDigitHoursMinutesAndSeconds)
{
    // Input is in minutes. 90.5 is 1 h 30 min 30 s; 0.999 is 59.94 s and shows 59; 1500 is 25 h,
    // so one day and one hour. A negative time shows as zero.
    const std::pair<double, const char*> cases[] = {
        {90.5, "0:01:30:30"},   {0.0, "0:00:00:00"},   {0.999, "0:00:00:59"}, // seconds are truncated
        {1500.0, "1:01:00:00"}, {59.99, "0:00:59:59"}, {14400.0, "10:00:00:00"},
        {-1.0, "0:00:00:00"}, // a system that cannot tell
    };
    for (const auto& [minutes, text] : cases)
        EXPECT_EQ(TimeSpanText(minutes), CString(text)) << minutes;
}

TEST(StatusRowsTest, SolventScaleRoundsTheHighestAmountUpToAShortAxis)
{
    struct Case
    {
        double highest, maximum;
        int decimals;
    };
    // Below 1 the axis ends at 0.01, 0.05, 0.1, 0.5 or 1, and an amount equal to one of these
    // tested ends moves to the next: 0.5 gives 1.0. From 1 on it ends at a multiple of 5, and an
    // exact multiple stays: 20.0 gives 20, 21.0 gives 25.
    const Case cases[] = {
        {0.0, 0.01, 3}, {0.004, 0.01, 3}, {0.01, 0.05, 2}, {0.07, 0.1, 2},  {0.3, 0.5, 2},   {0.5, 1.0, 2},
        {0.99, 1.0, 2}, {1.0, 5.0, 0},    {12.2, 15.0, 0}, {16.0, 20.0, 0}, {20.0, 20.0, 0}, {21.0, 25.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.highest);
        const SolventScale s = SolventScale::ForHighest(c.highest);
        EXPECT_EQ(s.minimum, 0.0);
        EXPECT_DOUBLE_EQ(s.maximum, c.maximum);
        EXPECT_EQ(s.decimals, c.decimals);
        EXPECT_EQ(s.majors, 5);
        EXPECT_EQ(s.minors, 4);
        // Five major steps of four minor ones make 20 bar units, so an axis to 15 has units of
        // 0.75.
        EXPECT_DOUBLE_EQ(s.barUnit, c.maximum / 20.0);
    }
    EXPECT_FALSE(SolventScale().IsSet());
}

} // namespace
