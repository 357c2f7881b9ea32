/*
 * Carries out one parsed administration request and returns a code that is 0 on success. Run sends
 * the commands that create a database, and the one that only talks to the acquisition server,
 * straight to their functions; the rest are looked up in a table and run only after the acting
 * administrator has logged on, sharing that log-on's ProjectContext. Handlers check their
 * arguments first, ask for passwords next and change data last. Whoever detects a failure prints
 * it and returns its code, so callers pass a code on without printing again. Steps run in order
 * and stop at the first failure, and nothing here takes back the steps already done.
 */
#include "AdminCommands.h"

#include "DemoContent.h"
#include "SecretInput.h"

#include <base/data/AuditChain.h>
#include <base/data/Environment.h>
#include <base/data/LabAdministration.h>
#include <base/data/LabDatabase.h>
#include <base/data/Password.h>
#include <base/data/ProjectBackup.h>
#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlIdentifier.h>
#include <base/data/SqlStatus.h>
#include <base/data/SysPolicyBase.h>
#include <base/data/SystemInfo.h>
#include <base/data/User.h>
#include <cstdio>
#include <functional>
#include <map>
#include <model/data/CustomFields.h>
#include <model/data/acquisition/ASUtil.h>
#include <model/data/acquisition/AcqEndpoint.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/DemoSystem.h>
#include <model/data/acquisition/KeptAuditHead.h>

namespace AdminCommands {
namespace {

// Returns the code it was given, so a caller can print and leave in a single return statement.
int report(int code, const QString& text)
{
    // The temporary byte array lives until the end of this statement, so its data pointer must not
    // be kept in a variable for a later call.
    std::fprintf(stderr, "kestrawn-admin: %s (code %d)\n", text.toLocal8Bit().constData(), code);
    return code;
}

// A database failure carries the database's own account of its cause.
int fail(int code, const QString& what = QString())
{
    // Codes without a text of their own still get a sentence, because the parts added below need
    // something to attach to.
    QString text = SqlErrorText(code);
    if (text.isEmpty())
        text = QStringLiteral("The operation failed.");
    if (!what.isEmpty())
        text = what + QStringLiteral(": ") + text;
    const QString cause = SqlLastErrorText();
    // SqlLastErrorText takes no code, so it cannot tell which failure it belongs to. Only codes
    // strictly between the two bounds get it appended; a refused log-on or a bad name outside them
    // would otherwise show an unrelated database message. The test relies on the numeric order of
    // the constants, so a new database code has to be placed inside this range.
    if (code > SQL_NO_DATA && code < LOGON_UNKNOWN_USER && !cause.isEmpty())
        text += QStringLiteral(" (") + cause + u')';
    return report(code, text);
}

// For mistakes found here that have no code of their own. The result is USER_BAD_NAME whatever
// went wrong, so only the printed text tells one cause from another.
int failText(const QString& text)
{
    std::fprintf(stderr, "kestrawn-admin: %s\n", text.toLocal8Bit().constData());
    return USER_BAD_NAME;
}

// Results go to standard output and failures to standard error, so the two can be redirected
// apart.
void say(const QString& text)
{
    std::printf("%s\n", text.toLocal8Bit().constData());
}

// Prints the complaint itself; on false the caller returns USER_BAD_NAME, the code failText gives,
// and prints nothing more.
bool needArgument(const AdminRequest& r)
{
    if (!r.arguments.isEmpty())
        return true;
    failText(QStringLiteral("%1 needs a name; see --help.").arg(r.command));
    return false;
}

// Logs the acting administrator on to the shared schema: every change to an existing database is made by
// a laboratory user who holds privilege 0, and the log-on is audited.
int logOnAdministrator(const AdminRequest& r, ProjectContext& context)
{
    // Tested before the password is asked for, so nobody types one for a command that cannot go
    // on.
    if (r.actingUser.isEmpty())
        return failText(QStringLiteral("%1 changes an existing database: name its administrator with --as.")
                            .arg(r.command));
    Password password;
    QString error;
    // The flag is false here, where an existing password is entered, and true in the calls of this
    // tool that set a new one.
    if (!SecretInput::Read("KESTRAWN_ADMIN_PASSWORD", QStringLiteral("Password of %1: ").arg(r.actingUser),
                           false, password, error))
        return failText(error);
    // The log-on fills the caller's context, whose shared connection the handlers use afterwards;
    // on a refusal the same context supplies the wording through RefusalText.
    const int rc = context.LogOn(Environment::ComputerName(), "CORLINTH", r.actingUser, &password,
                                 ProjectContext::SharedSchema);
    // An unknown name and a wrong password answer alike, so the answer does not tell which names exist.
    if (rc != 0)
        return report(rc == LOGON_UNKNOWN_USER ? LOGON_WRONG_PASSWORD : rc,
                      QStringLiteral("log-on of %1: %2").arg(r.actingUser, context.RefusalText()));
    if (!context.UserHasPrivilege(0))
        return fail(USER_NO_PRIVILEGE, r.actingUser);
    return 0;
}

// PostgreSQL: the program's role is the group of the users' own login roles, and the log-on role counts
// refused log-ons; the machine settings name the database and no credentials, so the program logs each
// user on as the user's role. This tool keeps connecting as the schemas' owner.
int setUpRuntime(const AdminRequest& r, SqlConnection& owner)
{
    // Returning 0 for other backends lets createDatabase, createDemo and upgrade call this without
    // asking which backend they have.
    if (r.location.backend != SqlDatabaseLocation::Backend::PostgreSQL)
        return 0;
    if (const int rc = LabDatabase::SetUpRuntimeRole(owner); rc != 0)
        return fail(rc, LabDatabase::RuntimeRole(r.location));
    // The chain stops at the first value that cannot be written, so the values before it stay
    // written and those after it are not tried. Running the step again starts from the first
    // value, which makes a repeat complete the set.
    const bool written =
        Environment::SetMachineValue(QStringLiteral("Database/Backend"), QStringLiteral("postgresql")) &&
        Environment::SetMachineValue(QStringLiteral("Database/Host"), r.location.host) &&
        Environment::SetMachineValue(QStringLiteral("Database/Port"), r.location.port) &&
        Environment::SetMachineValue(QStringLiteral("Database/Name"), r.location.database) &&
        Environment::SetMachineValue(QStringLiteral("Database/UserRoles"), true) &&
        Environment::SetMachineValue(QStringLiteral("Database/User"), QString()) &&
        Environment::SetMachineValue(QStringLiteral("Database/Password"), QString());
    // By now the database work has succeeded and only the settings are lacking. That is why the
    // message names runtime-role, which repeats just this function, and not the command that was
    // run.
    if (!written)
        return failText(
            QStringLiteral("%1 cannot be written; run kestrawn-admin runtime-role as the owner of "
                           "that file.")
                .arg(Environment::MachineSettingsFile()));
    say(QStringLiteral("Each user logs on to %1 as a role of its own, a member of %2.")
            .arg(r.location.Describe(), LabDatabase::RuntimeRole(r.location)));
    return 0;
}

// Refuses other backends in words, because setUpRuntime would return 0 for them and the command
// would seem to have done something.
int runtimeRole(const AdminRequest& r, ProjectContext& context)
{
    if (r.location.backend != SqlDatabaseLocation::Backend::PostgreSQL)
        return failText(QStringLiteral("runtime-role is for a PostgreSQL database."));
    return setUpRuntime(r, *context.Shared());
}

// Runs without a log-on, since the first user who could log on is made here. The name and password
// are settled before LabDatabase::Create, so a mistyped name or a failed password entry leaves no
// database behind.
int createDatabase(const AdminRequest& r)
{
    if (!needArgument(r))
        return USER_BAD_NAME;
    const QString admin = r.arguments.first();
    if (!User::IsValidName(admin))
        return fail(USER_BAD_NAME, admin);
    Password password;
    QString error;
    if (!SecretInput::Read("KESTRAWN_ADMIN_PASSWORD", QStringLiteral("Password for %1: ").arg(admin), true,
                           password, error))
        return failText(error);
    std::unique_ptr<SqlConnection> shared;
    // Create hands back the open connection in shared, and the steps below work through it.
    if (const int rc = LabDatabase::Create(r.location, shared); rc != 0)
        return fail(rc, r.location.Describe());
    // The user is made directly through User, not through LabAdministration as in addUser, because
    // that one needs the context of a logged-on administrator and there is none yet.
    if (const int rc = User::Create(*shared, admin, r.fullName.isEmpty() ? admin : r.fullName,
                                    "Administrator", password);
        rc != 0)
        return fail(rc, admin);
    // Returned as it is: setUpRuntime has already printed its failure, and going through fail
    // would report it twice.
    if (const int rc = setUpRuntime(r, *shared); rc != 0)
        return rc;
    say(QStringLiteral("Created the laboratory database %1 with the administrator %2.")
            .arg(r.location.Describe(), admin));
    return 0;
}

// Beside LC1 the demonstration names LC2, whose instruments show their own control panels.
int addPanelSystem(SqlConnection& shared, const CString& node)
{
    // The node comes from the caller, so that this system stands on the same node as the content
    // CreateDemo was given. A failure is only returned; createDemo puts it into words.
    SystemInfo system;
    system.node = node;
    system.name = DemoSystem::kPanelSystemName;
    system.description = DemoSystem::kPanelSystemDescription;
    return system.Store(shared, false);
}

int createDemo(const AdminRequest& r)
{
    Password admin;
    Password chemist;
    QString error;
    // Both passwords are read before anything is created. If the first cannot be read the second
    // is not asked for, so error holds the message of the read that failed.
    if (!SecretInput::Read("KESTRAWN_ADMIN_PASSWORD", QStringLiteral("Password for admin: "), true, admin,
                           error) ||
        !SecretInput::Read("KESTRAWN_CHEMIST_PASSWORD", QStringLiteral("Password for chem: "), true, chemist,
                           error))
        return failText(error);
    std::unique_ptr<SqlConnection> shared;
    if (const int rc = LabDatabase::Create(r.location, shared); rc != 0)
        return fail(rc, r.location.Describe());
    // Chosen once and used for both calls below; without --node the systems belong to the computer
    // this tool runs on.
    const CString node = r.node.isEmpty() ? Environment::ComputerName() : CString(r.node);
    if (const int rc = LabDatabase::CreateDemo(*shared, admin, chemist, node); rc != 0)
        return fail(rc, QStringLiteral("demonstration content"));
    if (const int rc = addPanelSystem(*shared, node); rc != 0)
        return fail(rc, QStringLiteral("demonstration content"));
    // Comes after CreateDemo because it fills a project by name, and the project has to exist by
    // then.
    if (const int rc = DemoContent::Seed(*shared, "DEMO"); rc != 0)
        return fail(rc, QStringLiteral("demonstration sample sets"));
    if (const int rc = setUpRuntime(r, *shared); rc != 0)
        return rc;
    say(QStringLiteral(
            "Created the demonstration database %1: users admin and chem, projects DEMO (with four sample "
            "sets, one processed, a PDA and an MS sample set) and LOCKED, systems LC1 and LC2 on %2.")
            .arg(r.location.Describe(), node.toQString()));
    return 0;
}

// The demonstration database names systems LC1 and LC2 on this computer; the local acquisition server gets
// their simulated instruments here, once: its state folder keeps them from then on.
int demoSystem()
{
    // Serves only the messages below, which show its socket path; the connection itself is made by
    // ConnectMe with an equally empty node name.
    const AcqEndpoint endpoint = AcqEndpoint::ForNode(CString());
    ASUtil server;
    int rc =
        server.ConnectMe(CString(), CString("kestrawn-admin"), Environment::InstrumentServerCredential());
    if (rc != ACQ_OK)
        return report(rc, QStringLiteral("The acquisition server at %1 cannot be reached (%2); start "
                                         "kestrawn-acqd first")
                              .arg(endpoint.socketPath, AcqStatusText(rc)));
    // One row for each system: its name, the function that installs it and the words for the
    // success message. The second name is the constant addPanelSystem stores in the database, so
    // the server and the database agree on it.
    const struct
    {
        CString name;
        int (*install)(ASUtil&, const CString&, bool*);
        const char* instruments;
    } systems[] = {{CString("LC1"), DemoSystem::Install, "six simulated instruments"},
                   {CString(DemoSystem::kPanelSystemName), DemoSystem::InstallPanelSystem,
                    "two simulated instruments with control panels"}};
    // A system that is refused ends the command, and those installed before it stay on the server.
    for (const auto& system : systems) {
        // Declared inside the loop so that each system starts from false; the installer reports
        // through the pointer, and false selects the wording for a system that was already there.
        bool added = false;
        rc = system.install(server, system.name, &added);
        if (rc != ACQ_OK)
            return report(rc, QStringLiteral("The acquisition server did not take system %1: %2")
                                  .arg(system.name.toQString(), AcqStatusText(rc)));
        say(added ? QStringLiteral("System %1 with %2 is on line on %3.")
                        .arg(system.name.toQString(), QLatin1String(system.instruments), endpoint.socketPath)
                  : QStringLiteral("System %1 was already on %2; it is on line.")
                        .arg(system.name.toQString(), endpoint.socketPath));
    }
    return 0;
}

int addUser(const AdminRequest& r, ProjectContext& context)
{
    if (!needArgument(r))
        return USER_BAD_NAME;
    const QString name = r.arguments.first();
    // The type is required and has no default, so it is checked before the password is asked for.
    if (r.userType.isEmpty())
        return failText(QStringLiteral("add-user needs the user type (--type)."));
    const QString type = r.userType;
    Password password;
    QString error;
    if (!SecretInput::Read("KESTRAWN_PASSWORD", QStringLiteral("Password for %1: ").arg(name), true, password,
                           error))
        return failText(error);
    // Without --full-name the log-on name serves as the full name too.
    if (const int rc = LabAdministration::CreateUser(context, name, r.fullName.isEmpty() ? name : r.fullName,
                                                     type, password);
        rc != 0)
        return fail(rc, name);
    // Grants need the user to exist, so they follow its creation. With the projects A, B and C and
    // a refusal at B, the user and the grant for A remain, C is not tried, and B's code is
    // returned without the closing message.
    for (const QString& project : r.grants) {
        if (const int rc = LabAdministration::GrantProject(context, name, project); rc != 0)
            return fail(rc, project);
    }
    say(QStringLiteral("Added the user %1 (%2).").arg(name, type));
    return 0;
}

int setPassword(const AdminRequest& r, ProjectContext& context)
{
    if (!needArgument(r))
        return USER_BAD_NAME;
    const QString name = r.arguments.first();
    Password password;
    QString error;
    if (!SecretInput::Read("KESTRAWN_PASSWORD", QStringLiteral("New password for %1: ").arg(name), true,
                           password, error))
        return failText(error);
    if (const int rc = LabAdministration::ResetPassword(context, name, password); rc != 0)
        return fail(rc, name);
    say(QStringLiteral("Set a new password for %1, to be replaced at the next log-on.").arg(name));
    return 0;
}

// Serves disable-user and enable-user; the table in administered() binds the flag for each.
int setDisabled(const AdminRequest& r, ProjectContext& context, bool disabled)
{
    if (!needArgument(r))
        return USER_BAD_NAME;
    const QString name = r.arguments.first();
    if (const int rc = LabAdministration::SetUserDisabled(context, name, disabled); rc != 0)
        return fail(rc, name);
    say((disabled ? QStringLiteral("Disabled the user %1.") : QStringLiteral("Enabled the user %1."))
            .arg(name));
    return 0;
}

int addUserType(const AdminRequest& r, ProjectContext& context)
{
    if (!needArgument(r))
        return USER_BAD_NAME;
    // The set sorts the list and drops repeats, so 3,1,3 is passed on as 1 and 3. Without
    // --privileges an empty set is passed on.
    std::set<int> privileges(r.privileges.begin(), r.privileges.end());
    if (const int rc = LabAdministration::CreateUserType(context, r.arguments.first(), privileges); rc != 0)
        return fail(rc, r.arguments.first());
    say(QStringLiteral("Added the user type %1.").arg(r.arguments.first()));
    return 0;
}

int addProject(const AdminRequest& r, ProjectContext& context)
{
    if (!needArgument(r))
        return USER_BAD_NAME;
    const QString name = r.arguments.first();
    // As with privileges, a repeated option counts once.
    std::set<int> options(r.options.begin(), r.options.end());
    if (const int rc = LabAdministration::CreateProject(context, name, options); rc != 0)
        return fail(rc, name);
    // The --grant list holds users here but projects in addUser. GrantProject takes the user first
    // and the project second in both, so the loop variable changes place.
    for (const QString& user : r.grants) {
        if (const int rc = LabAdministration::GrantProject(context, user, name); rc != 0)
            return fail(rc, user);
    }
    say(QStringLiteral("Added the project %1.").arg(name));
    return 0;
}

// Serves lock-project and unlock-project, with the flag bound in administered().
int lockProject(const AdminRequest& r, ProjectContext& context, bool locked)
{
    if (!needArgument(r))
        return USER_BAD_NAME;
    if (const int rc = LabAdministration::SetProjectLocked(context, r.arguments.first(), locked); rc != 0)
        return fail(rc, r.arguments.first());
    say((locked ? QStringLiteral("Locked the project %1.") : QStringLiteral("Unlocked the project %1."))
            .arg(r.arguments.first()));
    return 0;
}

int addSystem(const AdminRequest& r, ProjectContext& context)
{
    if (!needArgument(r))
        return USER_BAD_NAME;
    SystemInfo system;
    system.name = r.arguments.first();
    // A node given with --node lets a system be added for another computer; otherwise it is this
    // one.
    system.node = r.node.isEmpty() ? Environment::ComputerName() : CString(r.node);
    // Name and node must both be set by now, as FullName is also used to report a failure.
    if (const int rc = LabAdministration::CreateSystem(context, system); rc != 0)
        return fail(rc, system.FullName().toQString());
    say(QStringLiteral("Added the system %1.").arg(system.FullName().toQString()));
    return 0;
}

// Does not use the logged-on context, though Run still demands the administrator's log-on first.
// The work goes by the database location and a connection of its own.
int upgrade(const AdminRequest& r, ProjectContext&)
{
    if (const int rc = LabDatabase::Upgrade(r.location); rc != 0)
        return fail(rc, r.location.Describe());
    std::unique_ptr<SqlConnection> owner;
    // Opened only after the migrations have succeeded, so the role set-up below meets the upgraded
    // schemas.
    if (const int rc = SqlConnection::Open(r.location, QString(), owner); rc != 0)
        return fail(rc, r.location.Describe());
    if (const int rc = setUpRuntime(r, *owner); rc != 0)
        return rc;
    say(QStringLiteral("The database %1 is up to date.").arg(r.location.Describe()));
    return 0;
}

// What became of the trail's end, when the records up to it are unchanged; "" when nothing did.
QString endReport(const AuditChain::Report& chain)
{
    using End = AuditChain::Report::End;
    // There is no default branch, so a compiler that checks enumerations can point here when a new
    // kind of end is added.
    switch (chain.end) {
    case End::Missing:
        return QStringLiteral("the newest audit records were removed: the trail was last written with the "
                              "record %1 (%2 records), which is missing%3.")
            .arg(chain.head.lastId)
            .arg(chain.head.records)
            .arg(chain.headFromCopy ? QStringLiteral(" (as the acquisition server saw it)") : QString());
    // With 10 records written and 9 found, the message reads "9 audit records where 10 were
    // written".
    case End::Miscounted:
        return QStringLiteral("%1 audit records where %2 were written: records were removed or inserted.")
            .arg(chain.records)
            .arg(chain.head.records);
    case End::Forged:
        return QStringLiteral("the record of the audit trail's end was changed outside the program.");
    // An end anchored just now is no fault: verifySchema mentions it in its success line, and the
    // empty text here lets it get that far.
    case End::Held:
    case End::AnchoredNow:
        break;
    }
    return QString();
}

// Checks one trail and prints one line about it. Only a failure to carry out the check goes
// through fail; each finding returns SQL_ERR_AUDIT_CHAIN. A null copy means that no outside record
// of the trail's end is at hand.
int verifySchema(SqlConnection& connection, const QString& name, const AuditHead* copy = nullptr)
{
    AuditChain::Report chain;
    if (const int rc = AuditChain::Verify(connection, chain, copy); rc != 0)
        return fail(rc, name);
    // Has to come first, because what endReport says about the end holds only when the records
    // before it are unchanged. Zero means that no broken record was found.
    if (chain.firstBroken != 0)
        return report(SQL_ERR_AUDIT_CHAIN,
                      QStringLiteral("%1: the audit record %2 was changed, lost its hash, or a record before "
                                     "it was removed or inserted.")
                          .arg(name)
                          .arg(chain.firstBroken));
    // A sound end gives an empty text, and the check goes on to the signatures.
    if (const QString end = endReport(chain); !end.isEmpty())
        return report(SQL_ERR_AUDIT_CHAIN, QStringLiteral("%1: %2").arg(name, end));
    // Looked at last, so a damaged trail is reported before a signature missing from it. Zero
    // means that there is none.
    if (chain.signOffUnnamed != 0)
        return report(SQL_ERR_AUDIT_CHAIN,
                      QStringLiteral("%1: the signature %2 is in no audit record: it was added or changed "
                                     "outside the program.")
                          .arg(name)
                          .arg(chain.signOffUnnamed));
    say(QStringLiteral("%1: %2 audit records, unchanged%3.")
            .arg(name)
            .arg(chain.records)
            .arg(chain.end == AuditChain::Report::End::AnchoredNow
                     ? QStringLiteral("; their end is anchored now")
                     : QString()));
    return 0;
}

// Every schema's trail, or the named projects'.
int verifyAudit(const AdminRequest& r, ProjectContext& context)
{
    SqlConnection& shared = *context.Shared();
    // Holds the first code that was not 0, not the gravest one.
    int worst = 0;
    // The shared schema is checked only when no project is named; naming projects limits the
    // command to them.
    if (r.arguments.isEmpty()) {
        AuditHead copy;
        QString why;
        // The copy is passed on only if it was read. When there is a reason in why, it is printed
        // so that the reader knows the check had less to compare with.
        const bool kept = KeptAuditHead::Read(r.location, copy, why);
        if (!why.isEmpty())
            say(why + QStringLiteral(" The shared schema's end is checked against the database alone."));
        worst =
            verifySchema(shared, QString::fromLatin1(SqlIdentifier::SharedSchema), kept ? &copy : nullptr);
    }
    // Fetched even when projects are named, because the list supplies the schema that belongs to
    // each name.
    Projects projects;
    if (const int rc = projects.Fetch(shared, CString(), 0); rc != 0)
        return fail(rc, r.location.Describe());
    for (const ProjectBase& project : projects) {
        // Names compare without regard to case, so demo selects DEMO.
        if (!r.arguments.isEmpty() && !r.arguments.contains(project.name.toQString(), Qt::CaseInsensitive))
            continue;
        // Each project gets its own connection to its own schema, released at the end of the round
        // before the next one opens.
        std::unique_ptr<SqlConnection> connection;
        int rc = shared.OpenAnother(connection, project.schema.toQString());
        // Both branches print their own outcome, and the loop goes on either way, so one damaged
        // project does not keep the others from being checked.
        rc = rc == 0 ? verifySchema(*connection, project.name.toQString())
                     : fail(rc, project.name.toQString());
        // For the results 0, A, 0, B the command returns A; B has been printed but does not
        // replace it.
        worst = worst == 0 ? rc : worst;
    }
    return worst;
}

int setPolicy(const AdminRequest& r, ProjectContext& context)
{
    bool isNumber = false;
    // value(1) gives an empty text when the number is missing, and toInt then clears isNumber, so
    // this may run before the count is checked.
    const int value = r.arguments.value(1).toInt(&isNumber);
    // The count is tested first, because first() must not be called on an empty list.
    if (r.arguments.size() != 2 || !isNumber || !SqlIdentifier::IsValid(r.arguments.first()))
        return failText(QStringLiteral("set-policy needs a policy name and a number; see --help."));
    if (const int rc = SysPolicyBase::Set(*context.Shared(), r.arguments.first(), value); rc != 0)
        return fail(rc, r.arguments.first());
    say(QStringLiteral("The policy %1 is %2.").arg(r.arguments.first()).arg(value));
    return 0;
}

// The configuration manager's work, which is a program of its own: a custom field for a project.
int addCustomField(const AdminRequest& r, ProjectContext& context)
{
    // The words accepted on the command line. They are repeated in the error message below and in
    // Summaries(), so a new kind must be added in all three places, and likewise a new type.
    static const std::map<QString, int> kinds = {{QStringLiteral("sample-set"), CustomFields::KindSampleSet},
                                                 {QStringLiteral("vial"), CustomFields::KindVial},
                                                 {QStringLiteral("result"), CustomFields::KindResult},
                                                 {QStringLiteral("peak"), CustomFields::KindPeak}};
    static const std::map<QString, int> types = {{QStringLiteral("text"), FieldTypeCString},
                                                 {QStringLiteral("integer"), FieldTypeInt},
                                                 {QStringLiteral("number"), FieldTypeDouble}};
    // The arguments are project, kind, name, type, width and decimals, numbered from 0. A missing
    // one reads as empty text, which is in neither map, so these look-ups are harmless before the
    // count is checked.
    const auto kind = kinds.find(r.arguments.value(1));
    const auto type = types.find(r.arguments.value(3));
    if (r.arguments.size() < 4 || kind == kinds.end() || type == types.end())
        return failText(QStringLiteral("add-custom-field needs a project, a kind (sample-set, vial, result, "
                                       "peak), a name and a type (text, integer, number); see --help."));
    // Width and decimals may be left out: DEMO vial Colour text gives a width of 30 and 0
    // decimals.
    const int width = r.arguments.value(4, QStringLiteral("30")).toInt();
    const int decimals = r.arguments.value(5, QStringLiteral("0")).toInt();
    SqlConnection& shared = *context.Shared();
    Projects projects;
    if (const int rc = projects.Fetch(shared, CString(), 0); rc != 0)
        return fail(rc, r.location.Describe());
    for (const ProjectBase& project : projects) {
        // The loop body returns once it has handled the matching project, so at most one project
        // gets the field.
        if (project.name.toQString().compare(r.arguments.first(), Qt::CaseInsensitive) != 0)
            continue;
        std::unique_ptr<SqlConnection> connection;
        int rc = shared.OpenAnother(connection, project.schema.toQString());
        FieldDef field;
        // Skipped when the project's schema could not be opened, so that failure keeps its code.
        if (rc == 0)
            rc = CustomFields::Add(*connection, QString(), kind->second, r.arguments.value(2), type->second,
                                   width, decimals, field);
        // The outcome of Add goes through Finish, and what Finish returns is what counts, so a
        // failure at that point is reported too. The pointer is tested because it may be empty if
        // opening failed.
        rc = connection ? connection->Finish(rc) : rc;
        if (rc != 0)
            return fail(rc, r.arguments.value(2));
        say(QStringLiteral("Added the custom field %1 to project %2.")
                .arg(r.arguments.value(2), r.arguments.first()));
        return 0;
    }
    // Reached only when no project in the list has the name given.
    return fail(LOGON_UNKNOWN_PROJECT, r.arguments.first());
}

// A project to one back-up file, and a back-up file to a new project. The program's own role may not make
// schemas, so on PostgreSQL a back-up is restored here, as the schemas' owner.
int backupProject(const AdminRequest& r, ProjectContext& context)
{
    if (r.arguments.size() != 2)
        return failText(QStringLiteral("backup-project needs a project and a file; see --help."));
    if (const int rc = ProjectBackup::Backup(context, CString(r.arguments.first()), r.arguments.at(1));
        rc != 0)
        return fail(rc, r.arguments.first());
    say(QStringLiteral("Project %1 has been backed up to %2.").arg(r.arguments.first(), r.arguments.at(1)));
    return 0;
}

int restoreProject(const AdminRequest& r, ProjectContext& context)
{
    if (r.arguments.size() != 2)
        return failText(QStringLiteral("restore-project needs a back-up file and a new project's name; see "
                                       "--help."));
    // The file comes first and the project second, the reverse of backup-project, so a failure is
    // reported under the second argument.
    if (const int rc = ProjectBackup::Restore(context, r.arguments.first(), CString(r.arguments.at(1)));
        rc != 0)
        return fail(rc, r.arguments.at(1));
    say(QStringLiteral("%1 has been restored as project %2.").arg(r.arguments.first(), r.arguments.at(1)));
    return 0;
}

using Administered = std::function<int(const AdminRequest&, ProjectContext&)>;

// Maps command names to the handlers that need a logged-on administrator. The table is built on
// the first call and kept. The lambdas fix the flag where two commands share one handler.
const std::map<QString, Administered>& administered()
{
    static const std::map<QString, Administered> commands = {
        {QStringLiteral("add-user"), addUser},
        {QStringLiteral("add-user-type"), addUserType},
        {QStringLiteral("set-password"), setPassword},
        {QStringLiteral("disable-user"),
         [](const AdminRequest& r, ProjectContext& c) { return setDisabled(r, c, true); }},
        {QStringLiteral("enable-user"),
         [](const AdminRequest& r, ProjectContext& c) { return setDisabled(r, c, false); }},
        {QStringLiteral("add-project"), addProject},
        {QStringLiteral("lock-project"),
         [](const AdminRequest& r, ProjectContext& c) { return lockProject(r, c, true); }},
        {QStringLiteral("unlock-project"),
         [](const AdminRequest& r, ProjectContext& c) { return lockProject(r, c, false); }},
        {QStringLiteral("add-system"), addSystem},
        {QStringLiteral("set-policy"), setPolicy},
        {QStringLiteral("verify-audit"), verifyAudit},
        {QStringLiteral("runtime-role"), runtimeRole},
        {QStringLiteral("upgrade"), upgrade},
        {QStringLiteral("add-custom-field"), addCustomField},
        {QStringLiteral("backup-project"), backupProject},
        {QStringLiteral("restore-project"), restoreProject},
    };
    return commands;
}

} // namespace

// Help text only; nothing here is consulted when a command runs. A new command needs a line here
// as well as an entry in administered() or a branch in Run. Descriptions start at the 27th
// character unless the command itself is longer.
QStringList Summaries()
{
    return {
        QStringLiteral("create-database ADMIN     create a laboratory database and its first administrator"),
        QStringLiteral("create-demo               create a demonstration database (users admin and chem, "
                       "projects DEMO and LOCKED, system LC1)"),
        QStringLiteral("demo-system               put the demonstration systems LC1 and LC2 with simulated "
                       "instruments on this computer's acquisition server"),
        QStringLiteral("add-user NAME             add a user (--type, --full-name, --grant PROJECTS)"),
        QStringLiteral("set-password NAME         give a user a new password, replaced at the next log-on"),
        QStringLiteral("disable-user NAME         close a user's account"),
        QStringLiteral("enable-user NAME          open a user's account again, its failure counts cleared"),
        QStringLiteral("add-user-type NAME        add a user type with --privileges LIST"),
        QStringLiteral("add-project NAME          add a project (--options LIST, --grant USERS)"),
        QStringLiteral("lock-project NAME         refuse log-ons to a project"),
        QStringLiteral("unlock-project NAME       allow log-ons to a project again"),
        QStringLiteral("add-system NAME           add a system on this computer (or --node)"),
        QStringLiteral("set-policy NAME NUMBER    set a site policy (LimitLogonAttempts: failed log-ons and "
                       "sign-offs that disable an account, 0 for no limit)"),
        QStringLiteral("add-custom-field PROJECT KIND NAME TYPE [WIDTH [DECIMALS]]  add a custom field "
                       "(KIND sample-set, vial, result or peak; TYPE text, integer or number)"),
        QStringLiteral("backup-project NAME FILE  write a project with all its data to a back-up file"),
        QStringLiteral("restore-project FILE NAME make a new project from a back-up file"),
        QStringLiteral("upgrade                   apply pending schema migrations"),
        QStringLiteral(
            "verify-audit [PROJECT]    check that no audit record was changed, removed or inserted"),
    };
}

int Run(const AdminRequest& request)
{
    SqlSetErrorHandler(nullptr); // failures are reported once, in words, below
    // The three commands up to demo-system come before the log-on: two make the database that a
    // log-on would need, and the third deals only with the acquisition server.
    if (request.command == QLatin1String("create-database"))
        return createDatabase(request);
    if (request.command == QLatin1String("create-demo"))
        return createDemo(request);
    if (request.command == QLatin1String("demo-system"))
        return demoSystem();
    // Looked up before the log-on, so a mistyped command is refused without asking for a password.
    const auto it = administered().find(request.command);
    if (it == administered().end())
        return failText(QStringLiteral("Unknown command \"%1\"; see --help.").arg(request.command));
    ProjectContext context(request.location);
    // The refusal is already printed, and the handler is not reached.
    if (const int rc = logOnAdministrator(request, context); rc != 0)
        return rc;
    // The code is kept while the administrator is logged off, so the log-off follows a failed
    // command as well as a successful one and does not alter the result.
    const int rc = it->second(request, context);
    context.LogOff();
    return rc;
}

} // namespace AdminCommands
