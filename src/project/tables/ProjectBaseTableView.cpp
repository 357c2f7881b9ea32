/*
 * Holds the part of a project table that ties it to its document and its rows: command routing,
 * row identity, the reaction to being shown or hidden, heading clicks and lock changes. The tables
 * of a window share the document's currentViewType; showing a table writes its type there, and
 * isCurrent() compares against it to decide who takes commands and who may fetch at once. Row
 * lookups go through readField(), which needs the field definitions of the rows last listed. Rows
 * that have gone stale are marked by m_needsRequery, and OnShowWindow() turns that mark into a
 * fetch, so a hidden table costs no query until it is shown.
 */
#include "ProjectBaseTableView.h"

#include "CopyInProgress.h"
#include "HeadingSort.h"
#include "ProjectTableQuery.h"
#include "RowArray.h"
#include "TableFetch.h"

#include <algorithm>
#include <base/data/Environment.h>
#include <base/data/MultiProjectContext.h>
#include <base/data/ProjectContext.h>
#include <base/data/ViewableFields.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/Input.h>
#include <project/ProjectDoc.h>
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

// The map of a derived class is searched before this one, so a concrete table replaces an entry by
// mapping the same id, while the handlers here stay shared. ON_COMMAND_EX hands the command id to
// its handler, which lets OnShowViewTypeCommand serve the whole group of view commands. The paging
// commands share one update handler in the same way, and so do the layout commands.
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
ON_COMMAND(ID_PROJECT_REPORT, &ProjectBaseTableView::OnReportCommand)
ON_COMMAND(ID_PROJECT_COMPARE, &ProjectBaseTableView::OnCompareCommand)
ON_COMMAND(ID_PROJECT_SELECT, &ProjectBaseTableView::OnSelectionButton)
ON_COMMAND(ID_PROJECT_RUN_SAMPLES, &ProjectBaseTableView::OnRunSamplesCommand)
ON_UPDATE_COMMAND_UI(ID_PROJECT_RUN_SAMPLES, &ProjectBaseTableView::OnUpdateRunSamples)
ON_UPDATE_COMMAND_UI(ID_PROJECT_REVIEW, &ProjectBaseTableView::OnUpdateReview)
ON_UPDATE_COMMAND_UI(ID_PROJECT_REPORT, &ProjectBaseTableView::OnUpdateReport)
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

ProjectBaseTableView::ProjectBaseTableView() = default;

// The page size starts at 1000 rows or at the settings' maximum if that is smaller: a maximum of
// 500 gives 500, one of 5000 gives 1000.
ProjectBaseTableView::ProjectBaseTableView(int viewType, int copyKind)
    : m_viewType(viewType), m_copyKind(copyKind), m_rowsPerPage(std::min(Environment::GetMaxRows(), 1000)),
      m_identity(TableIdentity::For(viewType))
{
    // Needs m_viewType, which the initializer list has set by now, because the default filter is
    // built from the view type.
    MakeDefaultFilter();
}

// Defined here rather than in the header because the unique_ptr members hold types the header only
// declares, such as RowArray, TablePrinter and CopyInProgress. Destroying them needs the complete
// types, which the includes above supply.
ProjectBaseTableView::~ProjectBaseTableView() = default;

// Null when the view has no document or one of another class, so callers test the result before
// using it.
ProjectDoc* ProjectBaseTableView::projectDocument() const
{
    return dynamic_cast<ProjectDoc*>(GetDocument());
}

// Without a project document no table counts as current, and it then takes no commands either.
bool ProjectBaseTableView::isCurrent() const
{
    const ProjectDoc* document = projectDocument();
    return document != nullptr && document->currentViewType == m_viewType;
}

// The common way to a row's values. Field id 0 stands for "this table has no such field" and, like
// a table without rows or a field that is not listed, gives false. `row` must be a record of the
// rows m_rows holds, since the definition from there is what reads it.
bool ProjectBaseTableView::readField(const void* row, int fieldId, CString& text) const
{
    const FieldDef* field = fieldId != 0 && m_rows ? m_rows->Fields().GetDef(fieldId) : nullptr;
    // A zero from Get() counts as success; any other code is reported as false.
    return field != nullptr && field->Get(row, text) == 0;
}

// The id is read as text from the key field and then parsed, so a missing key field, an empty
// value and text that is not a number all end in -1.
int ProjectBaseTableView::GetRowObjectId(const void* row) const
{
    CString text;
    if (!readField(row, m_identity.key, text))
        return -1;
    bool ok = false;
    // Parsed as unsigned, so "-5" fails, while "3000000000" succeeds and comes back as the int
    // -1294967296. A negative result can therefore be a real id: compare with -1, not with "less
    // than 0".
    const quint32 id = text.toQString().toUInt(&ok);
    // The null identifier is no object, and 4294967295 would turn into -1 as an int, so both are
    // answered as "no id".
    return ok && id != GetNULL_IDENT() && int(id) != -1 ? int(id) : -1;
}

// In a window of several projects the answer depends on the row and is false when the project
// column cannot be read. Otherwise the row is not looked at.
bool ProjectBaseTableView::GetRowProjectName(const void* row, CString& project) const
{
    const ProjectDoc* document = projectDocument();
    if (document && document->IsMultiProject())
        return readField(row, kProjectFieldId, project);
    const ProjectContext* context = ProjectContext::Current();
    // Without a current context the caller's string stays as it was and the answer is still true.
    if (context)
        project = context->ProjectName();
    return true;
}

// A table without a name field has id 0 here, which readField() answers with false.
bool ProjectBaseTableView::GetRowName(const void* row, CString& name) const
{
    return readField(row, m_identity.name, name);
}

// FALSE tells the framework that the command was not handled, so its routing goes on to the next
// target. Update requests for menu and toolbar items take the same path, so a hidden table does
// not set their states either.
BOOL ProjectBaseTableView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return isCurrent() ? TableView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

void ProjectBaseTableView::OnInitialUpdate()
{
    TableView::OnInitialUpdate();
    // A read-only list with headings, several rows selectable.
    Table().SetStyles(0x70 | TableInteractor::TBS_MULTISELECT);
    // The grid asks by row index, but the number shown comes from m_rowNumbers. The callback
    // captures this view, so it may only be called while the view lives.
    Table().Model()->rowNumber = [this](int row) { return m_rowNumbers.NumberOf(row); };
    m_needsRequery = true;
    // The other tables fetch when they are first shown.
    if (isCurrent()) {
        // The kept page size is put in place before the load, which lists one page of that size.
        showRowsPerPage();
        LoadViewFilter();
    }
}

// Hiding and showing are the two halves of a table switch: the table left saves what belongs to
// it, the table entered makes itself current and then fetches only if its rows are out of date.
void ProjectBaseTableView::OnShowWindow(BOOL bShow, UINT nStatus)
{
    TableView::OnShowWindow(bShow, nStatus);
    // Without a project there is nothing to list, and the document's current type is left alone.
    if (!ProjectContext::Current())
        return;
    ProjectDoc* document = projectDocument();
    // While a query runs, neither half of the switch is carried out, so currentViewType and the
    // view-as state stay as the query found them.
    if (!document || document->queryRunning != 0)
        return;
    if (!bShow) {
        // What the user typed into the bar stays with the table being left.
        readRowsPerPage();
        leaveViewAsOnHide();
        return;
    }
    // Set before anything below, because from here on isCurrent() is true for this table and false
    // for its siblings.
    document->currentViewType = m_viewType;
    // A replayed step brings its own pages, page size and filter; going on would put the
    // document's page size and possibly a fresh load over them.
    if (replayViewAsStep())
        return;
    showRowsPerPage();
    // Besides stale rows, changed custom fields force a load: columns built for generation 4 no
    // longer fit once the generation is 5. If neither applies, the rows fetched earlier are shown
    // again without a query.
    if (m_needsRequery || m_fieldsGeneration != ViewableFields::Generation())
        LoadViewFilter();
}

// Replaces the whole filter, so changes made to m_filter before the call are gone.
void ProjectBaseTableView::MakeDefaultFilter()
{
    m_filter = ProjectTableQuery::DefaultFilter(m_viewType);
}

// HeadingSort makes the decision from the row count, the modifier keys and the field's type; this
// method only carries it out. A field the table does not list is passed as type 0.
void ProjectBaseTableView::ColHeadClicked(int fieldId)
{
    const FieldDef* field = m_rows ? m_rows->Fields().GetDef(fieldId) : nullptr;
    // GetKeyState() returns a negative value while the key is held down.
    const bool modifierHeld = GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0;
    // Only Sort reaches the base class, which does the sorting. The two refusals show a message
    // and Ignore stays silent; in those three cases the row order is unchanged.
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
    // A table that has no rows yet or does not list this field shows no lock state that could be
    // out of date, so it is not marked for a new load.
    if (!m_rows || m_rows->Fields().GetDef(kLockedField) == nullptr)
        return;
    const ProjectDoc* document = projectDocument();
    // All three conditions must hold to load at once. A load started during another fetch would
    // only be answered as busy and the change would be lost, so that case takes the other branch,
    // where the mark lasts until OnShowWindow() next shows the table.
    if (sender == this && document != nullptr && document->currentViewType == m_viewType &&
        !TableFetch::IsRunning())
        LoadViewFilter(true);
    else
        RequeryWhenShown();
}
