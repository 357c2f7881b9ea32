// The channel chooser offers the channels a line may process and makes or removes the lines of the
// choice; a set names channels that another instrument method no longer acquires.
#include <gtest/gtest.h>
#include <methods/ChannelChoice.h>
#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>

namespace {

const CString kChoiceUntitled("Untitled");

std::vector<std::string> choiceNames(const std::vector<CString>& list)
{
    std::vector<std::string> out;
    for (const CString& name : list)
        out.push_back(name.toQString().toStdString());
    return out;
}

// Joins channel and method, so that {"A", "P1"} becomes "A=P1" and one comparison covers channels,
// methods and the order of the lines.
std::vector<std::string> choiceLines(const MethSet& set)
{
    std::vector<std::string> out;
    for (const MethSetLine& line : set.lines)
        out.push_back(line.channel.toQString().toStdString() + "=" + line.procMethName.toQString().toStdString());
    return out;
}

// Without `second` the channel has a single source; that empty name must not count as a missing
// channel, or "Visc" would dangle in the last test.
void choiceAddDerived(MethSet& set, const char* name, const char* first, const char* second = "")
{
    Chan2DDerived channel;
    channel.name = name;
    channel.firstChannel = first;
    channel.secondChannel = second;
    set.UpdateDerivedChans(channel, false, nullptr);
}

TEST(ChannelChoice, OffersTheTwoDimensionalChannelsThenDerivedChannelsAndGpcSetsAllChosen)
{
    InstMeth method;
    InstSetup uv(4);
    uv.channels = {"UV A", "UV B"};
    InstSetup pda(21);
    pda.channels = {"PDA", "UV A"};
    method.setups.push_back(uv);
    method.setups.push_back(pda);
    MethSet set;
    choiceAddDerived(set, "PDA 254 nm", "PDA");
    set.gpcChannelSets.push_back(GpcChannelSet{.name = "Visc set", .concentrationChannel = "UV A"});

    bool spectral = false;
    // The setups give UV A, UV B, PDA and UV A again. PDA drops out and the second UV A is a
    // duplicate, so two rows remain, followed by the set's derived channel and then its GPC set.
    const std::vector<ChooseChannel> rows = ChannelsToChoose(&method, set, spectral);
    std::vector<std::string> offered;
    for (const ChooseChannel& row : rows) {
        offered.push_back(row.name.toQString().toStdString());
        EXPECT_EQ(row.selected, 1) << offered.back();
    }
    EXPECT_EQ(offered, (std::vector<std::string>{"UV A", "UV B", "PDA 254 nm", "Visc set"}))
        << "the PDA data get no row of their own, and a channel two setups give is offered once";
    EXPECT_TRUE(spectral);

    // The flag is still true from the first call, so the false expected below shows that the call
    // also clears it once no PDA setup is left.
    method.setups.clear();
    method.setups.push_back(uv);
    ChannelsToChoose(&method, MethSet(), spectral);
    EXPECT_FALSE(spectral);
}

TEST(ChannelChoice, ChosenChannelsGetLinesAndAnUnchosenRowLosesItsOwnChannelsLine)
{
    // `after` is compared in order; `changed` is the return value, false when the choice leaves
    // the lines as they were.
    struct Case
    {
        const char* what;
        std::vector<MethSetLine> before;
        std::vector<int> selected; // for rows A, B
        std::vector<std::string> after;
        bool changed;
    };
    const Case cases[] = {
        {"OK at once", {}, {1, 1}, {"A=Untitled", "B=Untitled"}, true},
        {"lines kept with their methods", {{"A", "P1"}}, {1, 1}, {"A=P1", "B=Untitled"}, true},
        {"nothing to do", {{"A", "P1"}, {"B", "P2"}}, {1, 1}, {"A=P1", "B=P2"}, false},
        // The lines stand in another order than the rows: B's line goes, not the first line.
        {"B unticked, lines B then A", {{"B", "P2"}, {"A", "P1"}}, {1, 0}, {"A=P1"}, true},
        {"A unticked, lines B then A", {{"B", "P2"}, {"A", "P1"}}, {0, 1}, {"B=P2"}, true},
        {"unticked without a line", {}, {0, 1}, {"B=Untitled"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MethSet set;
        set.lines = c.before;
        const std::vector<ChooseChannel> rows = {{"A", c.selected[0]}, {"B", c.selected[1]}};
        EXPECT_EQ(ApplyChosenChannels(set, rows, kChoiceUntitled), c.changed);
        EXPECT_EQ(choiceLines(set), c.after);
    }
}

TEST(ChannelChoice, ASetNamesWhatAnotherInstrumentMethodNoLongerAcquiresAndLosesOnlyThat)
{
    MethSet set;
    // One missing source is enough: A is still acquired, yet the channel dangles.
    choiceAddDerived(set, "Ratio", "A", "C"); // C is gone
    choiceAddDerived(set, "Visc", "A");
    choiceAddDerived(set, "LS 90", "C");
    set.gpcChannelSets.push_back(GpcChannelSet{.name = "Both", .concentrationChannel = "A", .viscometerChannel = "Visc"});
    // This set names no unacquired channel itself: without C there is no LS 90, and without LS 90
    // the set dangles. The check has to follow that chain.
    set.gpcChannelSets.push_back(
        GpcChannelSet{.name = "Light", .concentrationChannel = "A", .lightScatteringLines = {{"LS 90", 1}}});
    set.lines = {{"A", "P1"}, {"C", "P1"}, {"Ratio", "P2"}, {"Both", "P3"}, {"Light", "P3"}, {"X", "P1"}};

    const MethSet::DanglingNames dangling = set.Dangles({"A", "B"});
    // The lines of Ratio and Light are not listed, as the set still defines those names at this
    // point; C and X name nothing at all.
    EXPECT_EQ(choiceNames(dangling.lines), (std::vector<std::string>{"C", "X"}));
    EXPECT_EQ(choiceNames(dangling.derived), (std::vector<std::string>{"Ratio", "LS 90"}));
    EXPECT_EQ(choiceNames(dangling.gpcSets), (std::vector<std::string>{"Light"}))
        << "a channel set whose light-scattering channel goes with its source";

    // Removing a derived channel or a channel set takes its line along: of six lines, C and X go
    // as dangling, Ratio and Light with their owners, which leaves two.
    set.RemoveDangling(dangling);
    EXPECT_EQ(choiceLines(set), (std::vector<std::string>{"A=P1", "Both=P3"}));
    ASSERT_EQ(set.derivedChannels.size(), 1u);
    EXPECT_EQ(set.derivedChannels[0]->name, CString("Visc"));
    ASSERT_EQ(set.gpcChannelSets.size(), 1u);
    EXPECT_EQ(set.gpcChannelSets[0].name, CString("Both"));

    // B may be missing here because nothing left uses it: Visc comes from A, and Both needs A and
    // Visc.
    EXPECT_TRUE(set.Dangles({"A"}).empty()) << "nothing left that dangles";
}

} // namespace
