// The project table and the filter bar's view-filter combo: the names the combo offers, the one it shows,
// and the filter a person picks in it.
#include "ProjectBaseTableView.h"

#include <base/data/ProjectContext.h>
#include <dialogs/ViewFilterTable.h>
#include <framework/ui/windows/CComboBox.h>
#include <project/ProjectDoc.h>
#include <project/ProjectMainFrame.h>
#include <resources/project_ids.h>

namespace {

// Filters of this project keep their bare name in ShownFilterName.
constexpr const char* kFilterBarFamily = "CORLINTH";

// Gives null when the parent is another kind of frame or the filter bar has no window, so callers
// must check the result.
CComboBox* filterBarCombo(CWnd* parentFrame)
{
    auto* frame = dynamic_cast<ProjectMainFrame*>(parentFrame);
    if (frame == nullptr || frame->GetFilterBar().m_hWnd == nullptr)
        return nullptr;
    return static_cast<CComboBox*>(frame->GetFilterBar().GetDlgItem(IDC_FILTER_COMBO));
}

} // namespace

// Splits at the last backslash: "\LAB\Purity" gives project LAB and name Purity. Text without a
// leading backslash, or with that one alone as in "\Purity", gives false and leaves both outputs
// unchanged.
bool ProjectBaseTableView::SplitFilterName(const CString& text, CString& project, CString& name)
{
    const QString full = text.toQString();
    const qsizetype last = full.lastIndexOf(u'\\');
    if (!full.startsWith(u'\\') || last <= 0)
        return false;
    project = CString(full.mid(1, last - 1));
    name = CString(full.mid(last + 1));
    return true;
}

// Returns 0 on success. A bare name is fetched directly; a qualified one first needs its project's
// schema, and a failed schema lookup returns its code before any fetch.
int ProjectBaseTableView::FetchFilterNamed(int viewType, const CString& text, ViewFilter& out)
{
    CString project, name, schema;
    if (!SplitFilterName(text, project, name))
        return out.Fetch(viewType, text);
    if (const int rc = ViewFilterTable::SchemaOf(project, schema))
        return rc;
    return out.Fetch(viewType, name, schema);
}

// With the family focused, "Purity" of project LAB becomes "\LAB\Purity"; without it,
// "\LAB\Purity" becomes "Purity". Other combinations come back unchanged, so a name is never
// prefixed twice.
CString ProjectBaseTableView::ShownFilterName(const CString& name, bool familyFocused, const CString& project)
{
    const QString text = name.toQString();
    const qsizetype last = text.lastIndexOf(u'\\');
    if (last < 0 && familyFocused && !project.IsEmpty() && project != kFilterBarFamily)
        return "\\" + project + "\\" + name;
    if (last >= 0 && !familyFocused)
        return CString(text.mid(last + 1));
    return name;
}

void ProjectBaseTableView::FillFilterCombo()
{
    ProjectContext* context = ProjectContext::Current();
    ProjectDoc* document = projectDocument();
    if (context == nullptr || document == nullptr)
        return;
    const CString defaultName = ViewFilter::GetDefaultName(m_viewType);
    MultiProjectContext& multi = document->GetMultiProjectContext();
    const bool several = document->IsMultiProject() != 0;
    // The names are read again only when a requery is pending or none are held yet; otherwise the
    // list from the last reading is used.
    if ((several || (multi.shownProjects.empty() && !document->IsCorlinth())) &&
        !context->UserName().IsEmpty() && (m_needsRequery || m_filterNames.empty())) {
        document->GetViewFilterNames(m_viewType, m_filterNames);
        m_filterNames.push_back(defaultName);
    }
    CComboBox* combo = isCurrent() ? filterBarCombo(GetParentFrame()) : nullptr;
    if (combo == nullptr)
        return;
    combo->ResetContent();
    for (const CString& name : m_filterNames)
        combo->AddString(name);
    // A reference, so the assignments below change the table's own filter name to match what the
    // combo shows.
    CString& name = m_filter.name;
    if (several && name != defaultName)
        name = ShownFilterName(name, !multi.IsSingleProjectFocused(), context->ProjectName());
    const int found = combo->FindStringExact(-1, name);
    combo->SetCurSel(found >= 0 ? found : 0);
    if (found < 0 && !m_filterNames.empty())
        name = m_filterNames.front();
    combo->RedrawWindow();
    // Source type 0 means that no view-as is in force, so a leftover filter type is cleared.
    // Otherwise the view-as filter's name replaces the text selected above.
    if (document->viewAsSourceType == 0) {
        document->viewAsFilter.Type = 0;
    } else if (document->viewAsFilter.Type != 0) {
        combo->SetWindowText(document->viewAsFilter.name);
        name = document->viewAsFilter.name;
    }
}

void ProjectBaseTableView::OnFilterChosen()
{
    CComboBox* combo = filterBarCombo(GetParentFrame());
    if (combo == nullptr || combo->GetCurSel() < 0)
        return;
    CString chosen;
    combo->GetLBText(combo->GetCurSel(), chosen);
    ProjectDoc* document = projectDocument();
    // Picking the name already in force, in whatever letter case, changes nothing, and view type 6
    // takes no filter from the combo.
    if (!isCurrent() || m_viewType == 6 || document == nullptr || chosen.CompareNoCase(m_filter.name) == 0)
        return;
    // Another filter ends any view-as: the table lists all its rows under the new filter.
    document->viewAsSourceType = 0;
    document->viewAsKey.Empty();
    document->viewAsFilter.Type = 0;
    document->viewAsSets.DeleteAll();
    document->viewAsHistory.Clear();
    if (chosen == ViewFilter::GetDefaultName(m_viewType)) {
        MakeDefaultFilter();
    } else {
        ViewFilter filter;
        if (FetchFilterNamed(m_viewType, chosen, filter) != 0)
            return;
        m_filter = filter;
        // Keeps the name as the combo spells it, for example "\LAB\Purity" where the fetch used
        // "Purity", because later comparisons are made with the combo's text.
        m_filter.name = chosen;
    }
    // Each page keeps only its name; everything else in it belonged to the rows of the previous
    // filter.
    m_needsRequery = true;
    for (PageInfo& page : m_pages)
        page = PageInfo(page.name);
    LoadViewFilter();
}
