// The shared schema's tables that hold a project's records, and the tables of a back-up that carry them.
#pragma once

#include <QString>
#include <vector>

namespace ProjectBackupShared {

struct Table
{
    QString shared;        // in the shared schema
    QString backup;        // in the back-up file
    QString projectColumn; // the column naming the project's id
};

// PROJECTINFO first: a restore reads the project from it.
const std::vector<Table>& Tables();

} // namespace ProjectBackupShared
