// The laboratory user a node server acts for: `user` proved by `proof` of the session ticket `ticket` on the
// connection's nonce, enabled, and allowed into `project`. ACQ_OK with the user's stored name in `name`,
// ACQ_NO_PROJECT when the project cannot be opened, else ACQ_USER_REFUSED. Each privilege in `required`
// must be the user's too.
#pragma once

#include <QByteArray>
#include <QString>
#include <base/data/SqlDatabaseLocation.h>
#include <framework/core/CString.h>
#include <vector>

namespace NodeUser {

int Acting(const SqlDatabaseLocation& database, const CString& user, const QString& ticket,
           const QByteArray& nonce, const QByteArray& proof, const CString& project, CString& name,
           const std::vector<int>& required = {});

} // namespace NodeUser
