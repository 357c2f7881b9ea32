// Lock and unlock of a table's selected objects, project by project: the person confirms, hears once
// that a process-only sample set holds some of them, and each object not yet in the asked state changes
// with its audit record. The right is asked in every project; one without it is reported and skipped.
#pragma once

#include "CommandStates.h"

#include <base/data/Ids.h>
#include <functional>
#include <resources/ResourceIds.h>

class ProjectBaseTableView;

struct LockRule
{
    bool lock = true;
    kw::res::StringId question;
    // Whether the object belongs to a process-only sample set.
    std::function<bool(IDENT)> processOnly;
    std::function<bool(IDENT)> isLocked;
    // 0 when the object changed.
    std::function<int(IDENT)> change;
};

void LockSelection(ProjectBaseTableView& view, const LockRule& rule);
// The lock (unlock) command: hidden without the right, outside the schema level, or while another program
// selects; enabled while rows are selected.
int LockCommandState(const CommandStates::Inputs& in, bool lock);
// After a view-as mapping: the target table with what was found, or the message that nothing was.
void ShowViewAsFound(ProjectBaseTableView& view, bool found, const char* key, int targetType,
                     kw::res::StringId none);
