// Who works on what: the laboratory database, the logged-on user, the open project (or the shared schema
// CORLINTH) and the system. A log-on checks the user's password against its hash, the project's lock and the
// user's access, and audits the outcome either way. The context owns the sessions of the thread that logged
// on; other threads open their own with OpenConnection.
#pragma once

#include <base/data/ProjectBase.h>
#include <base/data/SqlDatabaseLocation.h>
#include <base/data/User.h>
#include <framework/core/CString.h>
#include <memory>
#include <set>
#include <thread>

class Password;
class SqlConnection;

class ProjectContext
{
public:
    // State word values.
    enum State
    {
        Ready = 0,
        RefuseToStart = 1
    };
    // schemaKind of LogOn: a project, or the shared schema.
    enum SchemaKind
    {
        ProjectSchema = 0,
        SharedSchema = 1
    };

    // On the database the machine settings name.
    ProjectContext();
    ProjectContext(int kind, const CString& node);
    explicit ProjectContext(const SqlDatabaseLocation& location);
    ~ProjectContext();

    ProjectContext(const ProjectContext&) = delete;
    ProjectContext& operator=(const ProjectContext&) = delete;

    // Logs on to `project` (or the shared schema with schemaKind SharedSchema or project "CORLINTH").
    // Without a credential the log-on is allowed only for the user the current context has already
    // authenticated on the same database. Answers 0 or a LOGON_… / SQL_… code; a refusal is audited and
    // leaves the context logged off. An account marked for a new password is answered LOGON_NEW_PASSWORD,
    // unaudited, once everything else would have let it on: see LogOnChoosing.
    int LogOn(const CString& node, const CString& project, const CString& user, const Password* credential,
              int schemaKind = ProjectSchema, int flags = 0);
    // As LogOn with `credential`, for an account that must choose a new password before its session opens
    // (LogOn answered LOGON_NEW_PASSWORD): `chosen`, which differs from `credential`, becomes the password
    // of the account and of its role as the session opens, and the change is audited. Any other refusal
    // leaves the password as it was.
    int LogOnChoosing(const CString& node, const CString& project, const CString& user,
                      const Password& credential, const Password& chosen, int schemaKind = ProjectSchema);
    // Logs on to `project` as the user `authenticated` holds, without asking the password again.
    int LogOnFor(const ProjectContext& authenticated, const CString& project);
    int LogOff();
    // After the user's own password changed: the sessions this log-on opens from now on use the new one.
    void PasswordChanged(const Password& chosen);
    bool IsLoggedOn() const { return m_loggedOn; }

    static ProjectContext* Current();
    // Makes `context` current for the process and its session current for the calling thread.
    static void SetCurrent(ProjectContext* context);

    // The calling thread's session on the project (or the shared schema): the context's own on the thread
    // that logged on; on another thread that thread's current connection when it is on the same schema
    // (opened with OpenConnection and made current), else null. A session is never used by two threads.
    SqlConnection* Connection() const;
    // The calling thread's session on the shared schema: the context's own on the thread that logged on,
    // else one the thread opens for itself on first use.
    SqlConnection* Shared() const;
    // A new session on the same project for another thread.
    int OpenConnection(std::unique_ptr<SqlConnection>& out) const;
    // The session of the project's background reader (a table's fetch thread): opened on first use and
    // kept until the project closes (LogOff, or the context's end), so that a fetch does not pay for a new
    // session each time. A holder keeps it open past the project's closing until it lets go; one thread at a
    // time uses it. Answers 0 or the code of the failed opening.
    int BackgroundConnection(std::shared_ptr<SqlConnection>& out) const;
    const SqlDatabaseLocation& Location() const { return m_location; }

    bool UserHasPrivilege(int privilege) const;
    bool HasOption(int option) const;
    ProjectBase* GetProject() { return m_project.get(); }
    const ProjectBase* GetProject() const { return m_project.get(); }
    CString ProjectName() const;
    CString Schema() const;
    bool IsCorlinth() const { return m_loggedOn && !m_project; }
    bool IsProjectType(int type) const { return m_project && m_project->type == type; }
    bool AuditTrail() const { return m_project ? m_project->auditTrail : true; }
    // Copies may not be stored into the project: it is locked or unavailable now (an administrator may
    // have closed it since the log-on), or it cannot be read.
    bool storeBlocked() const;
    // Copies into the project carry the methods their objects were made with (a project that keeps an
    // audit trail must be able to show where every result came from).
    bool deepCopy() const { return AuditTrail(); }
    int GetDefaultDataProcType() const { return m_project ? m_project->dataProcType : 0; }
    // Whether the project lets its methods integrate with the branded algorithms (1 and 2).
    bool AllowTarnwick() const { return m_project && m_project->allowTarnwick; }

    const User& GetUser() const { return m_user; }
    CString UserName() const { return m_user.name; }
    CString UserText2() const { return m_user.userText2; }
    CString UserType() const { return m_user.userTypeName; }
    const CString& Node() const { return m_node; }
    const CString& SystemName() const { return m_system; }
    void SetSystemName(const CString& system) { m_system = system; }

    // 1 (RefuseToStart) when the last log-on was refused or nobody is logged on.
    int StateWord() const { return m_state; }
    // Why the last log-on was refused, for a message: what went wrong, the database (its folder, or host,
    // port and name) and, for a database failure, the cause in the database's words.
    QString RefusalText() const;
    // Whether the log-on found the last audit record of the shared schema or the project changed since
    // it was written (AuditChain::VerifyEnd; the shared schema's also against the acquisition server's
    // copy of its head, AuditHeadCopy::FromSource); kestrawn-admin verify-audit finds the first one.
    bool AuditTrailBroken() const { return m_auditTrailBroken; }

private:
    int logOn(const CString& node, const CString& project, const CString& user, const Password* credential,
              const ProjectContext* authority, bool sharedOnly, const Password* chosen = nullptr);
    int refuse(int code, const CString& user, const CString& project, SqlConnection* shared);
    CString stationText() const;

    SqlDatabaseLocation m_configured;
    // Where the sessions connect: the configured place, or while logged on as the user's own role, with
    // that role's credentials.
    SqlDatabaseLocation m_location;
    CString m_node;
    CString m_system;
    std::unique_ptr<SqlConnection> m_shared;
    std::unique_ptr<SqlConnection> m_projectConnection;
    mutable std::shared_ptr<SqlConnection> m_background;
    std::unique_ptr<ProjectBase> m_project;
    User m_user;
    std::set<int> m_privileges;
    std::thread::id m_owner;
    bool m_loggedOn = false;
    int m_state = RefuseToStart;
    bool m_auditTrailBroken = false;
    int m_refusal = 0;
    QString m_refusalCause;
};
