#include "NodeUser.h"

#include <base/data/ProjectAccess.h>
#include <base/data/ProjectBase.h>
#include <base/data/SessionTicket.h>
#include <base/data/SqlConnection.h>
#include <base/data/User.h>
#include <memory>
#include <model/data/acquisition/AcqStatus.h>
#include <set>

int NodeUser::Acting(const SqlDatabaseLocation& database, const CString& user, const QString& ticket,
                     const QByteArray& nonce, const QByteArray& proof, const CString& project, CString& name,
                     const std::vector<int>& required)
{
    std::unique_ptr<SqlConnection> shared;
    if (SqlConnection::Open(database, QString(), shared) != 0)
        return ACQ_USER_REFUSED;
    User account;
    if (SessionTicket::Verify(*shared, ticket, nonce, proof, user, account) != 0)
        return ACQ_USER_REFUSED;
    ProjectBase info;
    if (ProjectBase::Fetch(*shared, project, info) != 0 || info.unavailable)
        return ACQ_NO_PROJECT;
    std::set<int> privileges;
    bool allowed = false;
    if (User::FetchPrivileges(*shared, account.userTypeId, privileges) != 0 ||
        ProjectAccess::MayOpen(*shared, account, privileges, info.id, allowed) != 0 || !allowed)
        return ACQ_USER_REFUSED;
    // An administrator holds every right by the user type, as the programs' own checks grant it.
    const bool everyRight = account.userTypeId == User::kAdministratorType || privileges.count(0) != 0;
    for (int privilege : required)
        if (!everyRight && privileges.count(privilege) == 0)
            return ACQ_USER_REFUSED;
    name = account.name;
    return ACQ_OK;
}
