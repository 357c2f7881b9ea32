/*
 * Builds the scratch database and its demonstration project, then logs a session on and keeps it
 * current until the destructor.
 */
#include "DemoLab.h"

#include <base/data/LabDatabase.h>
#include <base/data/Password.h>
#include <base/data/SqlConnection.h>
#include <cstdlib>
#include <cstring>

DemoLab::DemoLab(const char* user)
    : location(SqlDatabaseLocation::SQLiteFolder(folder.path()))
{
    // The benches time the work, not the hashing of the lab's passwords.
    Password::SetHashLimits(Password::HashLimits::Minimum);
    std::unique_ptr<SqlConnection> shared;
    const Password admin("BenchAdmin1");
    const Password chemist("BenchChem1");
    if (LabDatabase::Create(location, shared) != 0 ||
        LabDatabase::CreateDemo(*shared, admin, chemist, "bench") != 0)
        std::abort();
    // Closes the creating connection before the session opens its own.
    shared.reset();
    context = std::make_unique<ProjectContext>(location);
    // Any user other than "admin" gets the chemist's password.
    const Password& password = std::strcmp(user, "admin") == 0 ? admin : chemist;
    if (context->LogOn(CString(), "DEMO", user, &password) != 0)
        std::abort();
    ProjectContext::SetCurrent(context.get());
}

DemoLab::~DemoLab()
{
    // Cleared while the context still exists; members are destroyed after this body.
    ProjectContext::SetCurrent(nullptr);
}
