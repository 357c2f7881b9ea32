// Signatures in the audit trail's chain: the record of each signature names the SIGNOFF row's id and a
// hash of the row as stored, so a signature added or changed outside the program is named by no chained
// record. Signatures older than the trail's head (AuditHead::signOffsFrom) were given before this.
#pragma once

#include <QString>
#include <QtGlobal>

class SqlConnection;

namespace SignOffChain {

// The hash of the stored signature `id`, for the record written with it.
int Hash(SqlConnection& connection, quint32 id, QString& out);
// The first signature from `from` on that no sign-off record names with its hash, 0 when none.
int FirstUnnamed(SqlConnection& connection, quint32 from, quint32& out);

} // namespace SignOffChain
