// Whether a project table's commands are enabled (1), shown disabled (0) or hidden (2), by the window's
// state alone: what the base table answers where a concrete table adds no rule of its own.
#pragma once

namespace CommandStates {

enum State : int
{
    Disabled = 0,
    Enabled = 1,
    Hidden = 2,
};

// What the rules read. The data-selection mode counts as on only when it holds exactly 1.
struct Inputs
{
    bool context = true;      // a project context is current
    int selectionMode = 0;    // the document's data-selection mode
    int action = 0;           // what the selection button does (1 run samples ... 6 process and report)
    bool busy = false;        // a hand-off or submission runs
    bool pasting = false;     // pasted objects are being stored
    bool schemaLevel = false; // the window stands above the projects
    bool rowsSelected = false;
    bool (*privilege)(int) = nullptr; // the user holds the privilege
    int projectType = 0;              // the current project's type
    bool HasPrivilege(int n) const { return privilege && privilege(n); }
    bool SelectionOn() const { return selectionMode == 1; }
    bool SelectionOff() const { return selectionMode == 0; }
};

int Copy(const Inputs& in);
int SelectionAction(const Inputs& in);
int Import(const Inputs& in);
int Compare(const Inputs& in);
int OpenInSampleTable(const Inputs& in);
int ProcessAndReport(const Inputs& in);
int Process(const Inputs& in);
int Review(const Inputs& in);
int Report(const Inputs& in);
int RunSamples(const Inputs& in);
int AdhocSampleSet(const Inputs& in);
int CreateSampleSet(const Inputs& in);
// The new sample table: enabled (1) or disabled (0), never hidden.
int NewSampleTable(const Inputs& in);
// Whether a command that a table offers only for the client's action `ownAction` is hidden: in
// data-selection mode for any other action, unless `flag` asks for it anyway. -1: no action offers it.
bool HiddenOutsideAction(const Inputs& in, bool flag, int ownAction);

} // namespace CommandStates
