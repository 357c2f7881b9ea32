// Deleting a row's object from its table (results, result sets, injections): in the row's project,
// refused in a validation project and at the schema level without the right there, otherwise removed and
// announced to the other tables. What the concrete tables share of the deletion protocol.
#pragma once

#include "CommandStates.h"

#include <base/data/Ids.h>
#include <functional>

class ProjectBaseTableView;

// One row: `remove` answers 0 when the object was removed. A ProjectBaseTableView::DeleteSelectedObjects
// answer; a failed removal says nothing.
int RemoveRowObject(ProjectBaseTableView& view, const void* row, int deletedType, int removeRight,
                    const std::function<int(IDENT)>& remove);
// The delete command: hidden without the right outside the schema level, while another program selects
// and in a validation project; enabled while rows are selected.
int RemovalCommandState(const CommandStates::Inputs& in, int removeRight);
// Before deleting: the vials of the selected objects (`vials` appends an object's) are looked up in the
// archive, project by project; at the first one not archived the person is asked whether to go on. False
// when nothing is selected or the person answered No.
bool AskUnarchivedVials(ProjectBaseTableView& view, const std::function<void(IDENT, Ids&)>& vials);
// Whether the user may remove the table's objects in the current project.
int HasRemovalRight(const ProjectBaseTableView& view, int removeRight);
