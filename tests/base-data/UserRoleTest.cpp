// Each laboratory user's login role on the server, and the SCRAM verifier its password is kept as.
#include "TestDatabase.h"

#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <base/data/AuditChain.h>
#include <base/data/AuditorBase.h>
#include <base/data/LabAdministration.h>
#include <base/data/LabDatabase.h>
#include <base/data/LogOnRole.h>
#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <base/data/ResultSignOff.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <base/data/SysPolicyBase.h>
#include <base/data/User.h>

namespace {

// Recomputed from the verifier's salt with Qt's HMAC, as a server checks a log-on.
TEST(UserRole, TheVerifierIsWhatAServerDerivesFromThePassword)
{
    QString verifier;
    ASSERT_EQ(Password("ChemPass1").ScramVerifier(verifier), 0);
    static const QRegularExpression form(QStringLiteral("^SCRAM-SHA-256\\$4096:([^$]+)\\$([^:]+):(.+)$"));
    const QRegularExpressionMatch match = form.match(verifier);
    ASSERT_TRUE(match.hasMatch()) << verifier.toStdString();
    const QByteArray salt = QByteArray::fromBase64(match.captured(1).toLatin1());
    EXPECT_EQ(salt.size(), 16);
    // PBKDF2 of one block, written out.
    QByteArray link = QMessageAuthenticationCode::hash(salt + QByteArray("\0\0\0\1", 4), "ChemPass1",
                                                       QCryptographicHash::Sha256);
    QByteArray salted = link;
    for (int i = 1; i < 4096; ++i) {
        link = QMessageAuthenticationCode::hash(link, "ChemPass1", QCryptographicHash::Sha256);
        for (qsizetype b = 0; b < salted.size(); ++b)
            salted[b] = char(salted[b] ^ link[b]);
    }
    const QByteArray clientKey =
        QMessageAuthenticationCode::hash("Client Key", salted, QCryptographicHash::Sha256);
    EXPECT_EQ(match.captured(2).toLatin1(),
              QCryptographicHash::hash(clientKey, QCryptographicHash::Sha256).toBase64());
    EXPECT_EQ(match.captured(3).toLatin1(),
              QMessageAuthenticationCode::hash("Server Key", salted, QCryptographicHash::Sha256).toBase64());
    QString again;
    ASSERT_EQ(Password("ChemPass1").ScramVerifier(again), 0);
    EXPECT_NE(again, verifier) << "each verifier has a salt of its own";
}

struct Role
{
    bool exists = false;
    bool canLogIn = false;
    QString verifier;
};

Role roleOf(SqlConnection& shared, const char* user)
{
    Role out;
    SqlCursor cursor(false, &shared);
    EXPECT_EQ(cursor.Execute("SELECT rolcanlogin, rolpassword FROM pg_authid "
                             "WHERE rolname = lower(current_database() || '.' || :user)",
                             {{"user", user}}),
              0);
    out.exists = cursor.Fetch() == 0;
    if (out.exists) {
        out.canLogIn = cursor.Text(0) == "t" || cursor.Int(0) != 0;
        out.verifier = cursor.Text(1);
    }
    return out;
}

TEST(UserRole, EveryUserHasALoginRoleThatFollowsTheAccount)
{
    KW_REQUIRE_BACKEND(testdb::Backend::PostgreSQL);
    const SqlDatabaseLocation location = testdb::Fresh(testdb::Backend::PostgreSQL);
    std::unique_ptr<SqlConnection> shared;
    ASSERT_EQ(SqlConnection::Open(location, QString(), shared), 0);

    // The copy's users come from before it: the upgrade's step makes their roles, with a password only
    // the user's own gives, and asks each for a new one.
    EXPECT_FALSE(roleOf(*shared, "chem").exists);
    ASSERT_EQ(User::SyncRoles(*shared), 0);
    Role chem = roleOf(*shared, "chem");
    EXPECT_TRUE(chem.exists);
    EXPECT_TRUE(chem.canLogIn);
    EXPECT_TRUE(chem.verifier.startsWith("SCRAM-SHA-256$"));
    User account;
    ASSERT_EQ(User::Fetch(*shared, "chem", account), 0);
    EXPECT_TRUE(account.forceNewPassword);
    ASSERT_EQ(User::SyncRoles(*shared), 0);
    EXPECT_EQ(roleOf(*shared, "chem").verifier, chem.verifier) << "made once";

    // A name that is no plain identifier becomes a quoted one, and the password only its verifier.
    ASSERT_EQ(User::Create(*shared, "Ann.Lee-2", "Ann Lee", "Chemist", Password("AnnPass1")), 0);
    Role ann = roleOf(*shared, "Ann.Lee-2");
    EXPECT_TRUE(ann.canLogIn);
    EXPECT_TRUE(ann.verifier.startsWith("SCRAM-SHA-256$4096:")) << ann.verifier.toStdString();
    EXPECT_FALSE(ann.verifier.contains("AnnPass1"));

    ASSERT_EQ(User::SetDisabled(*shared, "ann.lee-2", true), 0);
    EXPECT_FALSE(roleOf(*shared, "Ann.Lee-2").canLogIn);
    ASSERT_EQ(User::SetDisabled(*shared, "Ann.Lee-2", false), 0);
    EXPECT_TRUE(roleOf(*shared, "Ann.Lee-2").canLogIn);
    ASSERT_EQ(User::SetPassword(*shared, "Ann.Lee-2", Password("AnnPass2")), 0);
    const QString changed = roleOf(*shared, "Ann.Lee-2").verifier;
    EXPECT_TRUE(changed.startsWith("SCRAM-SHA-256$"));
    EXPECT_NE(changed, ann.verifier);

    // Logged on as the role, the user is who the server writes into a record, whatever name is handed in.
    // (Until group roles exist, the program's role stands in for what the user may use.)
    ASSERT_EQ(LabDatabase::SetUpRuntimeRole(*shared, "RuntimeSecret12345"), 0);
    ASSERT_EQ(shared->ExecScript(QStringLiteral("GRANT %1 TO \"%2.ann.lee-2\"")
                                     .arg(LabDatabase::RuntimeRole(location), location.database.toLower())),
              0);
    {
        SqlDatabaseLocation asAnn = location;
        asAnn.user = location.database.toLower() + ".ann.lee-2";
        asAnn.servicePassword = "AnnPass2";
        std::unique_ptr<SqlConnection> ann;
        ASSERT_EQ(SqlConnection::Open(asAnn, QString(), ann), 0);
        SqlCursor record(true, ann.get());
        ASSERT_EQ(
            record.Execute("SELECT RECORD_ID FROM AUDIT_WRITE(154, 'admin', '', '', '', '', '', '', '')"), 0);
        ASSERT_EQ(record.Fetch(), 0);
        const qint64 id = record.Int(0);
        SqlCursor stored(false, shared.get());
        ASSERT_EQ(stored.Execute("SELECT USR FROM AUDITTRAIL WHERE ID = :id", {{"id", id}}), 0);
        ASSERT_EQ(stored.Fetch(), 0);
        EXPECT_EQ(stored.Text(0), "Ann.Lee-2");

        // Nor does the role give anyone else a password.
        QString verifier;
        ASSERT_EQ(Password("Taken1").ScramVerifier(verifier), 0);
        QString hash;
        ASSERT_EQ(Password("Taken1").Hash(hash), 0);
        SqlSetErrorHandler(nullptr);
        SqlCursor other(true, ann.get());
        EXPECT_NE(other.Execute("SELECT USER_SET_PASSWORD('admin', :hash)", {{"hash", hash}}), 0);
        EXPECT_NE(other.Execute("SELECT USER_ROLE_SYNC('admin', :verifier)", {{"verifier", verifier}}), 0);
        SqlResetErrorHandler();
        EXPECT_EQ(other.Execute("SELECT USER_SET_PASSWORD('ann.lee-2', :hash)", {{"hash", hash}}), 0);
    }

    // Guessing closes the account and its role together.
    int count = 0;
    int rc = 0;
    for (int attempt = 0; attempt < 10 && rc == 0; ++attempt)
        rc = User::CountFailure(*shared, "Ann.Lee-2", false, count);
    EXPECT_EQ(rc, LOGON_USER_DISABLED);
    EXPECT_FALSE(roleOf(*shared, "Ann.Lee-2").canLogIn);

    testdb::DropRoles(*shared);
}

// A fresh laboratory on the server whose users log on as their own roles (`settings`), the owner's
// session on it, and the roles it made dropped at the end. Refusals are expected: no error handler.
class UserRoleLab : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KW_REQUIRE_BACKEND(testdb::Backend::PostgreSQL);
        location = testdb::Fresh(testdb::Backend::PostgreSQL);
        ASSERT_EQ(SqlConnection::Open(location, QString(), owner), 0);
        ASSERT_EQ(LabDatabase::SetUpRuntimeRole(*owner), 0);
        settings = location;
        settings.userRoles = true;
        settings.user.clear();
        SqlSetErrorHandler(nullptr);
    }
    void TearDown() override
    {
        SqlResetErrorHandler();
        if (owner)
            testdb::DropRoles(*owner);
    }

    SqlDatabaseLocation location;
    SqlDatabaseLocation settings;
    std::unique_ptr<SqlConnection> owner;
};

// After the upgrade made the roles, a user from before logs on with the old password only to choose a new
// one, which the account and its role take as the session opens; until then nothing is logged on.
TEST_F(UserRoleLab, AUserFromBeforeTheRolesChoosesANewPasswordBeforeTheSessionOpens)
{
    const Password old(testdb::kChemistPassword);
    const Password chosen("ChemNew3");
    const auto records = [&](int action) {
        SqlCursor cursor(false, owner.get());
        EXPECT_EQ(cursor.Execute("SELECT COUNT(*) FROM AUDITTRAIL WHERE ACTION = :action AND TEXT1 = 'chem'",
                                 {{"action", action}}),
                  0);
        EXPECT_EQ(cursor.Fetch(), 0);
        return cursor.Int(0);
    };
    {
        ProjectContext context(settings);
        const Password wrong("ChemPass2");
        EXPECT_EQ(context.LogOn("testnode", "DEMO", "chem", &wrong), LOGON_WRONG_PASSWORD);
        EXPECT_EQ(context.LogOn("testnode", "DEMO", "chem", &old), LOGON_NEW_PASSWORD);
        EXPECT_FALSE(context.IsLoggedOn());
        EXPECT_EQ(context.LogOnChoosing("testnode", "DEMO", "chem", old, old), LOGON_NEW_PASSWORD)
            << "the password the account has is no new one";
        EXPECT_EQ(context.LogOnChoosing("testnode", "DEMO", "chem", wrong, chosen), LOGON_WRONG_PASSWORD);
        EXPECT_EQ(records(AuditorBase::LogOn), 0) << "nothing was logged on";
        ASSERT_EQ(context.LogOnChoosing("testnode", "DEMO", "chem", old, chosen), 0);
        EXPECT_FALSE(context.GetUser().forceNewPassword);
        EXPECT_EQ(records(AuditorBase::UserChanged), 1);
        EXPECT_EQ(records(AuditorBase::LogOn), 1);
        // The log-on's further sessions are the role's with its new password.
        std::unique_ptr<SqlConnection> another;
        EXPECT_EQ(context.OpenConnection(another), 0);
        context.LogOff();
    }
    ProjectContext context(settings);
    EXPECT_EQ(context.LogOn("testnode", "DEMO", "chem", &old), LOGON_WRONG_PASSWORD);
    ASSERT_EQ(context.LogOn("testnode", "DEMO", "chem", &chosen), 0);
    context.LogOff();
}

// An earlier upgrade made roles without any password: the migration's step gives each what the upgrade
// now gives, computed by the server, and marks the account, so its user logs on with the old password and
// chooses a new one.
TEST_F(UserRoleLab, ARoleAnEarlierUpgradeLeftWithoutAPasswordIsMarkedAndGivenOne)
{
    const QString role = LogOnRole::UserRole(location, "admin");
    ASSERT_EQ(owner->ExecScript(QStringLiteral("ALTER ROLE \"%1\" PASSWORD NULL; "
                                               "UPDATE USERS SET FORCENEWPW = 0 WHERE NAME = 'admin'")
                                    .arg(role)),
              0);
    const Password old(testdb::kAdminPassword);
    {
        ProjectContext context(settings);
        EXPECT_EQ(context.LogOn("testnode", "DEMO", "admin", &old), LOGON_WRONG_PASSWORD);
    }
    SqlCursor cursor(false, owner.get());
    ASSERT_EQ(cursor.Execute("SELECT USER_ROLES_WITHOUT_PASSWORD()"), 0);
    ASSERT_EQ(cursor.Fetch(), 0);
    EXPECT_EQ(cursor.Int(0), 1) << "only the role without a password";
    EXPECT_TRUE(roleOf(*owner, "admin").verifier.startsWith("SCRAM-SHA-256$4096:"));

    ProjectContext context(settings);
    EXPECT_EQ(context.LogOn("testnode", "DEMO", "admin", &old), LOGON_NEW_PASSWORD)
        << "the server took the verifier it computed";
    ASSERT_EQ(context.LogOnChoosing("testnode", "DEMO", "admin", old, Password("AdminNew4")), 0);
    context.LogOff();
}

// Logged on as a role of its own, the user is whom the server knows: it checks the password, refuses a
// closed account, and counts what it refuses through the log-on role alone.
TEST_F(UserRoleLab, TheLogOnIsTheUsersOwnRole)
{
    ASSERT_EQ(User::SetPassword(*owner, "chem", Password("ChemRole1")), 0);
    ASSERT_EQ(SysPolicyBase::Set(*owner, "LimitLogonAttempts", 3), 0);

    // The refused log-ons' records, oldest first: the name typed and why.
    const std::string kWrongText = "The user name or password is not correct.";
    const auto refusals = [&] {
        std::vector<std::string> out;
        SqlCursor cursor(false, owner.get());
        EXPECT_EQ(cursor.Execute("SELECT TEXT1, COMMENTS FROM AUDITTRAIL WHERE ACTION = :action ORDER BY ID",
                                 {{"action", int(AuditorBase::LogOnRefused)}}),
                  0);
        while (cursor.Fetch() == 0)
            out.push_back((cursor.Text(0) + "/" + cursor.Text(1)).toStdString());
        return out;
    };
    const auto trailHolds = [&](const char* text) {
        SqlCursor cursor(false, owner.get());
        EXPECT_EQ(
            cursor.Execute("SELECT 1 FROM AUDITTRAIL WHERE CONCAT_WS('|', USR, STATION, PROJECT, TEXT1, "
                           "TEXT2, TEXT3, COMMENTS, KEY) LIKE '%' || :text || '%'",
                           {{"text", text}}),
            0);
        return cursor.Fetch() == 0;
    };
    const auto failures = [&] {
        SqlCursor cursor(false, owner.get());
        EXPECT_EQ(cursor.Execute("SELECT FAILEDLOGONS FROM USERS WHERE NAME = 'chem'"), 0);
        EXPECT_EQ(cursor.Fetch(), 0);
        return cursor.Int(0);
    };
    {
        ProjectContext context(settings);
        EXPECT_EQ(context.LogOn("testnode", "DEMO", "chem", nullptr), LOGON_NO_CREDENTIAL);
        const Password wrong("ChemPass1"); // the account's password before its role had one
        EXPECT_EQ(context.LogOn("testnode", "DEMO", "chem", &wrong), LOGON_WRONG_PASSWORD);
        EXPECT_EQ(failures(), 1);
        const Password nobody("Whatever1");
        EXPECT_EQ(context.LogOn("testnode", "DEMO", "nobody", &nobody), LOGON_WRONG_PASSWORD);
        // The server audited both, in the chain and past its signed head, without the passwords typed.
        EXPECT_EQ(refusals(), (std::vector<std::string>{"chem/A password is needed to log on.",
                                                        "chem/" + kWrongText, "nobody/" + kWrongText}));
        EXPECT_FALSE(trailHolds("ChemPass1") || trailHolds("Whatever1"));
        bool intact = false;
        ASSERT_EQ(AuditChain::VerifyEnd(*owner, intact), 0);
        EXPECT_TRUE(intact);

        const Password right("ChemRole1");
        ASSERT_EQ(context.LogOn("testnode", "DEMO", "Chem", &right), 0);
        EXPECT_EQ(failures(), 0);
        SqlCursor who(false, context.Shared());
        ASSERT_EQ(who.Execute("SELECT session_user"), 0);
        ASSERT_EQ(who.Fetch(), 0);
        EXPECT_EQ(who.Text(0), location.database.toLower() + ".chem");
        // The hashes are the owner's: the server checks a password, as for a signature.
        EXPECT_NE(who.Execute("SELECT PWHASH FROM USERS"), 0);
        EXPECT_EQ(User::VerifyPassword(*context.Shared(), "chem", right), 0);
        EXPECT_EQ(User::VerifyPassword(*context.Shared(), "admin", right), LOGON_WRONG_PASSWORD);
        // Only an administrator's session gives another user a password, whatever the program asks.
        EXPECT_NE(User::ResetPassword(*context.Shared(), "admin", Password("Taken9")), 0);
        EXPECT_NE(User::SetDisabled(*context.Shared(), "admin", true), 0);
        EXPECT_EQ(LabAdministration::ChangeOwnPassword(context, wrong, Password("ChemRole2")),
                  LOGON_WRONG_PASSWORD);
        // Other threads' sessions are the same role's, with the password as it changes.
        ASSERT_EQ(LabAdministration::ChangeOwnPassword(context, right, Password("ChemRole2")), 0);
        std::unique_ptr<SqlConnection> another;
        EXPECT_EQ(context.OpenConnection(another), 0);
        context.LogOff();
    }
    {
        ProjectContext context(settings);
        const Password right("ChemRole2");
        const Password wrong("ChemRole1");
        ASSERT_EQ(User::SetDisabled(*owner, "chem", true), 0);
        EXPECT_EQ(context.LogOn("testnode", "DEMO", "chem", &right), LOGON_USER_DISABLED);
        EXPECT_EQ(context.LogOn("testnode", "DEMO", "chem", &wrong), LOGON_WRONG_PASSWORD);
        const std::vector<std::string> seen = refusals();
        ASSERT_GE(seen.size(), 2u);
        EXPECT_EQ(seen[seen.size() - 2], "chem/The user account is disabled.");
        EXPECT_EQ(seen.back(), "chem/" + kWrongText) << "a closed account answers a wrong password as any";
        ASSERT_EQ(User::SetDisabled(*owner, "chem", false), 0);
        ASSERT_EQ(User::ResetFailures(*owner, "chem", false), 0);
        // Guessing closes the account and its role at the site's limit.
        for (int attempt = 0; attempt < 3; ++attempt)
            EXPECT_EQ(context.LogOn("testnode", "DEMO", "chem", &wrong), LOGON_WRONG_PASSWORD);
        EXPECT_FALSE(roleOf(*owner, "chem").canLogIn);
        // The closing is audited once, after the refusal that caused it, and the trail's end still holds.
        SqlCursor closing(false, owner.get());
        ASSERT_EQ(closing.Execute("SELECT TEXT1, COMMENTS FROM AUDITTRAIL WHERE ACTION = :action",
                                  {{"action", int(AuditorBase::AccountDisabled)}}),
                  0);
        ASSERT_EQ(closing.Fetch(), 0);
        EXPECT_EQ(closing.Text(0), "chem");
        EXPECT_EQ(closing.Text(1), "The user account is disabled.");
        EXPECT_NE(closing.Fetch(), 0);
        bool intact = false;
        ASSERT_EQ(AuditChain::VerifyEnd(*owner, intact), 0);
        EXPECT_TRUE(intact);
        EXPECT_EQ(context.LogOn("testnode", "DEMO", "chem", &right), LOGON_USER_DISABLED);
    }
    // The log-on role counts failures and does nothing else.
    {
        SqlDatabaseLocation asLogOn = location;
        asLogOn.user = LogOnRole::Name(location);
        asLogOn.rolePassword.Set(asLogOn.user.toStdString());
        std::unique_ptr<SqlConnection> logOn;
        ASSERT_EQ(SqlConnection::Open(asLogOn, QString(), logOn), 0);
        SqlCursor cursor(false, logOn.get());
        EXPECT_NE(cursor.Execute("SELECT NAME FROM USERS"), 0);
        EXPECT_NE(cursor.Execute("SELECT USER_RESET_FAILURES('chem', 0)"), 0);
    }
}

// The log-on role's password is the site's setting; its name is the password only by default.
TEST_F(UserRoleLab, TheLogOnRolesPasswordIsASetting)
{
    SqlDatabaseLocation ownerWithSetting = location;
    ownerWithSetting.logOnPassword = "Counting_2";
    std::unique_ptr<SqlConnection> configured;
    ASSERT_EQ(SqlConnection::Open(ownerWithSetting, QString(), configured), 0);
    ASSERT_EQ(LabDatabase::SetUpRuntimeRole(*configured), 0);
    ASSERT_EQ(User::SetPassword(*owner, "chem", Password("ChemRole1")), 0);
    const Password wrong("ChemRole9");

    settings.logOnPassword = "Counting_2";
    ProjectContext context(settings);
    EXPECT_EQ(context.LogOn("testnode", "DEMO", "chem", &wrong), LOGON_WRONG_PASSWORD);
    SqlCursor cursor(false, owner.get());
    ASSERT_EQ(cursor.Execute("SELECT FAILEDLOGONS FROM USERS WHERE NAME = 'chem'"), 0);
    ASSERT_EQ(cursor.Fetch(), 0);
    EXPECT_EQ(cursor.Int(0), 1) << "the log-on role counted the failure with the configured password";

    SqlDatabaseLocation byName = location;
    byName.user = LogOnRole::Name(location);
    byName.rolePassword.Set(byName.user.toStdString());
    std::unique_ptr<SqlConnection> refused;
    EXPECT_NE(SqlConnection::Open(byName, QString(), refused), 0)
        << "the role's name is no longer its password";
}

// A result signed by another user than the one logged on is written in a session of the signer's own role:
// the server checks the password, and the row, the raised count and the record name the signer.
TEST_F(UserRoleLab, AResultIsSignedInTheSignersOwnSession)
{
    ASSERT_EQ(User::SetPassword(*owner, "chem", Password("ChemRole1")), 0);
    ASSERT_EQ(User::SetPassword(*owner, "admin", Password("AdminRole1")), 0);
    ProjectBase demo;
    ASSERT_EQ(ProjectBase::Fetch(*owner, "DEMO", demo), 0);
    std::unique_ptr<SqlConnection> project;
    ASSERT_EQ(owner->OpenAnother(project, demo.schema.toQString()), 0);
    ASSERT_EQ(project->ExecScript("INSERT INTO RESULT (ID, PROCESSED) VALUES (4000001, CURRENT_TIMESTAMP)"), 0);
    const Password adminPassword("AdminRole1");
    ProjectContext context(settings);
    ASSERT_EQ(context.LogOn("testnode", "DEMO", "admin", &adminPassword), 0);

    ResultSignOff::Signer signer;
    Password wrong("ChemRole2");
    EXPECT_EQ(signer.Open(context, "chem", wrong), 0);
    EXPECT_TRUE(wrong.IsEmpty()) << "the password is wiped";
    EXPECT_FALSE(signer.IsOpen());
    Password right("ChemRole1");
    ASSERT_EQ(signer.Open(context, "Chem", right), 1);
    EXPECT_TRUE(right.IsEmpty());
    ResultSignOff::Signer::Request request;
    request.resultId = 4000001;
    request.signerText = "Chemist (chem)";
    request.reasonText = "Level 1: Reviewed";
    quint32 id = 0;
    ASSERT_EQ(signer.Sign(request, id), 0);
    request.resultId = 4000002; // no such result: nothing of it stays
    quint32 none = 0;
    EXPECT_NE(signer.Sign(request, none), 0);

    SqlCursor cursor(false, project.get());
    ASSERT_EQ(cursor.Execute("SELECT S.USR, S.OBJNAME, S.CATEGORY, R.SIGNOFFCOUNT, A.USR FROM SIGNOFF S, RESULT R, "
                             "AUDITTRAIL A WHERE S.ID = :id AND R.ID = S.OBJID AND A.ACTION = 139 AND "
                             "A.TEXT2 = CAST(S.ID AS VARCHAR)",
                             {{"id", qint64(id)}}),
              0);
    ASSERT_EQ(cursor.Fetch(), 0);
    EXPECT_EQ(cursor.Text(0), "chem") << "the server names the signer's role, not the logged-on user";
    EXPECT_EQ(cursor.Text(1), "Chemist (chem)");
    EXPECT_EQ(cursor.Int(2), 1);
    EXPECT_EQ(cursor.Int(3), 1);
    EXPECT_EQ(cursor.Text(4), "chem");
    ASSERT_EQ(cursor.Execute("SELECT COUNT(*) FROM SIGNOFF"), 0);
    ASSERT_EQ(cursor.Fetch(), 0);
    EXPECT_EQ(cursor.Int(0), 1);
    AuditChain::Report report;
    ASSERT_EQ(AuditChain::Verify(*project, report), 0);
    EXPECT_EQ(report.firstBroken, 0u);
    EXPECT_EQ(report.signOffUnnamed, 0u) << "the record names the signature";
    context.LogOff();
}

} // namespace
