// Whether a user may open a project: administrators and users whose type holds privilege 0 open every
// project, others those granted to them. The log-on and the acquisition server ask the same question.
#pragma once

#include <QtGlobal>
#include <set>

class SqlConnection;
class User;

namespace ProjectAccess {

// 0 with the answer in `allowed`, or the database's failure; `privileges` are those of the user's type.
int MayOpen(SqlConnection& shared, const User& user, const std::set<int>& privileges, quint32 projectId,
            bool& allowed);

} // namespace ProjectAccess
