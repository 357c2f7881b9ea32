// The project table lists a page of its view filter's rows for each project in scope, on a worker the
// filter bar's Stop ends; a view-as step restricts the rows to what it found.
#include "IdColumns.h"
#include "ProjectBaseTableView.h"
#include "ProjectTableQuery.h"
#include "RowArray.h"
#include "TableFetch.h"

#include <algorithm>
#include <base/data/MsgBoard.h>
#include <base/data/MultiProjectContext.h>
#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <base/data/SysPolicyBase.h>
#include <base/data/ViewableFields.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <project/ProjectDoc.h>
#include <project/ProjectMainFrame.h>
#include <project/ProjectOptions.h>
#include <resources/Resources.h>
#include <resources/project_ids.h>
#include <resources/projtab_ids.h>
#include <resources/tables_ids.h>

namespace {

constexpr int kProjectNameWidth = 30;
// The page of the family schema's own rows.
const char* const kFamilyPageName = "CORLINTH";

} // namespace

// While a fetch runs the run button reads Stop and the commands that would start another fetch are
// off; the document refuses tab switches and closing. Everything is put back however the fetch ends.
class ProjectBaseTableView::FetchingState
{
public:
    explicit FetchingState(ProjectBaseTableView& view)
        : m_view(&view), m_frame(dynamic_cast<ProjectMainFrame*>(view.GetParentFrame()))
    {
        if (ProjectDoc* document = view.projectDocument())
            document->queryRunning = 1;
        if (ProjectMainFrame* frame = mainFrame()) {
            if (CWnd* button = frame->GetFilterBar().GetDlgItem(IDC_RUN_OR_STOP)) {
                button->GetWindowText(m_runText);
                button->SetWindowText(Resources::string(IDS_STOP_QUERY));
            }
            enableCommands(*frame, FALSE);
        }
    }
    ~FetchingState()
    {
        // A table still there has its document still there.
        if (auto* view = static_cast<ProjectBaseTableView*>(m_view.get()))
            if (ProjectDoc* document = view->projectDocument())
                document->queryRunning = 0;
        if (ProjectMainFrame* frame = mainFrame()) {
            if (CWnd* button = frame->GetFilterBar().GetDlgItem(IDC_RUN_OR_STOP))
                button->SetWindowText(m_runText);
            enableCommands(*frame, TRUE);
            // The paging buttons went off while the fetch ran; nothing else may come to wake them.
            frame->GetFilterBar().SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        }
    }
    FetchingState(const FetchingState&) = delete;
    FetchingState& operator=(const FetchingState&) = delete;

private:
    ProjectMainFrame* mainFrame() const { return static_cast<ProjectMainFrame*>(m_frame.get()); }
    static void enableCommands(ProjectMainFrame& frame, BOOL enable)
    {
        frame.GetToolBar().EnableWindow(enable);
        if (CWnd* combo = frame.GetFilterBar().GetDlgItem(IDC_FILTER_COMBO))
            combo->EnableWindow(enable);
    }

    CWnd::Guard m_view;
    CWnd::Guard m_frame;
    CString m_runText;
};

bool ProjectBaseTableView::validationGate(const CString& project, const ProjectContext& context) const
{
    // Validation studies and their outcomes exist only in projects that hold the validation option.
    if (m_viewType != 37 && m_viewType != 38)
        return true;
    return ProjectBase::HasOptionForProject(project, context.UserName(), ProjectOption::Validation) == 1;
}

std::vector<ProjectBaseTableView::Target> ProjectBaseTableView::targets() const
{
    std::vector<Target> out;
    ProjectContext* context = ProjectContext::Current();
    ProjectDoc* document = projectDocument();
    if (!context)
        return out;
    if (!document || !document->IsMultiProject()) {
        if (!context->IsCorlinth() && validationGate(context->ProjectName(), *context))
            out.push_back({context->ProjectName(), context, false});
        return out;
    }
    MultiProjectContext& multi = document->GetMultiProjectContext();
    // The family schema holds rows of its own only for view filters and the audit trail.
    if (multi.IsCorlinth() && context->IsCorlinth() && (m_viewType == 19 || m_viewType == 22))
        out.push_back({kFamilyPageName, context, true});
    const std::vector<CString> names =
        multi.IsCorlinth() ? multi.shownProjects : std::vector<CString>{context->ProjectName()};
    for (const CString& name : names)
        if (multi.Add(name) == 0)
            if (ProjectContext* project = multi.Find(name); project && validationGate(name, *project))
                out.push_back({name, project, false});
    return out;
}

PageInfo& ProjectBaseTableView::pageOf(const CString& project)
{
    for (PageInfo& page : m_pages)
        if (page.name == project)
            return page;
    return m_pages.emplace_back(project);
}

const PageInfo& ProjectBaseTableView::GetPageInfo() const
{
    static const PageInfo none;
    const std::vector<Target> shown = targets();
    const PageInfo* page = shown.empty() ? nullptr : FindPageInfo(shown.front().project);
    return page ? *page : none;
}

const PageInfo* ProjectBaseTableView::FindPageInfo(const CString& project) const
{
    for (const PageInfo& page : m_pages)
        if (page.name == project)
            return &page;
    return nullptr;
}

int ProjectBaseTableView::LoadViewFilter(bool count)
{
    // One fetch at a time: a page asked for while one runs is refused, the running one goes on.
    if (TableFetch::IsRunning())
        return TableFetch::kBusy;
    FillFilterCombo();
    if (count && !CheckJustInConditions())
        return 0;
    // The grid lets go of the old records before they are freed.
    Table().SetRows({});
    m_rows.reset();
    m_rowNumbers.Clear();
    const std::vector<Target> projects = ViewCatalogue::For(m_viewType) ? targets() : std::vector<Target>{};
    if (projects.empty())
        return 0;

    // The projects' custom fields: one column for a name however many projects hold it.
    ProjectTableQuery::CustomColumns custom;
    for (const Target& target : projects)
        if (SqlConnection* connection = target.family ? nullptr : target.context->Connection())
            if (const int rc = ProjectTableQuery::AddCustomColumns(
                    *connection, m_viewType, target.context->Schema().toQString(), custom))
                return rc;
    ProjectDoc* document = projectDocument();
    const bool several = document && document->IsMultiProject();
    if (!several && projects.size() == 1 && !projects.front().family)
        if (SqlConnection* connection = projects.front().context->Connection()) {
            bool repointed = false;
            if (const int rc =
                    ProjectTableQuery::RepointForeignColumns(*connection, custom, m_filter, repointed))
                return rc;
            // The project keeps the filter as it now reads.
            if (repointed)
                if (const int rc = m_filter.Store(*connection))
                    return rc;
        }
    ViewFilter query = m_filter;
    // The filter of no one's choosing shows the custom fields too.
    if (m_filter.name == ViewFilter::GetDefaultName(m_viewType))
        for (const FieldDef& field : custom.fields)
            if (std::find(query.columns.begin(), query.columns.end(), field.id) == query.columns.end())
                query.columns.push_back(field.id);
    ProjectTableQuery::MapCustomColumns(custom, query);
    if (several)
        ProjectTableQuery::PlaceVariantColumns(custom, query);
    // The rows' identity is read even where the user's filter does not show it.
    std::vector<int> added;
    const ViewCatalogueEntry* catalogue = ViewCatalogue::For(m_viewType);
    for (int id : {m_identity.key, m_identity.name, m_identity.qualifier, m_identity.secondKey})
        if (catalogue->Field(id) &&
            std::find(query.columns.begin(), query.columns.end(), id) == query.columns.end()) {
            query.columns.push_back(id);
            added.push_back(id);
        }
    // A view-as step by key texts (the audit trail's record keys) filters on the key's column.
    const int textKey = viewAsTextKey(*catalogue);
    if (textKey != 0 &&
        std::find(query.columns.begin(), query.columns.end(), textKey) == query.columns.end()) {
        query.columns.push_back(textKey);
        added.push_back(textKey);
    }
    ViewCatalogueEntry window;
    FieldDefs fields;
    if (const int rc = ProjectTableQuery::Catalogue(nullptr, m_viewType, QString(), custom.fields, window))
        return rc;
    if (const int rc = ProjectTableQuery::Columns(query, fields, &window))
        return rc;
    if (several) {
        // The project of each row, filled here rather than read.
        FieldDef project(kProjectFieldId, FieldTypeCString, 0, kProjectNameWidth, 0, 0.0, 0.0, true, 0, 0,
                         CString(), CString());
        project.title = Resources::string(IDS_PROJECT_COLUMN);
        fields.Append(project);
    }
    m_rows = std::make_unique<RowArray>(fields);
    m_fieldsGeneration = ViewableFields::Generation();
    // Each fetch waits in a local loop in which anything may happen to this table, its closing
    // included: the answer lands on this stack and reaches the table only when the table is still there.
    const CWnd::Guard alive(this);
    int rc = 0;
    bool viewingAs = false;
    {
        const FetchingState fetching(*this);
        for (const Target& target : projects) {
            PageInfo* page = &pageOf(target.project);
            page->rowsShown = 0;
            const bool counting = count || page->runningCount == 0;
            // The family schema's rows belong to no project.
            TableFetch::Request request{query,
                                        target.context->Schema().toQString(),
                                        target.family ? QString() : target.project.toQString(),
                                        page->firstRow,
                                        m_rowsPerPage,
                                        counting,
                                        m_identity.key};
            request.customColumns = custom.fields;
            if (const ViewAsSet* viewAs = viewAsSetOf(target.project)) {
                if (viewAs->ids.empty()) {
                    const auto column = std::find(query.columns.begin(), query.columns.end(), textKey);
                    request.filter.SetORConditions(int(column - query.columns.begin()), viewAs->texts);
                } else {
                    request.restricted = true;
                    request.where = {document->viewAsKey, viewAs->ids};
                }
                request.toLastPage = counting;
                viewingAs = true;
            }
            RowArray fetched(fields);
            int counted = page->runningCount;
            std::vector<int> missing;
            int firstFetched = request.first;
            rc = TableFetch::Run(*target.context, request, fetched, counted, &missing, &firstFetched);
            if (!alive)
                return rc;
            reportMissingColumns(fields, missing, target.project);
            // A stop or a failure ends the load; the projects listed before it keep their rows.
            if (rc != 0)
                break;
            page = &pageOf(target.project);
            page->runningCount = counted;
            page->firstRow = firstFetched;
            page->rowsShown = fetched.Size();
            if (several && !target.family) {
                CString message;
                for (int row = 0; row < fetched.Size(); ++row)
                    fetched.Fields().back().Set(fetched.Row(row), target.project, false, message);
            }
            m_rowNumbers.Add(m_rows->Size(), fetched.Size(), firstFetched - 1);
            m_rows->Take(fetched);
        }
    }
    m_needsRequery = false;
    Table().SetCols(m_rows->Fields());
    const bool showIds = SysPolicyBase::ShowProjectIdColumns();
    for (int id : IdColumns::For(m_viewType))
        Table().ShowCol(id, showIds);
    for (int id : added)
        Table().HideCol(id);
    Table().SetRows(m_rows->Pointers());
    if (rc == 0 && viewingAs && m_rows->Size() == 0)
        AfxMessageBox(m_viewType == 3 ? IDS_VIEW_AS_NO_METHODS : IDS_VIEW_AS_NO_ROWS, MB_OK);
    return rc;
}

int ProjectBaseTableView::viewAsTextKey(const ViewCatalogueEntry& catalogue) const
{
    const ProjectDoc* document = projectDocument();
    if (!document || document->viewAsSourceType == 0)
        return 0;
    for (const FieldDef& field : catalogue.fields)
        if ((field.table + "." + field.column).CompareNoCase(document->viewAsKey) == 0)
            for (int i = 0; i < document->viewAsSets.GetSize(); ++i)
                if (document->viewAsSets[i] && document->viewAsSets[i]->ids.empty() &&
                    !document->viewAsSets[i]->texts.empty())
                    return field.id;
    return 0;
}

const ViewAsSet* ProjectBaseTableView::viewAsSetOf(const CString& project) const
{
    const ProjectDoc* document = projectDocument();
    if (!document || document->viewAsSourceType == 0)
        return nullptr;
    for (int i = 0; i < document->viewAsSets.GetSize(); ++i) {
        const ViewAsSet* set = document->viewAsSets[i];
        if (set && (!set->ids.empty() || !set->texts.empty()) &&
            (set->project.IsEmpty() || set->project == project))
            return set;
    }
    return nullptr;
}

void ProjectBaseTableView::reportMissingColumns(const FieldDefs& fields, const std::vector<int>& missing,
                                                const CString& project) const
{
    std::vector<const FieldDef*> untold;
    for (int id : missing)
        if (const FieldDef* field = fields.GetDef(id))
            if (m_missingColumnsTold.emplace(field->GetName().toQString(), project.toQString()).second)
                untold.push_back(field);
    if (untold.empty())
        return;
    MsgBoard::SetProject(project);
    for (const FieldDef* field : untold)
        MsgBoard::General(MsgBoard::Warning, IDS_COLUMN_NOT_IN_PROJECT, {field->GetName(), project});
    MsgBoard::SetProject(CString());
}
