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
};

// The projects a user may open, by name.
class Projects : public std::vector<ProjectBase>
{
public:
    // With `user` empty every project; with availableOnly non-zero the unavailable ones are left out.
    int Fetch(SqlConnection& shared, const CString& user, int availableOnly = 1);
    const ProjectBase* Find(const CString& name) const;
};
