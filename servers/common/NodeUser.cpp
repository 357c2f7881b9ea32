/*
 * Both entry points first prove the user through the session ticket, on a database connection
 * opened for that one call, and then compare the rights held with the rights asked for. The first
 * check that fails decides the status, so later checks can rely on what earlier ones filled in.
 * The caller's `name` is written only after the last check.
 */
#include "NodeUser.h"

#include <base/data/ProjectAccess.h>
#include <base/data/ProjectBase.h>
#include <base/data/SessionTicket.h>
#include <base/data/SqlConnection.h>
#include <base/data/User.h>
#include <memory>
#include <model/data/acquisition/AcqStatus.h>
#include <set>

namespace {

// Keeps the connection next to the account so that Acting can ask about the project on it; it is
// released when the call returns.
struct Proved
{
    std::unique_ptr<SqlConnection> shared;
    User account;
    std::set<int> privileges;
};

// The user proved by the ticket, with the privileges of its type: ACQ_OK, ACQ_USER_REFUSED, or
// ACQ_DATABASE_UNREACHABLE when there is no database to ask.
int prove(const SqlDatabaseLocation& database, const CString& user, const QString& ticket,
          const QByteArray& nonce, const QByteArray& proof, Proved& out)
{
    if (SqlConnection::Open(database, QString(), out.shared) != 0)
        return ACQ_DATABASE_UNREACHABLE;
    // The order matters: Verify fills in the account whose userTypeId selects the privileges. A
    // failed privilege read also counts as a refusal.
    return SessionTicket::Verify(*out.shared, ticket, nonce, proof, user, out.account) == 0 &&
                   User::FetchPrivileges(*out.shared, out.account.userTypeId, out.privileges) == 0
               ? ACQ_OK
               : ACQ_USER_REFUSED;
}

// An administrator holds every right by the user type, as the programs' own checks grant it.
bool holds(const Proved& proved, int privilege)
{
    // A 0 among the privileges grants everything as well: a set of {0} passes for any `privilege`.
    return proved.account.userTypeId == User::kAdministratorType || proved.privileges.count(0) != 0 ||
           proved.privileges.count(privilege) != 0;
}

} // namespace

int NodeUser::Acting(const SqlDatabaseLocation& database, const CString& user, const QString& ticket,
                     const QByteArray& nonce, const QByteArray& proof, const CString& project, CString& name,
                     const std::vector<int>& required)
{
    Proved proved;
    if (const int rc = prove(database, user, ticket, nonce, proof, proved); rc != ACQ_OK)
        return rc;
    ProjectBase info;
    // A project marked unavailable gets the same answer as one that cannot be fetched.
    if (ProjectBase::Fetch(*proved.shared, project, info) != 0 || info.unavailable)
        return ACQ_NO_PROJECT;
    bool allowed = false;
    // A check that fails to run refuses the user just as a negative answer does.
    if (ProjectAccess::MayOpen(*proved.shared, proved.account, proved.privileges, info.id, allowed) != 0 ||
        !allowed)
        return ACQ_USER_REFUSED;
    // With the default empty list, access to the project is enough.
    for (int privilege : required)
        if (!holds(proved, privilege))
            return ACQ_USER_REFUSED;
    name = proved.account.name;
    return ACQ_OK;
}

int NodeUser::Entitled(const SqlDatabaseLocation& database, const CString& user, const QString& ticket,
                       const QByteArray& nonce, const QByteArray& proof, int privilege, CString& name)
{
    Proved proved;
    if (const int rc = prove(database, user, ticket, nonce, proof, proved); rc != ACQ_OK)
        return rc;
    if (!holds(proved, privilege))
        return ACQ_USER_REFUSED;
    name = proved.account.name;
    return ACQ_OK;
}
