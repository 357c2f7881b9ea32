/*
 * Answers each command's state from the Inputs passed in, without keeping anything between calls.
 * Most rules first test what hides a command, such as a missing right, and then what only disables
 * it, so the order of the tests decides between the two. Commands that share a rule go through the
 * helpers and differ only in their action number.
 */
#include "CommandStates.h"

namespace CommandStates {

namespace {

// The rights that gate a table's copy, export and import; the schema level needs none.
bool lacksRight(const Inputs& in, int privilege)
{
    // Without a privilege callback HasPrivilege is false, so the right is missing except at schema
    // level.
    return !in.HasPrivilege(privilege) && !in.schemaLevel;
}

// Review and report: the selection button's own action in data-selection mode, or the plain command.
int handOffState(const Inputs& in, int ownAction)
{
    if ((in.SelectionOn() && in.action == ownAction) || in.SelectionOff())
        return in.busy ? Disabled : Enabled;
    // Selection mode with another action hides the command. A mode that is neither 0 nor 1 fails
    // both tests and disables it.
    return in.SelectionOn() ? Hidden : Disabled;
}

int processing(const Inputs& in, int ownAction)
{
    if (lacksRight(in, 42))
        return Hidden;
    // Another action in selection mode only disables here, whereas handOffState hides.
    const bool modeAllows = in.SelectionOff() || (in.SelectionOn() && in.action == ownAction);
    return in.rowsSelected && !in.busy && modeAllows ? Enabled : Disabled;
}

} // namespace

int Copy(const Inputs& in)
{
    if (!in.context || lacksRight(in, 23) || in.SelectionOn())
        return Hidden;
    // Mode 1 has already been answered with Hidden, so SelectionOff only turns away values other
    // than 0 and 1.
    return in.rowsSelected && !in.pasting && in.SelectionOff() && !in.busy ? Enabled : Disabled;
}

int SelectionAction(const Inputs& in)
{
    if (!in.context || lacksRight(in, 28) || in.SelectionOn())
        return Hidden;
    return in.rowsSelected && !in.busy ? Enabled : Disabled;
}

int Import(const Inputs& in)
{
    if (!in.context || lacksRight(in, 29) || in.SelectionOn())
        return Hidden;
    return in.busy ? Disabled : Enabled;
}

int Compare(const Inputs& in)
{
    return in.SelectionOff() && !in.busy ? Enabled : Disabled;
}

int OpenInSampleTable(const Inputs& in)
{
    if (in.SelectionOn() || in.schemaLevel)
        return Hidden;
    return in.SelectionOff() && in.rowsSelected && !in.busy ? Enabled : Disabled;
}

int ProcessAndReport(const Inputs& in)
{
    return processing(in, 6);
}

int Process(const Inputs& in)
{
    return processing(in, 5);
}

int Review(const Inputs& in)
{
    return handOffState(in, 2);
}

int Report(const Inputs& in)
{
    return handOffState(in, 3);
}

int RunSamples(const Inputs& in)
{
    // The project type counts only while a context is current; without one the general rule below
    // applies.
    if (in.context && in.projectType == 2)
        return Disabled;
    return in.SelectionOff() && !in.busy ? Enabled : Disabled;
}

int AdhocSampleSet(const Inputs& in)
{
    if (in.SelectionOn() || in.schemaLevel || !in.HasPrivilege(134))
        return Hidden;
    // A running hand-off does not disable this command, as busy is not read.
    return in.SelectionOff() && in.rowsSelected ? Enabled : Disabled;
}

int CreateSampleSet(const Inputs& in)
{
    // Any unmet condition hides the command, so it has no disabled state.
    return in.HasPrivilege(57) && in.SelectionOff() && !in.busy && !in.schemaLevel ? Enabled : Hidden;
}

int NewSampleTable(const Inputs& in)
{
    return in.HasPrivilege(56) && in.SelectionOff() && !in.schemaLevel ? Enabled : Disabled;
}

bool HiddenOutsideAction(const Inputs& in, bool flag, int ownAction)
{
    return !flag && in.SelectionOn() && in.action != ownAction;
}

} // namespace CommandStates
