// The base answers of the project tables' commands over the window's state: data-selection mode and its
// action, a running hand-off, the schema level, the rights and the project type.
#include <gtest/gtest.h>
#include <project/tables/CommandStates.h>
#include <set>

namespace {

std::set<int> commandStatesRights;

bool commandStatesHas(int privilege)
{
    return commandStatesRights.count(privilege) != 0;
}

CommandStates::Inputs commandStatesInputs(int mode, int action, bool busy, bool rows = true)
{
    CommandStates::Inputs in;
    in.selectionMode = mode;
    in.action = action;
    in.busy = busy;
    in.rowsSelected = rows;
    in.privilege = commandStatesHas;
    return in;
}

TEST(CommandStatesTest, SelectionModeActionAndBusyDecideTheHandOffs)
{
    using namespace CommandStates;
    commandStatesRights = {23, 28, 29, 42, 57, 134};
    struct Case
    {
        int mode, action;
        bool busy;
        int review, report, compare, process, processAndReport, copy, import, selectionCommand;
    };
    const Case cases[] = {
        // Normal mode: everything there; busy greys the hand-offs but keeps them.
        {0, 0, false, Enabled, Enabled, Enabled, Enabled, Enabled, Enabled, Enabled, Enabled},
        {0, 0, true, Disabled, Disabled, Disabled, Disabled, Disabled, Disabled, Disabled, Disabled},
        // Data-selection mode: only the client's action is offered.
        {1, 2, false, Enabled, Hidden, Disabled, Disabled, Disabled, Hidden, Hidden, Hidden},
        {1, 3, false, Hidden, Enabled, Disabled, Disabled, Disabled, Hidden, Hidden, Hidden},
        {1, 5, false, Hidden, Hidden, Disabled, Enabled, Disabled, Hidden, Hidden, Hidden},
        {1, 6, false, Hidden, Hidden, Disabled, Disabled, Enabled, Hidden, Hidden, Hidden},
        {1, 2, true, Disabled, Hidden, Disabled, Disabled, Disabled, Hidden, Hidden, Hidden},
        // A mode that is neither on nor off disables rather than hides.
        {2, 2, false, Disabled, Disabled, Disabled, Disabled, Disabled, Disabled, Enabled, Enabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " action " << c.action << " busy " << c.busy);
        const Inputs in = commandStatesInputs(c.mode, c.action, c.busy);
        EXPECT_EQ(Review(in), c.review);
        EXPECT_EQ(Report(in), c.report);
        EXPECT_EQ(Compare(in), c.compare);
        EXPECT_EQ(Process(in), c.process);
        EXPECT_EQ(HiddenOutsideAction(in, false, 5), c.mode == 1 && c.action != 5);
        EXPECT_FALSE(HiddenOutsideAction(in, true, 5));
        EXPECT_EQ(ProcessAndReport(in), c.processAndReport);
        EXPECT_EQ(Copy(in), c.copy);
        EXPECT_EQ(Import(in), c.import);
        EXPECT_EQ(HiddenOutsideAction(in, false, -1) ? Hidden : SelectionAction(in), c.selectionCommand);
    }
}

TEST(CommandStatesTest, RightsProjectTypesAndTheSchemaLevel)
{
    using namespace CommandStates;
    commandStatesRights = {};
    Inputs in = commandStatesInputs(0, 0, false);
    // Without the rights copy, export, import, processing, ad hoc sets and new sample sets go.
    EXPECT_EQ(Copy(in), Hidden);
    EXPECT_EQ(SelectionAction(in), Hidden);
    EXPECT_EQ(Import(in), Hidden);
    EXPECT_EQ(Process(in), Hidden);
    EXPECT_EQ(AdhocSampleSet(in), Hidden);
    EXPECT_EQ(CreateSampleSet(in), Hidden);
    EXPECT_EQ(NewSampleTable(in), Disabled);
    // The schema level needs none of them, but has no sample tables.
    in.schemaLevel = true;
    EXPECT_EQ(NewSampleTable(in), Disabled);
    EXPECT_EQ(Copy(in), Enabled);
    EXPECT_EQ(SelectionAction(in), Enabled);
    EXPECT_EQ(Import(in), Enabled);
    EXPECT_EQ(Process(in), Enabled);
    EXPECT_EQ(OpenInSampleTable(in), Hidden);
    EXPECT_EQ(CreateSampleSet(in), Hidden);
    // No rows: the selection commands grey.
    commandStatesRights = {23, 28, 56, 57, 134};
    in = commandStatesInputs(0, 0, false, false);
    EXPECT_EQ(Copy(in), Disabled);
    EXPECT_EQ(SelectionAction(in), Disabled);
    EXPECT_EQ(OpenInSampleTable(in), Disabled);
    EXPECT_EQ(AdhocSampleSet(in), Disabled);
    EXPECT_EQ(CreateSampleSet(in), Enabled);
    EXPECT_EQ(NewSampleTable(in), Enabled);
    in.selectionMode = 1;
    EXPECT_EQ(NewSampleTable(in), Disabled);
    in.selectionMode = 0;
    in.pasting = true;
    in.rowsSelected = true;
    EXPECT_EQ(Copy(in), Disabled);
    // A project of type 2 runs no samples; without a context only the mode decides.
    in.projectType = 2;
    EXPECT_EQ(RunSamples(in), Disabled);
    in.context = false;
    EXPECT_EQ(RunSamples(in), Enabled);
    EXPECT_EQ(Copy(in), Hidden);
}

} // namespace
