// The solvent a sample-set method needs: each line's instrument method sets each pump's flow and gradient,
// which run for the line's time.
#include <gtest/gtest.h>
#include <map>
#include <model/data/InstMeth.h>
#include <model/data/SampleSetMethod.h>
#include <model/data/acquisition/InstConfig.h>
#include <model/data/acquisition/SolventRequired.h>

namespace {

// The first two types differ in their reservoirs: in the results below type 7 draws from A alone,
// type 13 from A and B. The detector draws from none.
constexpr int kIsocraticPump = 7;
constexpr int kBinaryPump = 13;
constexpr int kDetector = 1;

InstConfig solventPump(int type, const char* name)
{
    InstConfig instrument;
    instrument.type = type;
    instrument.name = name;
    return instrument;
}

// `flow` goes into the setup's first flow, which counts only when the parameters give none or
// cannot be read.
InstSetup solventSetup(int type, const char* parameters, double flow = 0.0)
{
    InstSetup setup(type);
    setup.parameters = parameters;
    setup.flows[0] = flow;
    return setup;
}

// The run time applies to one injection, so an injecting line's total is runTime times injections.
SampleSetLine solventLine(const char* methSet, double runTime, int injections = 1,
                          int function = SampleSetLine::kInjectSamples)
{
    SampleSetLine line(function);
    line.methSetName = methSet;
    line.runTime = runTime;
    line.injections = injections;
    return line;
}

// The amounts by "line reservoir", for comparing whole estimates.
std::map<std::string, double> solventAmounts(const SolventRequired& required)
{
    // Keys look like "Pump A". Amounts are assigned, not summed, so two lines of an estimate with
    // the same name and reservoir would overwrite each other; pumps in one test therefore need
    // distinct names.
    std::map<std::string, double> amounts;
    for (const SolventLine& line : required)
        for (std::size_t r = 0; r < line.amounts.size(); ++r)
            amounts[std::string(line.name) + " " + std::string(line.reservoirs[r])] = line.amounts[r];
    return amounts;
}

// One line run on one pump. `expected` lists each reservoir that must appear, including those that
// give 0, and is empty when no solvent line may come back.
struct SolventCase
{
    const char* what;
    int pumpType;
    InstSetup setup;
    SampleSetLine line;
    std::map<std::string, double> expected;
};

} // namespace

TEST(SampleSetSolventTest, EachPumpDrawsItsFlowTimesTheMeanOfItsGradientOverTheLinesTime)
{
    // An amount is flow times time times the reservoir's mean share. In the isocratic case that is
    // 1.5 * 10 * 2 = 30. With a ramp that ends at 4 of 10, A gives half of 4, so 2, and B the
    // other 2 plus the remaining 6, so 8. When the run ends at 5 of a ramp to 10, A falls from 100
    // to 50 percent, a mean of 75, and gives 0.75 * 2 * 5 = 7.5. The purge counts its 4 once
    // despite 3 injections. In the unclosed XML even the flow of 9 is ignored.
    const SolventCase cases[] = {
        {"isocratic, flow attribute, two injections",
         kIsocraticPump,
         solventSetup(kIsocraticPump, R"(<Pump flow="1.5"/>)"),
         solventLine("Set", 10.0, 2),
         {{"Pump A", 30.0}}},
        {"no flow in the settings: the setup's flow",
         kIsocraticPump,
         solventSetup(kIsocraticPump, "", 2.0),
         solventLine("Set", 3.0),
         {{"Pump A", 6.0}}},
        {"a ramp over the whole run takes half of each",
         kBinaryPump,
         solventSetup(
             kBinaryPump,
             R"(<Pump><Flow>1.0</Flow><Step time="0" a="100" b="0"/><Step time="10" a="0" b="100"/></Pump>)"),
         solventLine("Set", 10.0),
         {{"Pump A", 5.0}, {"Pump B", 5.0}}},
        {"the last step holds to the end of the run",
         kBinaryPump,
         solventSetup(
             kBinaryPump,
             R"(<Pump><Flow>1.0</Flow><Step time="0" a="100" b="0"/><Step time="4" a="0" b="100"/></Pump>)"),
         solventLine("Set", 10.0),
         {{"Pump A", 2.0}, {"Pump B", 8.0}}},
        {"steps out of order, run ends mid-ramp",
         kBinaryPump,
         solventSetup(
             kBinaryPump,
             R"(<Pump><Flow>2.0</Flow><Step time="10" a="0" b="100"/><Step time="0" a="100" b="0"/></Pump>)"),
         solventLine("Set", 5.0),
         {{"Pump A", 7.5}, {"Pump B", 2.5}}},
        {"the first step holds before it",
         kBinaryPump,
         solventSetup(kBinaryPump, R"(<Pump><Flow>1.0</Flow><Step time="2" a="40" b="60"/></Pump>)"),
         solventLine("Set", 5.0),
         {{"Pump A", 2.0}, {"Pump B", 3.0}}},
        {"a purge runs its time once",
         kIsocraticPump,
         solventSetup(kIsocraticPump, R"(<Pump flow="1"/>)"),
         solventLine("Set", 4.0, 3, SampleSetLine::kInjectorPurge),
         {{"Pump A", 4.0}}},
        {"no injections need nothing",
         kIsocraticPump,
         solventSetup(kIsocraticPump, R"(<Pump flow="1"/>)"),
         solventLine("Set", 4.0, 0),
         {}},
        {"unreadable settings: the setup's flow, all from A",
         kBinaryPump,
         solventSetup(kBinaryPump, R"(<Pump><Flow>9</Flow><Step time="0" a="0" b="100">)", 1.0),
         solventLine("Set", 2.0),
         {{"Pump A", 2.0}, {"Pump B", 0.0}}},
        {"a method set without a method",
         kIsocraticPump,
         solventSetup(kIsocraticPump, R"(<Pump flow="1"/>)"),
         solventLine("Unknown", 4.0),
         {}},
    };
    for (const SolventCase& c : cases) {
        SCOPED_TRACE(c.what);
        ChromSysConfig config;
        config.instruments.push_back(solventPump(c.pumpType, "Pump"));
        InstMeth method;
        method.setups.push_back(c.setup);
        SampleSetMethod set;
        // A single line keeps each case apart from the adding up of lines, which the next test
        // covers.
        set.lines = {c.line};
        // The lookup knows only "Set" and returns null for other names, which is how the "Unknown"
        // case gets a method set without an instrument method. It returns a pointer to the local
        // `method`, which outlives the call.
        const SolventRequired required = set.CalculateSolventRequired(
            config, [&](const CString& name) { return name == CString("Set") ? &method : nullptr; });
        const auto amounts = solventAmounts(required);
        // The sizes are compared first because the loop below only visits expected keys and would
        // miss an extra reservoir in the result.
        ASSERT_EQ(amounts.size(), c.expected.size());
        for (const auto& [key, amount] : c.expected) {
            // Stops with the missing key's name before at() would throw on it.
            ASSERT_TRUE(amounts.count(key)) << key;
            EXPECT_NEAR(amounts.at(key), amount, 1e-9) << key;
        }
    }
}

TEST(SampleSetSolventTest, TheNthSetupOfATypeDrivesTheNthPumpOfThatTypeAndLinesAddUp)
{
    // Three instruments, with the detector first, so a pump's place among the instruments differs
    // from its place among the pumps.
    ChromSysConfig config;
    for (const InstConfig& instrument :
         {solventPump(kDetector, "UV"), solventPump(kIsocraticPump, "Left"), solventPump(kIsocraticPump, "")})
        config.instruments.push_back(instrument);
    // Setups are matched by counting within their type: the detector's setup is skipped, flow 1
    // goes to "Left" and flow 0.5 to the unnamed pump.
    InstMeth first;
    for (const InstSetup& setup :
         {solventSetup(kDetector, ""), solventSetup(kIsocraticPump, R"(<Pump flow="1"/>)"),
          solventSetup(kIsocraticPump, R"(<Pump flow="0.5"/>)")})
        first.setups.push_back(setup);
    InstMeth second; // drives only the first pump
    second.setups.push_back(solventSetup(kIsocraticPump, R"(<Pump flow="2"/>)"));
    SampleSetMethod set;
    // The last line names no method set, so it needs no solvent, but its 7.0 still counts towards
    // the estimated time.
    set.lines = {solventLine("First", 10.0), solventLine("Second", 5.0, 2), solventLine("", 7.0)};
    const SolventRequired required = set.CalculateSolventRequired(config, [&](const CString& name) {
        return name == CString("First") ? &first : name == CString("Second") ? &second : nullptr;
    });

    const auto amounts = solventAmounts(required);
    ASSERT_EQ(amounts.size(), 2u) << "the detector draws nothing";
    // The first line gives 1.0 * 10, the second 2.0 * 5 * 2 injections, together 30. The unnamed
    // pump gets only 0.5 * 10 = 5, because the second method has no setup for it.
    EXPECT_NEAR(amounts.at("Left A"), 1.0 * 10.0 + 2.0 * 10.0, 1e-9);
    EXPECT_NEAR(amounts.at("TRX-IP A"), 0.5 * 10.0, 1e-9) << "an unnamed pump goes by its model";
    // The time covers the lines' injections whether or not they draw solvent: 10, then 5 * 2, then
    // 7, which makes 27.
    EXPECT_DOUBLE_EQ(set.EstimatedTime(), 10.0 + 10.0 + 7.0);
}
