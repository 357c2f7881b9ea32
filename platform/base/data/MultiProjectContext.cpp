/*
 * Holds one logged-on context per open project and moves the current context between them and the
 * family. Switching opens a project on first use and leaves it open until Remove. The family is
 * borrowed and must outlive this object; the project contexts are owned here, and their names are
 * compared without regard to case.
 */
#include <base/data/MultiProjectContext.h>
#include <base/data/SqlStatus.h>

int MultiProjectContext::Add(const CString& project)
{
    if (m_family == nullptr || !m_family->IsLoggedOn())
        return LOGON_NOT_LOGGED_ON;
    if (Find(project))
        return 0;
    auto context = std::make_unique<ProjectContext>(m_family->Location());
    // A failed log-on drops the new context and leaves the list as it was.
    if (const int rc = context->LogOnFor(*m_family, project); rc != 0)
        return rc;
    m_projects.push_back(std::move(context));
    return 0;
}

int MultiProjectContext::Remove(const CString& project)
{
    for (auto it = m_projects.begin(); it != m_projects.end(); ++it) {
        if ((*it)->ProjectName().CompareNoCase(project) == 0) {
            // The window never keeps working in a context that is gone.
            if (ProjectContext::Current() == it->get())
                GoBackToCorlinth(1);
            (*it)->LogOff();
            // Destroys the context, so pointers obtained from Find for this project end here.
            m_projects.erase(it);
            return 0;
        }
    }
    return LOGON_UNKNOWN_PROJECT;
}

ProjectContext* MultiProjectContext::Find(const CString& project) const
{
    for (const auto& context : m_projects) {
        if (context->ProjectName().CompareNoCase(project) == 0)
            return context.get();
    }
    return nullptr;
}

SqlConnection* MultiProjectContext::Connection(const CString& project) const
{
    ProjectContext* context = Find(project);
    return context ? context->Connection() : nullptr;
}

std::vector<CString> MultiProjectContext::ProjectNames() const
{
    std::vector<CString> names;
    for (const auto& context : m_projects)
        names.push_back(context->ProjectName());
    return names;
}

bool MultiProjectContext::IsCorlinth() const
{
    const ProjectContext* current = ProjectContext::Current();
    return current != nullptr && (current == m_family || current->IsCorlinth());
}

// Without a family, the current context stays as it is.
void MultiProjectContext::GoBackToCorlinth(int)
{
    if (m_family != nullptr)
        ProjectContext::SetCurrent(m_family);
}

int MultiProjectContext::SwitchToThisProject(const CString& project, int)
{
    if (const int rc = Add(project); rc != 0)
        return rc;
    ProjectContext::SetCurrent(Find(project));
    return 0;
}
