// The project table and the view-filter editor: command 22794 opens the editor on the table's filter in a
// window of its own beside the project window; the editor's hints tell the tables what it stored or
// removed.
#include "ProjectBaseTableView.h"

#include <base/data/ProjectContext.h>
#include <dialogs/CNoCloseFramePlus.h>
#include <dialogs/ViewFilterEditor.h>
#include <dialogs/ViewFilterHints.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/DialogTemplateBuilder.h>
#include <project/ProjectDoc.h>
#include <resources/Resources.h>
#include <resources/vfedit_ids.h>

namespace {

// The editor window's size in dialog units.
constexpr int kFilterEditorWidthDlu = 420;
constexpr int kFilterEditorHeightDlu = 210;
constexpr DWORD kFilterEditorStyle = WS_POPUP | WS_OVERLAPPEDWINDOW;
constexpr const char* kFilterEditorFamily = "CORLINTH";

// How the tables name a filter of `project`: at the family level a project's filter goes by
// "\project\name".
CString tableNameOfEditedFilter(const CString& project, const CString& name)
{
    const ProjectContext* context = ProjectContext::Current();
    if (!project.IsEmpty() && project.CompareNoCase(kFilterEditorFamily) != 0 && context != nullptr &&
        context->IsCorlinth())
        return "\\" + project + "\\" + name;
    return name;
}

// The values kept for a filter go with the filter: an entry named either way the tables name it.
void dropJustInOfEditedFilter(std::vector<std::unique_ptr<JustInFilter>>& justIn, const CString& project,
                              const CString& name)
{
    const CString inTables = tableNameOfEditedFilter(project, name);
    std::erase_if(justIn, [&](const std::unique_ptr<JustInFilter>& entry) {
        return entry->GetName().CompareNoCase(name) == 0 || entry->GetName().CompareNoCase(inTables) == 0;
    });
}

} // namespace

void ProjectBaseTableView::OnEditViewFilter()
{
    ProjectContext* context = ProjectContext::Current();
    ProjectDoc* document = projectDocument();
    if (context == nullptr || document == nullptr)
        return;
    CString name = m_filter.name;
    CString project = context->ProjectName();
    // At the family level of a window of several projects the combo names a project's filter
    // "\project\name".
    if (document->IsMultiProject() != 0 && !document->GetMultiProjectContext().IsSingleProjectFocused() &&
        !SplitFilterName(m_filter.name, project, name))
        project.Empty();
    OpenViewFilterEditor(m_viewType, name, CString(), project);
}

void ProjectBaseTableView::OpenViewFilterEditor(int viewType, const CString& name, const CString& secondKey,
                                                const CString& project)
{
    ProjectDoc* document = projectDocument();
    if (ProjectContext::Current() == nullptr || document == nullptr)
        return;
    if (document->OpenViewFilterEditor() != nullptr) {
        AfxMessageBox(IDS_WINDOW_ALREADY_OPEN, MB_OK | MB_ICONERROR);
        return;
    }
    // The stored filter when there is one; the default filter, or one not stored, as the table has it.
    ViewFilter filter;
    CString schema;
    if (name.CompareNoCase(ViewFilter::GetDefaultName(viewType)) == 0 ||
        ViewFilterTable::SchemaOf(project, schema) != 0 || filter.Fetch(viewType, name, schema) != 0) {
        if (viewType != m_viewType)
            return;
        filter = m_filter;
    }
    filter.name = name;

    CWnd* main = AfxGetMainWnd();
    CRect rect(0, 0, kFilterEditorWidthDlu, kFilterEditorHeightDlu);
    if (main != nullptr)
        AfxMapDialogRect(*main, rect);
    CCreateContext creation;
    creation.m_pNewViewClass = RUNTIME_CLASS(ViewFilterEditor);
    creation.m_pCurrentDoc = document;
    auto* frame = new CNoCloseFramePlus;
    const CWnd::Guard guard(frame);
    if (!frame->Create(nullptr, Resources::string(IDS_VIEW_FILTER_EDITOR_TITLE), kFilterEditorStyle, rect,
                       main, IDR_VIEW_FILTER_EDITOR, 0, &creation)) {
        if (guard && frame->m_hWnd == nullptr)
            delete frame; // never became a window, so nothing else deletes it
        return;
    }
    // F1 in the editor's window asks for the editor's help, not the project window's.
    frame->LoadAccelTable(IDR_VIEW_FILTER_EDITOR);
    auto* editor = dynamic_cast<ViewFilterEditor*>(frame->GetDlgItem(AFX_IDW_PANE_FIRST));
    document->viewFilterEditor = editor;
    if (editor == nullptr)
        return;
    editor->SetViewFilter(filter, secondKey, project);
    frame->InitialUpdateFrame(document, TRUE);
    frame->SetActiveView(editor);
    frame->RecalcLayout();
    frame->SetActiveWindow();
}

bool ProjectBaseTableView::takeViewFilterHint(uint32_t lHint, CObject* pHint)
{
    if (const auto* deleted = projecthint::kViewFilterDeleted.Read(lHint, pHint)) {
        const ViewFilterTable* sender = deleted->value;
        if (sender == nullptr || sender->GetViewType() != m_viewType)
            return true;
        m_needsRequery = true;
        dropJustInOfEditedFilter(m_justIn, sender->GetProjectName(), sender->GetLastFilterName());
        return true;
    }
    if (const auto* changed = projecthint::kViewFiltersChanged.Read(lHint, pHint)) {
        const ViewFilterChange& change = changed->value;
        if (change.viewType != m_viewType)
            return true;
        if (isCurrent()) {
            m_filterNames.clear();
            FillFilterCombo();
        } else if (tableNameOfEditedFilter(change.project, change.name).CompareNoCase(m_filter.name) == 0) {
            // Shown next, the table lists the filter as it is stored now; a removed one leaves it as it is.
            m_needsRequery = true;
            ViewFilter stored;
            if (FetchFilterNamed(m_viewType, m_filter.name, stored) == 0) {
                stored.name = m_filter.name;
                m_filter = stored;
            }
        } else {
            m_filterNames.clear();
        }
        dropJustInOfEditedFilter(m_justIn, change.project, change.name);
        return true;
    }
    const auto* stored = projecthint::kViewFilterStored.Read(lHint, pHint);
    if (stored == nullptr)
        return false;
    ProjectDoc* document = projectDocument();
    if (document != nullptr)
        document->viewFilterEditor = nullptr;
    const ViewFilterTable* sender = stored->value;
    if (document == nullptr || sender == nullptr || !isCurrent() || sender->GetViewType() != m_viewType ||
        !m_needsRequery)
        return true;
    const CString name = tableNameOfEditedFilter(sender->GetProjectName(), sender->GetLastFilterName());
    ViewFilter filter;
    if (FetchFilterNamed(m_viewType, name, filter) == 0) {
        m_filter = filter;
        m_filter.name = name;
    }
    FillFilterCombo();
    RunOrStop();
    return true;
}
