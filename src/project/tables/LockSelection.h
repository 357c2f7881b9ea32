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
    // The question is asked in each project, after its right was checked; Cancel there ends the
    // command, leaving the projects before it changed.
    bool askEachProject = false;
    // Whether the object belongs to a process-only sample set.
    std::function<bool(IDENT)> processOnly;
    std::function<bool(IDENT)> isLocked;
    // 0 when the object changed.
    std::function<int(IDENT)> change;
    // The table shows the lock states it changes itself and lists them anew once done; otherwise the
    // other tables hear of each change.
    bool announceToSelf = false;
};

void LockSelection(ProjectBaseTableView& view, const LockRule& rule);
// The lock (unlock) command: hidden without the right, outside the schema level, or while another program
// selects; enabled while rows are selected.
int LockCommandState(const CommandStates::Inputs& in, bool lock);
// After a view-as mapping: the target table with what was found, or the message that nothing was.
void ShowViewAsFound(ProjectBaseTableView& view, bool found, const char* key, int targetType,
                     kw::res::StringId none);
// A view-as by id that leaves out the rows `leaveOut` names and says so (7719): the target table with
// what the other rows found, or, when they found nothing, only the message (or `none` when nothing was
// left out either). True when the target table was shown.
bool ViewAsLeavingOut(ProjectBaseTableView& view, int targetType, const char* key, kw::res::StringId none,
                      const std::function<bool(IDENT)>& leaveOut,
                      const std::function<void(IDENT, Ids&)>& map);
// A view-as mapper's single answer: added unless it is the null id.
void AddViewAsId(quint32 id, Ids& out);
