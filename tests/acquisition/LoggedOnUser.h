// The laboratory user a test process acts as, logged on to a project as Kestrawn logs on: its clients carry
// the user's session ticket, and the context's session is the thread's current one until the end.
#pragma once

#include <base/data/ProjectContext.h>
#include <memory>

class LoggedOnUser
{
public:
    ~LoggedOnUser();
    // False with a gtest failure added when the log-on is refused.
    bool LogOn(const SqlDatabaseLocation& location, const char* user, const char* password,
               const char* project = "DEMO");
    ProjectContext& Context() { return *m_context; }

private:
    std::unique_ptr<ProjectContext> m_context;
};
