// A project: a row of PROJECTINFO in the shared schema and a schema of its own. The data-model library
// derives its `Project` from this class.
#pragma once

#include <QDateTime>
#include <framework/core/CString.h>
#include <set>
#include <vector>

class SqlConnection;

class ProjectBase
{
public:
    quint32 id = 0;
    CString name;
    CString schema;
    CString description;
    CString owner;
    int type = 1;
    bool locked = false;
    bool unavailable = false;
    bool auditTrail = true;
    int commentMode = 0;
    bool signOffPassword = true; // sign-offs in this project ask for the password
    bool calibrationComment = false;
    bool methodProtection = false;
    int dataProcType = 0;
    bool allowTarnwick = false; // the branded integration algorithms (1 and 2) may be used
    std::set<int> options;
    QDateTime created;

    virtual ~ProjectBase() = default;

    bool HasOption(int option) const { return options.count(option) != 0; }
    const CString& GetSchema() const { return schema; }

    // By name, case-insensitive: LOGON_UNKNOWN_PROJECT when there is none.
    static int Fetch(SqlConnection& shared, const CString& name, ProjectBase& out);

    // Creates the project's schema, brings it up to date and records the project. The schema is named
    // after the project; PROJECT_EXISTS or SQL_ERR_IDENTIFIER when the name cannot be used.
    static int Create(SqlConnection& shared, const CString& name, const std::set<int>& options,
                      const CString& description = CString(), const CString& owner = CString(),
                      ProjectBase* out = nullptr);
    static int SetLocked(SqlConnection& shared, const CString& name, bool locked);
    static int SetOption(SqlConnection& shared, const CString& name, int option, bool enabled);
    // Writes the project's description, comment and sign-off settings, method protection and lock (by id).
    static int StoreSettings(SqlConnection& shared, const ProjectBase& project);

    // The project questions the project window asks, on the current context's shared session. They keep
    // the answers their callers compare against; prefer the named booleans below, which cannot be read
    // the wrong way round.
    // The names of the projects `user` may open (every project when `user` is empty), in name order;
    // with availableOnly the unavailable ones are left out. 0 or a status code.
    static int Names(std::vector<CString>& out, const CString& user, int availableOnly = 1);
    // 1 when the project has the option, 0 when not (or unknown). The user is not consulted: options
    // belong to the project.
    static int HasOptionForProject(const CString& project, const CString& user, int option);
    // 0 when `user` holds `privilege` and may open the project; 1 when not; a status code on failure.
    static int HasPrivilegeForProject(const CString& project, const CString& user, int privilege);
    // The projects `user` may open and holds `privilege` for, in name order. 0 or a status code.
    static int FindProjectsOfPriv(const CString& user, int privilege, std::vector<CString>& out);
    // 1 when `user` is refused the project (no access to it, or it is locked or unavailable when
    // `checkLock`), 0 when the user may work in it. Prefer MayWorkIn, which cannot be read the wrong
    // way round.
    static int HaveIAccess(const CString& user, const CString& project, bool checkLock);
    static bool MayWorkIn(const CString& user, const CString& project)
    {
        return HaveIAccess(user, project, true) == 0;
    }
    // The project's type into `type`; 0 on success, else a status code.
    static int GetProjectType(const CString& project, int& type);

    static bool ProjectHasOption(const CString& project, int option)
    {
        return HasOptionForProject(project, CString(), option) == 1;
    }
    static bool UserMayUseInProject(const CString& project, const CString& user, int privilege)
    {
        return HasPrivilegeForProject(project, user, privilege) == 0;
    }
};

// The projects a user may open, by name.
class Projects : public std::vector<ProjectBase>
{
public:
    // With `user` empty every project; with availableOnly non-zero the unavailable ones are left out.
    int Fetch(SqlConnection& shared, const CString& user, int availableOnly = 1);
    const ProjectBase* Find(const CString& name) const;
};
