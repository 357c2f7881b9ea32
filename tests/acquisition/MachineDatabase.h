// The laboratory database of the machine settings, pointed at a PostgreSQL database while it lives: the
// acquisition server takes its database from there, as on a laboratory's workstation. The tests after it
// find the embedded database there again.
#pragma once

#include <base/data/Environment.h>
#include <base/data/SqlDatabaseLocation.h>
#include <gtest/gtest.h>

class MachineDatabase
{
public:
    explicit MachineDatabase(const SqlDatabaseLocation& location)
    {
        set("Backend", QStringLiteral("postgresql"));
        set("Host", location.host);
        set("Port", location.port);
        set("Name", location.database);
        set("User", location.user);
        set("ConnectTimeoutSeconds", 2);
    }
    ~MachineDatabase() { set("Backend", QStringLiteral("sqlite")); }
    MachineDatabase(const MachineDatabase&) = delete;
    MachineDatabase& operator=(const MachineDatabase&) = delete;

private:
    static void set(const char* key, const QVariant& value)
    {
        EXPECT_TRUE(Environment::SetMachineValue(QStringLiteral("Database/") + QLatin1String(key), value));
    }
};
