/*
 * Logs a user on through a project context of its own and makes that context the current one,
 * withdrawing it before it is destroyed.
 */
#include "LoggedOnUser.h"

#include <base/data/Password.h>
#include <gtest/gtest.h>

LoggedOnUser::~LoggedOnUser()
{
    if (ProjectContext::Current() == m_context.get())
        ProjectContext::SetCurrent(nullptr);
}

bool LoggedOnUser::LogOn(const SqlDatabaseLocation& location, const char* user, const char* password,
                         const char* project)
{
    // Assigning m_context below destroys the previous context, so a repeated log-on must not leave
    // it current.
    if (ProjectContext::Current() == m_context.get())
        ProjectContext::SetCurrent(nullptr);
    m_context = std::make_unique<ProjectContext>(location);
    const Password credential(password);
    const int rc = m_context->LogOn(CString(), CString(project), CString(user), &credential);
    EXPECT_EQ(rc, 0) << "log-on of " << user;
    if (rc != 0)
        return false;
    ProjectContext::SetCurrent(m_context.get());
    return true;
}
