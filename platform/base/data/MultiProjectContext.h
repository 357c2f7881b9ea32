// Several projects open at once for one user: the family context (logged on to the shared schema) and a
// context per project, each opened for the family's user with the same checks as a log-on (lock, access,
// audit) but without asking for the password again. A multi-project window works at the family level
// and switches into one project at a time (SwitchToThisProject), always returning (GoBackToCorlinth).
#pragma once

#include <base/data/ProjectContext.h>
#include <cstdint>
#include <memory>
#include <vector>

class MultiProjectContext
{
public:
    MultiProjectContext() = default;
    explicit MultiProjectContext(ProjectContext& family) : m_family(&family) {}
    // The context the projects are opened for and the family level returns to.
    void SetFamily(ProjectContext* family) { m_family = family; }
    bool HasFamily() const { return m_family != nullptr; }

    int Add(const CString& project);
    int Remove(const CString& project);
    ProjectContext* Find(const CString& project) const;
    SqlConnection* Connection(const CString& project) const;
    std::vector<CString> ProjectNames() const;
    size_t Count() const { return m_projects.size(); }
    ProjectContext& Family() const { return *m_family; }

    // Whether the family level, not one project, is the current context.
    bool IsCorlinth() const;
    // Makes the family context current (and its session the thread's); the argument is kept for callers.
    void GoBackToCorlinth(int);
    // Makes the project's context current, opening it first when needed. 0 or a LOGON_ code.
    int SwitchToThisProject(const CString& project, int);

    // What the project window reads of the context.
    int currentViewType = 0;            // the view type whose table is shown
    std::vector<CString> shownProjects; // the projects the window shows, in order
    int multiProject = 0;               // 1 while the window shows several projects
    std::vector<CString> candidates;    // the projects offered by the last choice
    CString focusedProject;             // the project focused in the tree
    std::uintptr_t focusedItem = 0;     // tree items: equal when no single project is focused
    std::uintptr_t familyItem = 0;

    // Whether one project, not the family, is focused in the tree.
    bool IsSingleProjectFocused() const
    {
        return focusedItem != 0 && familyItem != 0 && focusedItem != familyItem;
    }

private:
    ProjectContext* m_family = nullptr;
    std::vector<std::unique_ptr<ProjectContext>> m_projects;
};
