// The laboratory user a node server acts for: `user` proved by `proof` of the session ticket `ticket` on the
// connection's nonce, and enabled. Acting answers for work in `project`: the user must be allowed into it
// (ACQ_NO_PROJECT when it cannot be opened) and hold each privilege in `required`. Entitled answers for a
// change of the node itself, which no project owns: the user must hold `privilege`. Both answer ACQ_OK with
// the user's stored name in `name`, else ACQ_USER_REFUSED, or ACQ_DATABASE_UNREACHABLE when the database
// cannot be reached to ask.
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

int Entitled(const SqlDatabaseLocation& database, const CString& user, const QString& ticket,
             const QByteArray& nonce, const QByteArray& proof, int privilege, CString& name);

} // namespace NodeUser
