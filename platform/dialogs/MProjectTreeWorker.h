// Fills a project tree from a list of projects: under one grouping item when a title is given, else as
// items of their own.
#pragma once

#include <framework/core/CString.h>

class MProjectTreeCtrl;
class Projects;

class MProjectTreeWorker
{
public:
    explicit MProjectTreeWorker(MProjectTreeCtrl& tree) : m_tree(tree) {}

    // Replaces the tree's items by the projects, in the list's order; each project shows `image`.
    void SetProjects(const Projects& projects, int image, const CString& title);

private:
    MProjectTreeCtrl& m_tree;
};
