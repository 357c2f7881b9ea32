/*
 * Holds one fixed list, built on the first call and then returned by reference; PROJECTINFO is
 * matched by its own ID, the other two tables by PROJECT_ID.
 */
#include "ProjectBackupShared.h"

namespace ProjectBackupShared {

const std::vector<Table>& Tables()
{
    static const std::vector<Table> tables = {
        {QStringLiteral("PROJECTINFO"), QStringLiteral("BACKUP_PROJECTINFO"), QStringLiteral("ID")},
        {QStringLiteral("PROJECTOPTIONS"), QStringLiteral("BACKUP_PROJECTOPTIONS"),
         QStringLiteral("PROJECT_ID")},
        {QStringLiteral("PROJECTPOLICIES"), QStringLiteral("BACKUP_PROJECTPOLICIES"),
         QStringLiteral("PROJECT_ID")},
    };
    return tables;
}

} // namespace ProjectBackupShared
