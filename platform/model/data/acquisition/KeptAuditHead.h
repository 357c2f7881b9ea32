// The shared schema's audit head as this computer's acquisition server keeps it (AuditHeadCopy), read
// through the server's proven connection: the second copy verify-audit and a log-on judge the trail's end by.
#pragma once

#include <QString>
#include <base/data/AuditHead.h>

struct SqlDatabaseLocation;

namespace KeptAuditHead {

// The server's copy for the database at `location`; false when there is none to use, with why in `why`
// ("" when the server simply kept none yet: a fresh server takes the database's head as it stands).
bool Read(const SqlDatabaseLocation& location, AuditHead& out, QString& why);

} // namespace KeptAuditHead
