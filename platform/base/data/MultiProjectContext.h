// Several projects open at once for one user: the family context (logged on to the shared schema) and a
// context per project, each opened for the family's user with the same checks as a log-on (lock, access,
// audit) but without asking for the password again.
#pragma once

#include <base/data/ProjectContext.h>
#include <memory>
#include <vector>

class MultiProjectContext
{
public:
    explicit MultiProjectContext(ProjectContext& family) : m_family(family) {}

    int Add(const CString& project);
    int Remove(const CString& project);
    ProjectContext* Find(const CString& project) const;
    SqlConnection* Connection(const CString& project) const;
    std::vector<CString> ProjectNames() const;
    size_t Count() const { return m_projects.size(); }
    ProjectContext& Family() const { return m_family; }

private:
    ProjectContext& m_family;
    std::vector<std::unique_ptr<ProjectContext>> m_projects;
};
