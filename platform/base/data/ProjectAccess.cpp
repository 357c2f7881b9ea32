/*
 * Settles the question from the user's type and privileges where it can, and asks the database for
 * a grant only otherwise.
 */
#include "ProjectAccess.h"

#include <base/data/User.h>

namespace ProjectAccess {

int MayOpen(SqlConnection& shared, const User& user, const std::set<int>& privileges, quint32 projectId,
            bool& allowed)
{
    allowed = user.userTypeId == User::kAdministratorType || privileges.count(0) != 0;
    if (allowed)
        return 0;
    return User::MayOpenProject(shared, user.id, projectId, allowed);
}

} // namespace ProjectAccess
