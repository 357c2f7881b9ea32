#include "ProjectBaseTableView.h"

#include "CopyInProgress.h"
#include "HeadingSort.h"
#include "IdColumns.h"
#include "Paging.h"
#include "ProjectTableQuery.h"
#include "RowArray.h"
#include "TableFetch.h"

#include <algorithm>
#include <base/data/Environment.h>
#include <base/data/MsgBoard.h>
#include <base/data/MultiProjectContext.h>
#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlStatus.h>
#include <base/data/SysPolicyBase.h>
#include <base/data/ViewableFields.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/Input.h>
#include <project/ProjectDoc.h>
#include <project/ProjectMainFrame.h>
#include <project/ProjectOptions.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/copypaste_ids.h>
#include <resources/handoff_ids.h>
#include <resources/import_ids.h>
#include <resources/methodtable_ids.h>
#include <resources/objtables_ids.h>
#include <resources/procserver_ids.h>
#include <resources/project_ids.h>
#include <resources/projectpopups_ids.h>
#include <resources/projtab_ids.h>
#include <resources/tables_ids.h>
#include <resources/vfedit_ids.h>
#include <resources/viewas_ids.h>
#include <resources/viewfilter_ids.h>
#include <views/TableModel.h>
#include <views/TablePrinter.h>

IMPLEMENT_DYNAMIC(ProjectBaseTableView, TableView)

BEGIN_MESSAGE_MAP(ProjectBaseTableView, TableView)
ON_WM_SHOWWINDOW()
ON_COMMAND(ID_RUN_OR_STOP, &ProjectBaseTableView::OnRunOrStop)
ON_COMMAND(ID_EDIT_COPY, &ProjectBaseTableView::OnEditCopy)
ON_COMMAND(ID_EDIT_PASTE, &ProjectBaseTableView::OnEditPaste)
ON_COMMAND(IDC_COPY_PROGRESS_CANCEL, &ProjectBaseTableView::OnCopyProgressCancel)
ON_COMMAND(ID_PROJECT_COPY_TO_PROJECT, &ProjectBaseTableView::OnCopyToProject)
ON_COMMAND(ID_IMPORT_DATA, &ProjectBaseTableView::OnImportData)
ON_COMMAND(ID_PROJECT_PROCESS, &ProjectBaseTableView::OnProcessCommand)
ON_COMMAND(ID_PROJECT_PROCESS_REPORT, &ProjectBaseTableView::OnProcessReportCommand)
ON_COMMAND(ID_PROJECT_SUBMIT_EXPORT, &ProjectBaseTableView::OnSubmitExportCommand)
ON_UPDATE_COMMAND_UI(ID_PROJECT_PROCESS, &ProjectBaseTableView::OnUpdateProcess)
ON_UPDATE_COMMAND_UI(ID_PROJECT_PROCESS_REPORT, &ProjectBaseTableView::OnUpdateProcessReport)
ON_UPDATE_COMMAND_UI(ID_PROJECT_SUBMIT_EXPORT, &ProjectBaseTableView::OnUpdateSubmitExport)
ON_COMMAND(ID_EXPORT_DATA, &ProjectBaseTableView::OnExportData)
ON_COMMAND(ID_EXPORT_JCAMP, &ProjectBaseTableView::OnExportJCamp)
ON_COMMAND(ID_PAGE_FIRST, &ProjectBaseTableView::OnFirstPage)
ON_COMMAND(ID_PAGE_NEXT, &ProjectBaseTableView::OnNextPage)
ON_COMMAND(ID_PAGE_PREVIOUS, &ProjectBaseTableView::OnPreviousPage)
ON_COMMAND(ID_PAGE_LAST, &ProjectBaseTableView::OnLastPage)
ON_UPDATE_COMMAND_UI(ID_RUN_OR_STOP, &ProjectBaseTableView::OnUpdateRunOrStop)
ON_UPDATE_COMMAND_UI(ID_PAGE_FIRST, &ProjectBaseTableView::OnUpdatePaging)
ON_UPDATE_COMMAND_UI(ID_PAGE_NEXT, &ProjectBaseTableView::OnUpdatePaging)
ON_UPDATE_COMMAND_UI(ID_PAGE_PREVIOUS, &ProjectBaseTableView::OnUpdatePaging)
ON_UPDATE_COMMAND_UI(ID_PAGE_LAST, &ProjectBaseTableView::OnUpdatePaging)
// Table layouts and the filter combo
ON_CBN_SELCHANGE(IDC_FILTER_COMBO, &ProjectBaseTableView::OnFilterChosen)
ON_COMMAND(ID_JUST_IN_AUTO_APPLY, &ProjectBaseTableView::OnJustInAutoApply)
ON_COMMAND(ID_SAVE_JUST_IN_FILTER, &ProjectBaseTableView::OnSaveJustInFilter)
ON_COMMAND(ID_EDIT_VIEW_FILTER, &ProjectBaseTableView::OnEditViewFilter)
ON_COMMAND(ID_TOGGLE_VIEW_AS_BAR, &ProjectBaseTableView::OnToggleViewAsBar)
ON_UPDATE_COMMAND_UI(ID_TOGGLE_VIEW_AS_BAR, &ProjectBaseTableView::OnUpdateToggleViewAsBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_AS_BACK, &ProjectBaseTableView::OnUpdateViewAsBack)
ON_UPDATE_COMMAND_UI(ID_VIEW_AS_FORWARD, &ProjectBaseTableView::OnUpdateViewAsForward)
ON_COMMAND(ID_VIEW_AS_FORWARD, &ProjectBaseTableView::OnViewAsForward)
// View-as, deletion and the windows beside the project window
ON_COMMAND(ID_VIEW_AS_BACK, &ProjectBaseTableView::OnViewAsBack)
ON_COMMAND_EX(ID_VIEW_SAMPLE_SETS, &ProjectBaseTableView::OnShowViewTypeCommand)
ON_COMMAND_EX(ID_VIEW_INJECTIONS, &ProjectBaseTableView::OnShowViewTypeCommand)
ON_COMMAND_EX(ID_VIEW_CHANNELS, &ProjectBaseTableView::OnShowViewTypeCommand)
ON_COMMAND_EX(ID_VIEW_METHODS, &ProjectBaseTableView::OnShowViewTypeCommand)
ON_COMMAND_EX(ID_VIEW_RESULT_SETS, &ProjectBaseTableView::OnShowViewTypeCommand)
ON_COMMAND_EX(ID_VIEW_RESULTS, &ProjectBaseTableView::OnShowViewTypeCommand)
ON_COMMAND_EX(ID_VIEW_PEAKS, &ProjectBaseTableView::OnShowViewTypeCommand)
ON_COMMAND_EX(ID_VIEW_FRACTIONS, &ProjectBaseTableView::OnShowViewTypeCommand)
ON_COMMAND_EX(ID_VIEW_SIGN_OFFS, &ProjectBaseTableView::OnShowViewTypeCommand)
ON_COMMAND_EX(ID_VIEW_CURVES, &ProjectBaseTableView::OnShowViewTypeCommand)
ON_COMMAND_EX(ID_VIEW_VIEW_FILTERS, &ProjectBaseTableView::OnShowViewTypeCommand)
ON_COMMAND_EX(ID_VIEW_CUSTOM_FIELDS, &ProjectBaseTableView::OnShowViewTypeCommand)
ON_COMMAND_EX(ID_VIEW_AUDIT_TRAIL, &ProjectBaseTableView::OnShowViewTypeCommand)
ON_COMMAND(ID_PROJECT_DELETE, &ProjectBaseTableView::OnDeleteRows)
ON_UPDATE_COMMAND_UI(ID_PROJECT_DELETE, &ProjectBaseTableView::OnUpdateDeleteRows)
ON_UPDATE_COMMAND_UI(ID_PROJECT_LOCK, &ProjectBaseTableView::OnUpdateLock)
ON_UPDATE_COMMAND_UI(ID_PROJECT_UNLOCK, &ProjectBaseTableView::OnUpdateUnlock)
ON_UPDATE_COMMAND_UI(ID_PROJECT_SAMPLE_TABLE, &ProjectBaseTableView::OnUpdateOpenInSampleTable)
ON_UPDATE_COMMAND_UI(ID_PROJECT_ADHOC_SAMPLE_SET, &ProjectBaseTableView::OnUpdateAdhocSampleSet)
ON_WM_KEYDOWN()
ON_COMMAND(ID_PROJECT_NEW_SAMPLE_SET_METHOD, &ProjectBaseTableView::OnNewSampleSetMethod)
ON_COMMAND(ID_PROJECT_ADHOC_SAMPLE_SET, &ProjectBaseTableView::OnAdhocSampleSet)
ON_COMMAND(ID_STORE_TABLE_LAYOUT, &ProjectBaseTableView::OnStoreTableProperties)
ON_COMMAND(ID_RESET_TABLE_LAYOUT, &ProjectBaseTableView::OnResetTableProperties)
ON_COMMAND(ID_STORE_CHOSEN_TABLE_LAYOUTS, &ProjectBaseTableView::OnStoreChosenTableProperties)
ON_COMMAND(ID_RESET_CHOSEN_TABLE_LAYOUTS, &ProjectBaseTableView::OnResetChosenTableProperties)
ON_UPDATE_COMMAND_UI(ID_STORE_TABLE_LAYOUT, &ProjectBaseTableView::OnUpdateTableProperties)
ON_UPDATE_COMMAND_UI(ID_STORE_CHOSEN_TABLE_LAYOUTS, &ProjectBaseTableView::OnUpdateTableProperties)
ON_UPDATE_COMMAND_UI(ID_RESET_CHOSEN_TABLE_LAYOUTS, &ProjectBaseTableView::OnUpdateTableProperties)
ON_UPDATE_COMMAND_UI(ID_RESET_TABLE_LAYOUT, &ProjectBaseTableView::OnUpdateTableProperties)
// Hand-offs of the selection
ON_COMMAND(ID_PROJECT_REVIEW, &ProjectBaseTableView::OnReviewCommand)
ON_COMMAND(ID_PROJECT_COMPARE, &ProjectBaseTableView::OnCompareCommand)
ON_COMMAND(ID_PROJECT_SELECT, &ProjectBaseTableView::OnSelectionButton)
ON_COMMAND(ID_PROJECT_RUN_SAMPLES, &ProjectBaseTableView::OnRunSamplesCommand)
ON_UPDATE_COMMAND_UI(ID_PROJECT_RUN_SAMPLES, &ProjectBaseTableView::OnUpdateRunSamples)
ON_UPDATE_COMMAND_UI(ID_PROJECT_REVIEW, &ProjectBaseTableView::OnUpdateReview)
ON_UPDATE_COMMAND_UI(ID_PROJECT_COMPARE, &ProjectBaseTableView::OnUpdateCompare)
ON_UPDATE_COMMAND_UI(ID_PROJECT_SELECT, &ProjectBaseTableView::OnUpdateSelectionButton)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &ProjectBaseTableView::OnUpdateEditCopy)
ON_UPDATE_COMMAND_UI(ID_PROJECT_COPY_TO_PROJECT, &ProjectBaseTableView::OnUpdateCopyToProject)
ON_UPDATE_COMMAND_UI(ID_IMPORT_DATA, &ProjectBaseTableView::OnUpdateImportData)
ON_UPDATE_COMMAND_UI(ID_PROJECT_NEW_SAMPLE_SET_METHOD, &ProjectBaseTableView::OnUpdateNewSampleTable)
ON_MESSAGE(ProjectBaseTableView::kCompareFollowMessage, &ProjectBaseTableView::OnCompareFollow)
// The other table commands and the launchers
ON_WM_TIMER()
ON_COMMAND(ID_COPY_TABLE_TEXT, &ProjectBaseTableView::OnCopyText)
ON_UPDATE_COMMAND_UI(ID_COPY_TABLE_TEXT, &ProjectBaseTableView::OnUpdateCopyText)
ON_COMMAND(ID_PRINT_TABLE, &ProjectBaseTableView::OnPrintTable)
ON_COMMAND(ID_POPUP_PRINT_TABLE, &ProjectBaseTableView::OnPrintTable)
ON_UPDATE_COMMAND_UI(ID_PRINT_TABLE, &ProjectBaseTableView::OnUpdatePrintTable)
ON_COMMAND(ID_EDIT_FIND, &ProjectBaseTableView::OnFind)
ON_UPDATE_COMMAND_UI(ID_EDIT_FIND, &ProjectBaseTableView::OnUpdateFind)
ON_COMMAND(ID_OPEN_SELECTED_OBJECT, &ProjectBaseTableView::OnOpenSelected)
ON_UPDATE_COMMAND_UI(ID_OPEN_SELECTED_OBJECT, &ProjectBaseTableView::OnUpdateOpenSelected)
ON_COMMAND(ID_TOOLS_NEW_INSTRUMENT_METHOD, &ProjectBaseTableView::OnNewInstrumentMethod)
ON_COMMAND(ID_TOOLS_NEW_PROCESSING_METHOD, &ProjectBaseTableView::OnNewProcessingMethod)
ON_COMMAND(ID_TOOLS_NEW_METHOD_SET, &ProjectBaseTableView::OnNewMethodSet)
ON_COMMAND(ID_TOOLS_NEW_PROCESSING_METHODS, &ProjectBaseTableView::OnNewProcessingMethods)
ON_COMMAND(ID_TOOLS_NEW_EXPORT_METHOD, &ProjectBaseTableView::OnNewExportMethods)
ON_COMMAND(ID_SYSTEM_AUDIT_TRAIL, &ProjectBaseTableView::ShowSystemAuditTrail)
ON_UPDATE_COMMAND_UI(ID_TOOLS_NEW_INSTRUMENT_METHOD, &ProjectBaseTableView::OnUpdateNewInstrumentMethod)
ON_UPDATE_COMMAND_UI(ID_TOOLS_NEW_PROCESSING_METHOD, &ProjectBaseTableView::OnUpdateNewProcessingMethod)
ON_UPDATE_COMMAND_UI(ID_TOOLS_NEW_METHOD_SET, &ProjectBaseTableView::OnUpdateNewMethodSet)
ON_UPDATE_COMMAND_UI(ID_TOOLS_NEW_PROCESSING_METHODS, &ProjectBaseTableView::OnUpdateNewProcessingMethods)
ON_UPDATE_COMMAND_UI(ID_TOOLS_NEW_EXPORT_METHOD, &ProjectBaseTableView::OnUpdateNewExportMethods)
ON_UPDATE_COMMAND_UI(ID_SYSTEM_AUDIT_TRAIL, &ProjectBaseTableView::OnUpdateSystemAuditTrail)
END_MESSAGE_MAP()

namespace {

// The project column of a window of several projects.
constexpr int kProjectFieldId = 31331;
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

ProjectBaseTableView::ProjectBaseTableView() = default;

ProjectBaseTableView::ProjectBaseTableView(int viewType, int copyKind)
    : m_viewType(viewType), m_copyKind(copyKind), m_rowsPerPage(std::min(Environment::GetMaxRows(), 1000)),
      m_identity(TableIdentity::For(viewType))
{
    MakeDefaultFilter();
}

ProjectBaseTableView::~ProjectBaseTableView() = default;

ProjectDoc* ProjectBaseTableView::projectDocument() const
{
    return dynamic_cast<ProjectDoc*>(GetDocument());
}

bool ProjectBaseTableView::isCurrent() const
{
    const ProjectDoc* document = projectDocument();
    return document != nullptr && document->currentViewType == m_viewType;
}

bool ProjectBaseTableView::readField(const void* row, int fieldId, CString& text) const
{
    const FieldDef* field = fieldId != 0 && m_rows ? m_rows->Fields().GetDef(fieldId) : nullptr;
    return field != nullptr && field->Get(row, text) == 0;
}

int ProjectBaseTableView::GetRowObjectId(const void* row) const
{
    CString text;
    if (!readField(row, m_identity.key, text))
        return -1;
    bool ok = false;
    const quint32 id = text.toQString().toUInt(&ok);
    return ok && id != GetNULL_IDENT() && int(id) != -1 ? int(id) : -1;
}

bool ProjectBaseTableView::GetRowProjectName(const void* row, CString& project) const
{
    const ProjectDoc* document = projectDocument();
    if (document && document->IsMultiProject())
        return readField(row, kProjectFieldId, project);
    const ProjectContext* context = ProjectContext::Current();
    if (context)
        project = context->ProjectName();
    return true;
}

bool ProjectBaseTableView::GetRowName(const void* row, CString& name) const
{
    return readField(row, m_identity.name, name);
}

BOOL ProjectBaseTableView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return isCurrent() ? TableView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

void ProjectBaseTableView::OnInitialUpdate()
{
    TableView::OnInitialUpdate();
    // A read-only list with headings, several rows selectable.
    Table().SetStyles(0x70 | TableInteractor::TBS_MULTISELECT);
    Table().Model()->rowNumber = [this](int row) { return m_rowNumbers.NumberOf(row); };
    m_needsRequery = true;
    // The other tables fetch when they are first shown.
    if (isCurrent()) {
        showRowsPerPage();
        LoadViewFilter();
    }
}

void ProjectBaseTableView::OnShowWindow(BOOL bShow, UINT nStatus)
{
    TableView::OnShowWindow(bShow, nStatus);
    if (!ProjectContext::Current())
        return;
    ProjectDoc* document = projectDocument();
    if (!document || document->queryRunning != 0)
        return;
    if (!bShow) {
        // What the user typed into the bar stays with the table being left.
        readRowsPerPage();
        leaveViewAsOnHide();
        return;
    }
    document->currentViewType = m_viewType;
    if (replayViewAsStep())
        return;
    showRowsPerPage();
    if (m_needsRequery || m_fieldsGeneration != ViewableFields::Generation())
        LoadViewFilter();
}

void ProjectBaseTableView::MakeDefaultFilter()
{
    m_filter = ProjectTableQuery::DefaultFilter(m_viewType);
}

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

int ProjectBaseTableView::readRowsPerPage()
{
    auto* frame = dynamic_cast<ProjectMainFrame*>(GetParentFrame());
    if (!isCurrent() || !frame || !frame->GetRowsPerPageEdit().m_hWnd)
        return m_rowsPerPage;
    bool ok = false;
    CString text;
    frame->GetRowsPerPageEdit().GetWindowText(text);
    const int typed = text.toQString().trimmed().toInt(&ok);
    if (!ok) {
        m_rowsPerPage = ProjectTableQuery::ClampRowsPerPage(Environment::GetMaxRows());
        storeRowsPerPage();
        showRowsPerPage();
        return m_rowsPerPage;
    }
    m_rowsPerPage = ProjectTableQuery::ClampRowsPerPage(typed);
    storeRowsPerPage();
    return m_rowsPerPage;
}

void ProjectBaseTableView::storeRowsPerPage()
{
    if (ProjectDoc* document = projectDocument())
        document->SlotOf(m_viewType).rowsPerPage = m_rowsPerPage;
}

void ProjectBaseTableView::showRowsPerPage()
{
    // The document keeps each table's rows per page across tab switches.
    if (ProjectDoc* document = projectDocument())
        m_rowsPerPage = ProjectTableQuery::ClampRowsPerPage(document->SlotOf(m_viewType).rowsPerPage);
    auto* frame = dynamic_cast<ProjectMainFrame*>(GetParentFrame());
    if (frame && frame->GetRowsPerPageEdit().m_hWnd)
        frame->GetRowsPerPageEdit().SetWindowText(CString(QString::number(m_rowsPerPage)));
}

template <class Move> int ProjectBaseTableView::movePages(Move move)
{
    if (TableFetch::IsRunning())
        return TableFetch::kBusy;
    const int rowsPerPage = readRowsPerPage();
    for (const Target& target : targets())
        move(pageOf(target.project), rowsPerPage);
    return LoadViewFilter(false);
}

int ProjectBaseTableView::NextPage()
{
    return movePages([](PageInfo& page, int rowsPerPage) { Paging::Next(page, rowsPerPage); });
}

int ProjectBaseTableView::PreviousPage()
{
    return movePages([](PageInfo& page, int rowsPerPage) { Paging::Previous(page, rowsPerPage); });
}

int ProjectBaseTableView::LastPage()
{
    return movePages([](PageInfo& page, int rowsPerPage) { Paging::Last(page, rowsPerPage); });
}

int ProjectBaseTableView::FirstPage()
{
    return movePages([](PageInfo& page, int) { Paging::First(page); });
}

int ProjectBaseTableView::RunOrStop()
{
    if (TableFetch::IsRunning()) {
        TableFetch::Stop();
        return TableFetch::kStopped;
    }
    // Running the query anew leaves any view-as step: the table lists all its rows again.
    if (ProjectDoc* document = projectDocument())
        ClearViewAsState(*document);
    readRowsPerPage();
    return LoadViewFilter(true);
}

void ProjectBaseTableView::ClearViewAsState(ProjectDoc& document)
{
    document.viewAsFilter.Type = 0;
    document.viewAsSourceType = 0;
    document.viewAsKey = CString();
    document.viewAsSets.DeleteAll();
    document.viewAsHistory.Clear();
}

int ProjectBaseTableView::SetRowsPerPage(int rowsPerPage)
{
    if (TableFetch::IsRunning())
        return TableFetch::kBusy;
    m_rowsPerPage = ProjectTableQuery::ClampRowsPerPage(rowsPerPage);
    storeRowsPerPage();
    showRowsPerPage();
    for (PageInfo& page : m_pages)
        Paging::First(page);
    return LoadViewFilter(false);
}

void ProjectBaseTableView::OnUpdatePaging(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!TableFetch::IsRunning() && ProjectContext::Current() != nullptr);
}

void ProjectBaseTableView::OnUpdateRunOrStop(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TableFetch::IsRunning() || ProjectContext::Current() != nullptr);
}

void ProjectBaseTableView::ColHeadClicked(int fieldId)
{
    const FieldDef* field = m_rows ? m_rows->Fields().GetDef(fieldId) : nullptr;
    const bool modifierHeld = GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0;
    switch (HeadingSort::Decide(Table().NumRows(), modifierHeld, field ? field->type : 0)) {
    case HeadingSort::Answer::Sort:
        TableView::ColHeadClicked(fieldId);
        return;
    case HeadingSort::Answer::TooMany:
        AfxMessageBox(IDS_SORT_TOO_MANY_ROWS, MB_OK);
        return;
    case HeadingSort::Answer::Unordered:
        AfxMessageBox(IDS_SORT_COLUMN_REFUSED, MB_OK);
        return;
    case HeadingSort::Answer::Ignore:
        return;
    }
}

void ProjectBaseTableView::TakeLockChange(const CView* sender)
{
    constexpr int kLockedField = 30003;
    if (!m_rows || m_rows->Fields().GetDef(kLockedField) == nullptr)
        return;
    const ProjectDoc* document = projectDocument();
    if (sender == this && document != nullptr && document->currentViewType == m_viewType &&
        !TableFetch::IsRunning())
        LoadViewFilter(true);
    else
        RequeryWhenShown();
}
