// The commands of kestrawn-admin. Each answers 0 or a status code of the data library and prints what
// went wrong in words.
#pragma once

#include <QStringList>
#include <base/data/SqlDatabaseLocation.h>

struct AdminRequest
{
    SqlDatabaseLocation location;
    QString command;
    QStringList arguments; // positional arguments after the command
    QString actingUser;    // --as: the laboratory administrator who does it
    QString userType;
    QString fullName;
    QString node;
    QList<int> privileges;
    QList<int> options;
    QStringList grants;
};

namespace AdminCommands {

// Command names with one line each, for --help.
QStringList Summaries();

int Run(const AdminRequest& request);

} // namespace AdminCommands
