// Deleting a result or a result set from its table: in the row's project, refused in a validation
// project and at the schema level without the right there, otherwise removed and announced to the other
// tables. What the concrete tables share of the deletion protocol.
#pragma once

#include "CommandStates.h"

#include <base/data/Ids.h>
#include <functional>

class ProjectBaseTableView;

// One row: `remove` answers 0 when the object was removed. A ProjectBaseTableView::DeleteSelectedObjects
// answer; a failed removal says nothing.
int RemoveResultRow(ProjectBaseTableView& view, const void* row, int deletedType,
                    const std::function<int(IDENT)>& remove);
// The delete command: hidden without the right (27) outside the schema level, while another program
// selects and in a validation project; enabled while rows are selected.
int ResultDeleteState(const CommandStates::Inputs& in);
// Whether the right to remove results and result sets holds for the row's project.
int HasResultRemovePrivilege(const ProjectBaseTableView& view);
