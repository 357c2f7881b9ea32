// Where the benches of stored data start: a laboratory database of their own in a scratch folder, made with
// the demonstration project, and a session logged on to that project, current while the lab lives.
#pragma once

#include <QTemporaryDir>
#include <base/data/ProjectContext.h>
#include <base/data/SqlDatabaseLocation.h>
#include <memory>

struct DemoLab
{
    // `user` is "chem" (the demonstration chemist) or "admin".
    explicit DemoLab(const char* user = "chem");
    ~DemoLab();

    QTemporaryDir folder; // first: the location is made of it
    SqlDatabaseLocation location;
    std::unique_ptr<ProjectContext> context;
};
