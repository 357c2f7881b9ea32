/*
 * Stores site policies as text rows of SYSPOLICIES and reads them back as integers, on a given
 * connection or on the shared one of the current project context; a read that fails for whatever
 * reason answers the caller's fallback instead of an error.
 */
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <base/data/SysPolicyBase.h>
#include <base/data/User.h>

int SysPolicyBase::Value(SqlConnection& shared, const QString& name, int fallback)
{
    SqlCursor cursor(false, &shared);
    int rc =
        cursor.Execute(QStringLiteral("SELECT VALUE FROM SYSPOLICIES WHERE NAME = :name"), {{"name", name}});
    if (rc == 0)
        rc = cursor.Fetch();
    // A missing row, a null and a database error all end here; text that is no integer, such as
    // "yes", gets the fallback below.
    if (rc != 0 || cursor.IsNull(0))
        return fallback;
    bool ok = false;
    const int value = cursor.Text(0).toInt(&ok);
    return ok ? value : fallback;
}

int SysPolicyBase::Set(SqlConnection& shared, const QString& name, int value)
{
    // Delete then insert sets the policy whether or not it had a row; one commit covers both.
    SqlCursor cursor(false, &shared);
    int rc = cursor.Execute(QStringLiteral("DELETE FROM SYSPOLICIES WHERE NAME = :name"), {{"name", name}});
    SqlCursor insert(false, &shared);
    if (rc == 0)
        rc = insert.Execute(QStringLiteral("INSERT INTO SYSPOLICIES (NAME, VALUE) VALUES (:name, :value)"),
                            {{"name", name}, {"value", QString::number(value)}});
    if (rc == 0)
        return shared.Commit();
    shared.Rollback();
    return rc;
}

int SysPolicyBase::current(const char* name, int fallback)
{
    ProjectContext* context = ProjectContext::Current();
    SqlConnection* shared = context ? context->Shared() : nullptr;
    return shared ? Value(*shared, QString::fromLatin1(name), fallback) : fallback;
}

bool SysPolicyBase::useLocalAuthForThisUser(const CString& user)
{
    ProjectContext* context = ProjectContext::Current();
    SqlConnection* shared = context ? context->Shared() : nullptr;
    User account;
    // No context, an unknown user or a failed read all mean false.
    return shared && User::Fetch(*shared, user, account) == 0 && account.localAuthentication;
}
