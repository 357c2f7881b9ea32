// Who runs an instrument panel and where: the context handed to the panel's instrument object as one
// line of XML. Every value is escaped, so a project or user name cannot change the document's shape.
// The password element stays for the object's contract but is always empty: a panel never needs the
// user's password, and it must not travel to an instrument's own code.
#pragma once

#include <framework/core/CString.h>

class ProjectContext;

struct PanelContext
{
    // The privilege that lets a user change a system interactively.
    static constexpr int kInteractiveSysChanges = 33;

    CString database;
    CString user;
    CString userType;
    CString project;
    CString system;
    bool interactiveChanges = false;

    // The context of the logged-on user of `project` (nothing but the system without one).
    static PanelContext Of(const ProjectContext* project, const CString& system);

    CString ToXml() const;
};
