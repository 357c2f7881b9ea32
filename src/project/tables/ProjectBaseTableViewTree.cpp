// What the project tree tells the tables: each reloads for the project focused now, the chosen table
// lists its rows again, and the pages of projects taken out of the window go.
#include "ProjectBaseTableView.h"

#include <base/data/ProjectContext.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>

bool ProjectBaseTableView::takeProjectTreeHint(uint32_t lHint, CObject* pHint)
{
    if (lHint == projecthint::kProjectChanged.code) {
        m_needsRequery = true;
        return true;
    }
    if (const auto* shown = projecthint::kShowType.Read(lHint, pHint)) {
        if (shown->value == m_viewType) {
            m_needsRequery = true;
            FillFilterCombo();
            RunOrStop();
        }
        return true;
    }
    if (const auto* again = projecthint::kTypeChosenAgain.Read(lHint, pHint)) {
        if (again->value == m_viewType)
            Invalidate();
        return true;
    }
    if (const auto* removed = projecthint::kProjectRemoved.Read(lHint, pHint)) {
        std::erase_if(m_pages, [&](const PageInfo& page) { return page.name == removed->value; });
        return true;
    }
    if (lHint == projecthint::kNoProject.code) {
        m_pages.clear();
        const ProjectContext* context = ProjectContext::Current();
        const ProjectDoc* document = projectDocument();
        if (context != nullptr && document != nullptr && document->IsCorlinth() &&
            context->ProjectName().CompareNoCase(ProjectDoc::kFamilyProject) != 0)
            m_pages.emplace_back(CString(ProjectDoc::kFamilyProject));
        return true;
    }
    return false;
}
