/*
 * Logs a user on to the laboratory database, holds the sessions on the shared schema and the
 * project, and answers who is working on what until the log-off. LogOn, LogOnChoosing and LogOnFor
 * end in logOn, which builds everything in locals and moves it into the members once nothing more
 * can fail; its refusals go through refuse, which empties the members. Connection and Shared
 * answer by calling thread: m_owner gets the sessions held here, another thread its own. g_current
 * names the context the process works with, and SqlConnection's current session has to follow it.
 */
#include <QLoggingCategory>
#include <atomic>
#include <base/data/AuditChain.h>
#include <base/data/AuditHeadCopy.h>
#include <base/data/AuditorBase.h>
#include <base/data/Environment.h>
#include <base/data/LogOnRole.h>
#include <base/data/Migrations.h>
#include <base/data/Password.h>
#include <base/data/ProjectAccess.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlIdentifier.h>
#include <base/data/SqlStatus.h>

Q_LOGGING_CATEGORY(lcContext, "kestrawn.context")

namespace {

// Not owned: SetCurrent stores the caller's pointer, and the destructor clears it if it still
// names the context being destroyed.
std::atomic<ProjectContext*> g_current{nullptr};

// True when the end of the trail does not verify. The finding is logged and handed back, not
// treated as a refusal: logOn goes on and keeps it in m_auditTrailBroken.
bool trailBroken(SqlConnection& connection, const AuditHead* copy = nullptr)
{
    bool intact = true;
    AuditChain::VerifyEnd(connection, intact, copy);
    if (!intact)
        qCWarning(lcContext).noquote()
            << "The end of the audit trail of" << connection.Schema() << "in" << connection.GetServer()
            << "was changed or removed outside the program; kestrawn-admin verify-audit "
               "finds the first changed record or the missing ones.";
    return !intact;
}

} // namespace

ProjectContext::ProjectContext() : ProjectContext(Environment::DatabaseLocation()) {}

// The first argument has no effect, and the node is kept until logOn replaces it.
ProjectContext::ProjectContext(int, const CString& node) : ProjectContext(Environment::DatabaseLocation())
{
    m_node = node;
}

// m_configured stays as given here. m_location starts equal to it, takes on the role's credentials
// during a log-on and is set back from m_configured afterwards.
ProjectContext::ProjectContext(const SqlDatabaseLocation& location)
    : m_configured(location), m_location(location)
{
}

ProjectContext::~ProjectContext()
{
    // On a mismatch compare_exchange_strong overwrites its first argument, hence the local copy of
    // this. If another context has become current meanwhile, it stays current.
    ProjectContext* self = this;
    g_current.compare_exchange_strong(self, nullptr);
    // The members are destroyed after this body, so the thread's current session must be cleared
    // now or it would point at a closed one.
    if (SqlConnection* current = SqlConnection::Current(); current && current == Connection())
        SqlConnection::SetCurrent(nullptr);
}

ProjectContext* ProjectContext::Current()
{
    return g_current.load();
}

void ProjectContext::SetCurrent(ProjectContext* context)
{
    g_current.store(context);
    // Connection() is worked out for the calling thread, so a thread other than the owner keeps
    // its own session if that fits the context, and otherwise has none.
    SqlConnection::SetCurrent(context ? context->Connection() : nullptr);
}

SqlConnection* ProjectContext::Connection() const
{
    // While logged off m_owner is the empty thread id, which no running thread has; the lookup
    // then falls through to the test of m_loggedOn below and answers null.
    if (std::this_thread::get_id() == m_owner)
        return m_projectConnection ? m_projectConnection.get() : m_shared.get();
    SqlConnection* current = SqlConnection::Current();
    // Both the place and the schema must match. A thread whose current session is on another
    // project of the same database gets null, not a session that would read the wrong project's
    // tables.
    const bool same = m_loggedOn && current && current->Location().Describe() == m_location.Describe() &&
                      current->Schema() == SqlIdentifier::Canonical(Schema().toQString());
    return same ? current : nullptr;
}

SqlConnection* ProjectContext::Shared() const
{
    if (std::this_thread::get_id() == m_owner)
        return m_shared.get();
    // Stays null when nobody is logged on, so callers on other threads have to allow for null, as
    // storeBlocked does.
    SqlConnection* shared = nullptr;
    if (m_loggedOn)
        SqlConnection::SharedOn(m_location, shared);
    return shared;
}

int ProjectContext::OpenConnection(std::unique_ptr<SqlConnection>& out) const
{
    if (!m_loggedOn)
        return LOGON_NOT_LOGGED_ON;
    return SqlConnection::Open(m_location, Schema().toQString(), out);
}

int ProjectContext::BackgroundConnection(std::shared_ptr<SqlConnection>& out) const
{
    // A failed opening is not remembered, so the next call tries again. LogOff drops this
    // reference; without that the next log-on would be handed the session of the previous project.
    if (!m_background) {
        std::unique_ptr<SqlConnection> opened;
        if (const int rc = OpenConnection(opened))
            return rc;
        m_background = std::move(opened);
    }
    out = m_background;
    return 0;
}

CString ProjectContext::ProjectName() const
{
    return m_project ? m_project->name : CString();
}

// Empty when logged off, the shared schema when logged on without a project. Connection compares
// against this value and OpenConnection opens on it.
CString ProjectContext::Schema() const
{
    if (!m_loggedOn)
        return CString();
    return m_project ? m_project->schema : CString(SqlIdentifier::SharedSchema);
}

bool ProjectContext::UserHasPrivilege(int privilege) const
{
    if (!m_loggedOn)
        return false;
    // Administrators pass without a look at m_privileges, so an absent entry there does not mean
    // that an administrator lacks the privilege.
    return m_user.userTypeId == User::kAdministratorType || m_privileges.count(privilege) != 0;
}

bool ProjectContext::HasOption(int option) const
{
    return m_project && m_project->HasOption(option);
}

// The computer's name, followed by the Citrix client between asterisks when there is one: computer
// LAB7 with client PC3 gives LAB7*PC3*.
CString ProjectContext::stationText() const
{
    CString client;
    if (Environment::GetCitrixClientName(client))
        return Environment::ComputerName() + "*" + client + "*";
    return Environment::ComputerName();
}

QString ProjectContext::RefusalText() const
{
    QString text = SqlErrorText(m_refusal);
    const QString database = QStringLiteral("Database: %1").arg(m_location.Describe());
    // The arg with several arguments fills all markers in one pass, so a %1 or %2 inside the
    // database's own text is not taken for a marker.
    return m_refusalCause.isEmpty() ? QStringLiteral("%1 %2.").arg(text, database)
                                    : QStringLiteral("%1 %2 (%3).").arg(text, database, m_refusalCause);
}

// Empties the context and returns the code it was given, so that logOn can leave with one
// statement. A null session means that no record is written here: there is none, it is not to be
// written to, its audit write has just failed, or the refusal goes unaudited.
int ProjectContext::refuse(int code, const CString& user, const CString& project, SqlConnection* shared)
{
    // Database failures come with the database's account of them; a refused user gets no more than the code.
    const bool databaseFailure = code > SQL_NO_DATA && code < LOGON_UNKNOWN_USER;
    m_refusal = code;
    // Read before the audit record is written, since that uses the database too and could replace
    // the last error.
    m_refusalCause = databaseFailure ? SqlLastErrorText() : QString();
    if (shared) {
        AuditRecord record;
        record.action = AuditorBase::LogOnRefused;
        record.user = user;
        record.project = project;
        record.station = Environment::ComputerName();
        record.text1 = user;
        record.text2 = stationText();
        record.comment = SqlErrorText(code);
        AuditorBase::Write(*shared, record);
    }
    m_shared.reset();
    m_projectConnection.reset();
    m_project.reset();
    m_user = User();
    m_privileges.clear();
    m_location = m_configured;
    m_loggedOn = false;
    m_state = RefuseToStart;
    return code;
}

int ProjectContext::LogOn(const CString& node, const CString& project, const CString& user,
                          const Password* credential, int schemaKind, int)
{
    const bool sharedOnly =
        schemaKind == SharedSchema || project.IsEmpty() || SqlIdentifier::IsShared(project.toQString());
    // This context cannot vouch for itself: logOn logs it off first, which would wipe the very
    // user and location that are to be checked. Without a credential the current context is
    // therefore refused.
    ProjectContext* current = Current();
    return logOn(node, project, user, credential, current != this ? current : nullptr, sharedOnly);
}

int ProjectContext::LogOnChoosing(const CString& node, const CString& project, const CString& user,
                                  const Password& credential, const Password& chosen, int schemaKind)
{
    const bool sharedOnly =
        schemaKind == SharedSchema || project.IsEmpty() || SqlIdentifier::IsShared(project.toQString());
    return logOn(node, project, user, &credential, nullptr, sharedOnly, &chosen);
}

int ProjectContext::LogOnFor(const ProjectContext& authenticated, const CString& project)
{
    // Answered before anything is touched, so an existing log-on of this context survives the
    // mistake.
    if (&authenticated == this)
        return LOGON_NO_CREDENTIAL;
    return logOn(authenticated.Node(), project, authenticated.UserName(), nullptr, &authenticated,
                 project.IsEmpty() || SqlIdentifier::IsShared(project.toQString()));
}

// The order matters: open the shared session, check the migrations, prove the user, read the
// account, open the project, settle a forced password, check the trails, write the record. The
// members are filled after all of that.
int ProjectContext::logOn(const CString& node, const CString& project, const CString& user,
                          const Password* credential, const ProjectContext* authority, bool sharedOnly,
                          const Password* chosen)
{
    if (m_loggedOn)
        LogOff();
    m_node = node;
    m_state = RefuseToStart;

    m_refusal = 0;
    m_refusalCause.clear();
    // Who is logging on: with a credential, or as the user this process has already authenticated on the
    // same database (a private session of its own).
    CString userName = user;
    // An empty user name stands for whoever the authority holds; a given one must match apart from
    // case. Both contexts must also be on the same database.
    const bool known = authority && authority->IsLoggedOn() &&
                       authority->m_location.Describe() == m_location.Describe() &&
                       (user.IsEmpty() || authority->UserName().CompareNoCase(user) == 0);
    if (!credential && known)
        userName = authority->UserName();
    // On a server that knows each user as a role of its own the server checks the password: the session
    // is the user's.
    const bool asRole =
        m_configured.userRoles && m_configured.backend == SqlDatabaseLocation::Backend::PostgreSQL;
    SqlDatabaseLocation connectAs = m_configured;
    // No password is at hand here, so the role's credentials come from the location the authority
    // logged on with.
    if (asRole && known && !credential)
        connectAs = authority->m_location;

    std::unique_ptr<SqlConnection> shared;
    const int opened = asRole && credential
                           ? LogOnRole::Connect(m_configured, userName, *credential, connectAs, shared)
                           : SqlConnection::Open(connectAs, QString(), shared);
    if (const int rc = opened; rc != 0) {
        // An unknown name answers as a wrong password; a closed account only once the password held. The
        // server audits either refusal: there is no session of the user to write it with.
        if (asRole && credential && (rc == SQL_ERR_AUTH || rc == LOGON_USER_DISABLED)) {
            const bool disabled = rc == LOGON_USER_DISABLED;
            LogOnRole::Refused(m_configured,
                               {userName, project, Environment::ComputerName(), stationText(), disabled});
            return refuse(disabled ? LOGON_USER_DISABLED : LOGON_WRONG_PASSWORD, userName, project, nullptr);
        }
        // Failures other than a refused user, such as a server that does not answer, keep their
        // own code. There is no session to audit them with.
        return refuse(rc, user, project, nullptr);
    }
    // A database a newer program has migrated, or one migrated with different text, is not written to.
    if (const int rc = Migrations::Check(*shared, Migrations::SchemaKind::Shared); rc != 0)
        return refuse(rc, user, project, nullptr);

    if (!credential && !known)
        return refuse(LOGON_NO_CREDENTIAL, user, project, shared.get());
    // As a role the server has already checked the password while connecting, so the stored hash
    // is consulted only for the other kind of log-on.
    if (credential && !asRole) {
        const int verified = User::VerifyPassword(*shared, userName, *credential);
        // Just a wrong password counts as a failed attempt; another code, such as a database
        // failure, leaves the user's count alone.
        if (verified == LOGON_WRONG_PASSWORD) {
            int count = 0;
            User::CountFailure(*shared, userName, false, count);
        }
        if (verified != 0)
            return refuse(verified, userName, project, shared.get());
    }
    // Read again even for a user another context vouches for, so an account disabled or given
    // other privileges since then is judged as it is now.
    User account;
    if (const int rc = User::Fetch(*shared, userName, account); rc != 0)
        return refuse(rc, userName, project, shared.get());
    if (account.disabled)
        return refuse(LOGON_USER_DISABLED, userName, project, shared.get());
    std::set<int> privileges;
    if (const int rc = User::FetchPrivileges(*shared, account.userTypeId, privileges); rc != 0)
        return refuse(rc, userName, project, shared.get());

    // What the user opens.
    std::unique_ptr<ProjectBase> info;
    std::unique_ptr<SqlConnection> projectConnection;
    if (!sharedOnly) {
        info = std::make_unique<ProjectBase>();
        if (const int rc = ProjectBase::Fetch(*shared, project, *info); rc != 0)
            return refuse(rc, userName, project, shared.get());
        if (info->unavailable)
            return refuse(LOGON_UNKNOWN_PROJECT, userName, project, shared.get());
        if (info->locked)
            return refuse(LOGON_PROJECT_LOCKED, userName, project, shared.get());
        bool allowed = false;
        // The returned code tells whether the question could be answered, and allowed holds the
        // answer; both must be tested.
        if (const int rc = ProjectAccess::MayOpen(*shared, account, privileges, info->id, allowed); rc != 0)
            return refuse(rc, userName, project, shared.get());
        if (!allowed)
            return refuse(LOGON_NO_ACCESS, userName, project, shared.get());
        if (const int rc = SqlConnection::Open(connectAs, info->schema.toQString(), projectConnection);
            rc != 0)
            return refuse(rc, userName, project, shared.get());
        if (const int rc = Migrations::Check(*projectConnection, Migrations::SchemaKind::Project); rc != 0)
            return refuse(rc, userName, project, nullptr);
    }

    // A password an administrator set, or one the upgrade derived, is the account's only until its owner
    // chooses one: no session opens before. Asked once everything else let the user on.
    if (credential && account.forceNewPassword) {
        // A missing, empty or unchanged choice gets the same code as no choice, so the caller can
        // simply ask again.
        if (chosen == nullptr || chosen->IsEmpty() || chosen->Equals(*credential))
            return refuse(LOGON_NEW_PASSWORD, userName, project, nullptr);
        if (const int rc = User::SetPassword(*shared, account.name, *chosen); rc != 0)
            return refuse(rc, userName, project, shared.get());
        AuditRecord changed;
        changed.action = AuditorBase::UserChanged;
        changed.user = account.name;
        changed.station = Environment::ComputerName();
        changed.text1 = account.name;
        changed.text2 = "password";
        if (const int rc = AuditorBase::Write(*shared, changed); rc != 0)
            return refuse(rc, userName, project, nullptr);
        // connectAs becomes m_location below, and OpenConnection uses that for later sessions,
        // which would otherwise still present the old password.
        if (asRole)
            connectAs.rolePassword = *chosen;
        account.forceNewPassword = false;
    }

    // Checked before this log-on's own record would follow a changed one.
    AuditHead copy;
    // Without a copy to compare with, null is passed and the shared trail is checked on its own.
    const bool kept = AuditHeadCopy::FromSource(m_location, copy);
    // One broken trail is enough for the flag, so the project's trail is not looked at once the
    // shared one has failed.
    const bool broken = trailBroken(*shared, kept ? &copy : nullptr) ||
                        (projectConnection && trailBroken(*projectConnection));

    if (credential && account.failedLogons != 0)
        User::ResetFailures(*shared, account.name, false);
    AuditRecord record;
    record.action = AuditorBase::LogOn;
    record.user = account.name;
    record.project = info ? info->name : CString();
    record.station = Environment::ComputerName();
    record.text1 = account.name;
    record.text2 = stationText();
    // No session opens without its record. The refusal gets a null session because writing has
    // just failed on this one.
    if (const int rc = AuditorBase::Write(*shared, record); rc != 0)
        return refuse(rc, userName, project, nullptr);

    // Nothing below can refuse any more, so the members change together and no half-finished
    // log-on is visible in them.
    m_location = connectAs;
    m_shared = std::move(shared);
    m_projectConnection = std::move(projectConnection);
    m_project = std::move(info);
    m_user = account;
    m_privileges = std::move(privileges);
    m_owner = std::this_thread::get_id();
    m_auditTrailBroken = broken;
    m_loggedOn = true;
    m_state = Ready;
    // A context that was already current now has a different session, so the thread's current one
    // is renewed. This has to follow m_owner and m_loggedOn, which Connection() reads.
    if (Current() == this)
        SqlConnection::SetCurrent(Connection());
    return 0;
}

int ProjectContext::LogOff()
{
    if (!m_loggedOn)
        return LOGON_NOT_LOGGED_ON;
    AuditRecord record;
    record.action = AuditorBase::LogOff;
    record.user = m_user.name;
    record.project = ProjectName();
    record.station = Environment::ComputerName();
    record.text1 = m_user.name;
    record.text2 = stationText();
    // Written while the user, the project and the session are still held. A failure does not stop
    // the log-off; its code is returned at the end.
    const int rc = AuditorBase::Write(*m_shared, record);
    // Has to come before the resets, while Connection() can still name the session about to close.
    if (SqlConnection::Current() == Connection())
        SqlConnection::SetCurrent(nullptr);
    m_background.reset();
    m_projectConnection.reset();
    m_shared.reset();
    m_project.reset();
    m_user = User();
    m_privileges.clear();
    m_location = m_configured;
    m_owner = std::thread::id();
    m_loggedOn = false;
    m_state = RefuseToStart;
    return rc;
}

void ProjectContext::PasswordChanged(const Password& chosen)
{
    // Does nothing unless the log-on carries a role password. Sessions already open are not
    // touched.
    if (m_loggedOn && !m_location.rolePassword.IsEmpty())
        m_location.rolePassword = chosen;
}

bool ProjectContext::storeBlocked() const
{
    if (!m_project)
        return false;
    SqlConnection* shared = Shared();
    ProjectBase now;
    // m_project shows the project as it was at log-on, so lock and availability are fetched
    // afresh. The null test comes first because Fetch needs the session, and not being able to ask
    // counts as blocked.
    return shared == nullptr || ProjectBase::Fetch(*shared, m_project->name, now) != 0 || now.locked ||
           now.unavailable;
}
