/*
 * Keeps three things in step: the table of loaded results, the pages below it and the review's
 * current result. Open makes the frame and the view, and the frame's initial update leads to
 * LoadCheckedResults, which makes the pages the first time it finds a current result. Choices in
 * the table go to the review through OnResultSelected, and the review's hints come back through
 * OnUpdate; m_passingSelection and m_selectingRow keep one direction from setting off the other.
 * The table's rows are plain pointers to objects that m_checked owns, so the table must be given
 * its rows again whenever those objects are replaced.
 */
#include "ResultAuditView.h"

#include "AuditTableSort.h"
#include "AuditViewBaseMethodTab.h"
#include "AuditViewBaseTab.h"
#include "CompareResultsTab.h"
#include "ResultTrailsTabCtrl.h"

#include <algorithm>
#include <base/data/Pref.h>
#include <dialogs/CNoCloseFramePlus.h>
#include <framework/core/CArchive.h>
#include <framework/ui/windows/AfxIds.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CDateTimeCtrl.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/DialogTemplateBuilder.h>
#include <model/data/ModelStatus.h>
#include <model/data/ResultSet.h>
#include <model/data/SampleSetDB.h>
#include <resources/Resources.h>
#include <resources/audit_ids.h>
#include <resources/common_ids.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>
#include <views/DefTable.h>
#include <views/TableControl.h>

// Gives the class the runtime record that Open puts into the creation context, from which the
// frame creates the view.
IMPLEMENT_DYNCREATE(ResultAuditView, MFormView)

BEGIN_MESSAGE_MAP(ResultAuditView, MFormView)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_NOTIFY(TableControl::TCN_SELCHANGED, IDC_RESULT_AUDIT_RESULTS, &ResultAuditView::OnResultSelected)
ON_NOTIFY(TableControl::TCN_COLHEADCLICKED, IDC_RESULT_AUDIT_RESULTS, &ResultAuditView::OnHeadingClicked)
ON_NOTIFY(DTN_CLOSEUP, IDC_RESULT_AUDIT_FROM, &ResultAuditView::OnDateEdited)
ON_BN_CLICKED(IDC_RESULT_AUDIT_APPLY, &ResultAuditView::OnApply)
ON_COMMAND(ID_RESULT_AUDIT_STORE_LAYOUT, &ResultAuditView::OnStoreLayout)
ON_COMMAND(ID_RESULT_AUDIT_RESET_LAYOUT, &ResultAuditView::OnResetLayout)
ON_COMMAND(ID_RESULT_AUDIT_CLOSE, &ResultAuditView::OnCloseViewer)
ON_COMMAND(ID_RESULT_COMPARE_TOGGLE_ALL, &ResultAuditView::OnToggleDifferences)
ON_COMMAND(ID_RESULT_COMPARE_TOGGLE_HIGHLIGHT, &ResultAuditView::OnToggleHighlight)
ON_COMMAND(ID_RESULT_METHOD_TOGGLE_ALL, &ResultAuditView::OnToggleDifferences)
ON_COMMAND(ID_RESULT_METHOD_TOGGLE_HIGHLIGHT, &ResultAuditView::OnToggleHighlight)
ON_COMMAND(ID_RESULT_METHOD_FIND, &ResultAuditView::OnFind)
ON_COMMAND(ID_EDIT_FIND, &ResultAuditView::OnFindNext)
ON_COMMAND(ID_RESULT_METHOD_CLEAR_FOUND, &ResultAuditView::OnClearFound)
ON_UPDATE_COMMAND_UI(ID_RESULT_METHOD_TOGGLE_ALL, &ResultAuditView::OnUpdatePageCommand)
ON_UPDATE_COMMAND_UI(ID_RESULT_METHOD_TOGGLE_HIGHLIGHT, &ResultAuditView::OnUpdatePageCommand)
ON_UPDATE_COMMAND_UI(ID_RESULT_METHOD_FIND, &ResultAuditView::OnUpdatePageCommand)
ON_UPDATE_COMMAND_UI(ID_EDIT_FIND, &ResultAuditView::OnUpdatePageCommand)
ON_UPDATE_COMMAND_UI(ID_RESULT_METHOD_CLEAR_FOUND, &ResultAuditView::OnUpdatePageCommand)
ON_UPDATE_COMMAND_UI(ID_RESULT_AUDIT_STORE_LAYOUT, &ResultAuditView::OnUpdatePageCommand)
ON_UPDATE_COMMAND_UI(ID_RESULT_AUDIT_RESET_LAYOUT, &ResultAuditView::OnUpdatePageCommand)
ON_UPDATE_COMMAND_UI(ID_RESULT_COMPARE_TOGGLE_ALL, &ResultAuditView::OnUpdatePageCommand)
ON_UPDATE_COMMAND_UI(ID_RESULT_COMPARE_TOGGLE_HIGHLIGHT, &ResultAuditView::OnUpdatePageCommand)
END_MESSAGE_MAP()

namespace {

// Width and height in dialog units: Open turns them into pixels by the main window, and uses them
// unconverted when there is none.
constexpr int kAuditViewWidthDlu = 300;
constexpr int kAuditViewHeightDlu = 200;
// Popup window with caption, system menu, sizing border, minimise and maximise boxes.
constexpr DWORD kAuditViewStyle = 0x80CF0000;
// Open restores and OnDestroy stores the window positions with this value and kLayoutOwner; the
// two calls must keep using the same pair to find each other's data.
constexpr int kAuditViewPositions = 7;
// Pixels between neighbouring controls and along the edges of the view, used by layout.
constexpr int kAuditViewGap = 7;
// The columns a person reads first, in this order.
constexpr int kAuditViewFrontColumns[] = {30566, 30584, 28768, 30605, 30578, 30567, 30568, 30569, 30565};

} // namespace

// A null m_lastLoaded means nothing has been loaded yet, so the first LoadCheckedResults is not
// taken for a repeat.
ResultAuditView::ResultAuditView() : MFormView(IDD_RESULT_AUDIT_VIEW), m_lastLoaded(GetNULL_IDENT())
{
    // The form's template names both control classes, so they have to be registered before its
    // controls are created, which happens after construction.
    TableControl::Register();
    CDateTimeCtrl::Register();
}

// Defined here and not in the header, because m_tabs can only be destroyed where
// ResultTrailsTabCtrl is a complete type.
ResultAuditView::~ResultAuditView() = default;

ResultAuditView* ResultAuditView::Open(ReviewDoc& review)
{
    CWnd* main = AfxGetMainWnd();
    CRect rect(0, 0, kAuditViewWidthDlu, kAuditViewHeightDlu);
    if (main != nullptr)
        AfxMapDialogRect(*main, rect);
    CCreateContext creation;
    creation.m_pNewViewClass = RUNTIME_CLASS(ResultAuditView);
    creation.m_pCurrentDoc = &review;
    auto* frame = new CNoCloseFramePlus;
    // A frame window deletes itself when its window is destroyed, which can happen inside a
    // failing Create; the guard tells whether the object still exists before it is touched again.
    const CWnd::Guard guard(frame);
    if (!frame->Create(nullptr, Resources::string(IDS_RESULT_AUDIT_TITLE), kAuditViewStyle, rect, main, 0, 0,
                       &creation)) {
        if (guard && frame->m_hWnd == nullptr)
            delete frame; // never became a window, so nothing else deletes it
        return nullptr;
    }
    auto* view = dynamic_cast<ResultAuditView*>(frame->GetDlgItem(AFX_IDW_PANE_FIRST));
    if (view == nullptr) {
        // From here the frame has a window, so it is destroyed through that window and frees
        // itself; a delete would free it twice.
        frame->DestroyWindow();
        return nullptr;
    }
    // The review learns of the view before the initial update below, which already loads results.
    review.SetAuditView(view);
    view->SetUpFrame(frame);
    frame->SetActiveView(view);
    // Leads to OnInitialUpdate, and so to the first load of the list and pages; menu and bars are
    // already in place by then.
    frame->InitialUpdateFrame(&review, TRUE);
    // Centred first, so that a stored position, restored next, wins over the centre.
    frame->CenterWindow(main);
    Pref::RestoreWindowPositions(frame, kAuditViewPositions, CString(kLayoutOwner));
    frame->RecalcLayout();
    frame->ShowWindow(SW_SHOW);
    frame->SetActiveWindow();
    return view;
}

// Also returns -1 for a null frame or when the tool bar cannot be made or loaded. What was set up
// before the failing step stays: a frame without a tool bar still has its menu and accelerators.
int ResultAuditView::SetUpFrame(CFrameWnd* frame)
{
    if (frame == nullptr)
        return -1;
    // The menu is a member because the frame goes on using it after this method returns.
    m_menu.LoadMenu(IDR_RESULT_AUDIT);
    frame->SetMenu(&m_menu);
    frame->LoadAccelTable(IDR_RESULT_AUDIT);
    if (!m_toolBar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR))
        return -1;
    // Tool tips before the buttons: the buttons take their texts from them.
    m_toolBar.SetBarStyle(m_toolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    if (!m_toolBar.LoadToolBar(IDR_RESULT_AUDIT))
        return -1;
    m_toolBar.SetWindowText(Resources::string(IDS_RESULT_AUDIT_TOOLBAR));
    if (!m_statusBar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR))
        return -1;
    const UINT panes[] = {ID_SEPARATOR};
    m_statusBar.SetIndicators(panes, 1);
    m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&m_toolBar, AFX_IDW_DOCKBAR_TOP);
    // The frame was sized for its pages: the menu gets room of its own instead of taking theirs.
    CRect outer;
    frame->GetWindowRect(&outer);
    frame->SetWindowPos(nullptr, 0, 0, outer.Width(), outer.Height() + frame->MenuBarHeight(),
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

ReviewDoc* ResultAuditView::GetReviewDoc() const
{
    return dynamic_cast<ReviewDoc*>(GetDocument());
}

TableControl* ResultAuditView::ResultsTable() const
{
    return dynamic_cast<TableControl*>(GetDlgItem(IDC_RESULT_AUDIT_RESULTS));
}

void ResultAuditView::OnInitialUpdate()
{
    MFormView::OnInitialUpdate();
    // The form needs no scrolling, since layout fits the controls to the client area.
    HideScrollBars();
    if (TableControl* table = ResultsTable()) {
        table->Table().SetPrintTitle(Resources::string(IDS_RESULT_AUDIT_PRINT_TITLE));
        table->Table().SetStyles(TableInteractor::TBS_COLHEADS | TableInteractor::TBS_ROWHEADS |
                                 TableInteractor::TBS_GRID | TableInteractor::TBS_ROWSELECT |
                                 TableInteractor::TBS_EDIT);
    }
    if (auto* date = dynamic_cast<CDateTimeCtrl*>(GetDlgItem(IDC_RESULT_AUDIT_FROM))) {
        date->EnableWindow(TRUE);
        // ApplyDate reads the control's text back with OraDate::FromText, so the format shown has
        // to be one that OraDate can parse.
        date->SetFormat(OraDate::ShortDateFormat().toUtf8().constData());
    }
    ReviewDoc* review = GetReviewDoc();
    // The title starts from a general text and takes the sample set's name only when result sets
    // were loaded and both lookups succeed. With several sets loaded, the first one gives the
    // name.
    CString name = Resources::string(IDS_RESULT_AUDIT_LOADED);
    if (review != nullptr && review->m_eLoadedClass == ReviewDoc::kLoadedResultSets && !review->m_loadedIds.empty()) {
        ResultSet set;
        CString setName;
        if (set.Fetch(review->m_loadedIds.front()) == 0 && SampleSetDB::GetName(set.sampleSetId, setName) == 0)
            name = setName;
    }
    if (CFrameWnd* frame = GetParentFrame())
        frame->SetWindowText((review != nullptr ? review->FormatTitle(name) : name) + " - " +
                             Resources::string(IDS_RESULT_AUDIT_TITLE));
    LoadCheckedResults(true);
    // Needed even after the load: when there is no current result, createTabs has not run and
    // nothing else has placed the controls yet.
    layout();
}

// Hints other than these three are ignored. Passing false lets unchanged rows keep their objects,
// and a hint about the stored result already loaded ends early in LoadCheckedResults.
void ResultAuditView::OnUpdate(CView*, uint32_t lHint, CObject*)
{
    // The current result changed or was processed again.
    if (lHint == 7 || lHint == 19 || lHint == 42)
        LoadCheckedResults(false);
}

// The caller owns the returned object.
CheckedResult* ResultAuditView::makeChecked(const Result& source) const
{
    auto* checked = new CheckedResult(source);
    checked->FillFromVial();
    return checked;
}

// Reads a result that the review does not hold itself. Returns null when the fetch fails, and the
// caller then leaves that result out; otherwise the caller owns the object.
CheckedResult* ResultAuditView::fetchChecked(quint32 resultId) const
{
    auto* checked = new CheckedResult;
    if (checked->Fetch(resultId) != 0) {
        delete checked;
        return nullptr;
    }
    checked->FillFromVial();
    return checked;
}

// Builds m_checked anew in the order of the review's loaded ids, taking over old row objects where
// it can, then brings pages, columns, rows and selection up to date in that order.
void ResultAuditView::LoadCheckedResults(bool full)
{
    ReviewDoc* review = GetReviewDoc();
    RvData* entry = review != nullptr ? review->m_pCurrentEntry : nullptr;
    if (entry == nullptr || entry->m_pResult == nullptr)
        return;
    const Result* current = entry->m_pResult;
    // Only a stored result can be a repeat. An unsaved one has the null id, so it is loaded again
    // each time, as its values may have changed since.
    if (m_lastLoaded != GetNULL_IDENT() && m_lastLoaded == current->id)
        return;
    m_lastLoaded = current->id;
    CWaitCursor wait;
    const bool currentUnsaved = current->id == GetNULL_IDENT();
    // The list is rebuilt by key: what stays keeps its object, so a reload that changes nothing shows the
    // same rows.
    CheckedResults kept = std::move(m_checked);
    m_checked.clear();
    if (full)
        kept.clear();
    // Stays false only when every row was taken over and none is left behind; showRows then leaves
    // the table alone.
    bool changed = full;
    for (quint32 loaded : review->m_loadedResultIds) {
        // The review's result of this id, and whether it was processed again without being stored.
        const Result* stored = nullptr;
        for (int i = 0; i < review->m_entries.GetSize(); ++i) {
            const Result* result = review->m_entries[i]->m_pResult;
            if (result != nullptr && result->id == loaded)
                stored = result;
        }
        // The chromatogram is looked up by id only when no entry of the review holds this result.
        const quint32 chrom = stored != nullptr ? stored->chromId : Result::GetChromId(loaded);
        const Result* source = stored;
        // The unsaved current result stands in for each loaded result of its chromatogram. If 501
        // and 502 both belong to chromatogram 77 and the current result of 77 is unsaved, both ids
        // lead to the same source.
        if (currentUnsaved && chrom != GetNULL_IDENT() && current->chromId == chrom)
            source = current;
        // Must give the same value as Key() on the finished row, or old rows would not be found.
        // In the example above the key is 77 for both ids; with a stored current result the keys
        // are 501 and 502.
        const quint32 key = source != nullptr && source->id == GetNULL_IDENT() ? source->chromId : loaded;
        // Rows already taken over have left null pointers behind in kept, hence the null test.
        auto found = std::find_if(kept.begin(), kept.end(), [key](const std::unique_ptr<CheckedResult>& c) {
            return c != nullptr && c->Key() == key;
        });
        std::unique_ptr<CheckedResult> row;
        // An old row is reused except for the unsaved current result: its key stays the
        // chromatogram id while its values can change, so it is copied afresh.
        if (found != kept.end() && (source == nullptr || source != current || !currentUnsaved)) {
            row = std::move(*found);
        } else {
            row.reset(source != nullptr ? makeChecked(*source) : fetchChecked(loaded));
            changed = true;
        }
        // Leaves out a result that could not be fetched, and one with neither id nor chromatogram
        // id, which would have no key.
        if (row == nullptr || (row->id == GetNULL_IDENT() && row->chromId == GetNULL_IDENT()))
            continue;
        // Keeps keys unique, which selectCurrentRow relies on. In the example above 501 adds the
        // row with key 77, and the one made for 502 is dropped here.
        if (std::any_of(m_checked.begin(), m_checked.end(),
                        [&row](const std::unique_ptr<CheckedResult>& c) { return c->Key() == row->Key(); }))
            continue;
        m_checked.push_back(std::move(row));
    }
    // Whatever was not taken over belongs to results no longer listed. These objects live until
    // this method returns, so the table's old pointers stay valid until showRows replaces them.
    if (std::any_of(kept.begin(), kept.end(), [](const std::unique_ptr<CheckedResult>& c) { return c != nullptr; }))
        changed = true;
    // createTabs loads the pages itself, so only existing pages are loaded here. If it could not
    // attach to the control, m_tabs stays null and the next load tries again.
    if (m_tabs == nullptr)
        createTabs();
    else
        m_tabs->LoadAll();
    setUpColumns();
    showRows(changed);
    selectCurrentRow();
}

// The order matters: m_tabs is set and its pages exist before the layout record is read into them,
// and the page to select and the from date are asked for only afterwards, so that restored values
// count.
void ResultAuditView::createTabs()
{
    auto tabs = std::make_unique<ResultTrailsTabCtrl>(GetReviewDoc());
    if (!kw::ui::SubclassDlgItem(*tabs, IDC_RESULT_AUDIT_PAGES, *this))
        return;
    m_tabs = std::move(tabs);
    m_tabs->CreatePages();
    loadLayoutRecord();
    m_tabs->SelectPage(m_tabs->CurrentIndex());
    m_tabs->LoadAll();
    if (auto* date = dynamic_cast<CDateTimeCtrl*>(GetDlgItem(IDC_RESULT_AUDIT_FROM)))
        date->SetTime(m_tabs->FromDate().DateTime());
    layout();
}

// Reads what StoreLayout writes, in the same order: a number, the table's layout, the tabs' state.
// Without a record everything keeps its defaults.
void ResultAuditView::loadLayoutRecord()
{
    std::unique_ptr<CArchive> archive = Pref::FetchPref(CString(kLayoutOwner), CString(kLayoutName), 10000);
    if (archive == nullptr)
        return;
    try {
        qint32 version = 0;
        *archive >> version;
        DefTable layout;
        layout.Serialize(*archive);
        if (TableControl* table = ResultsTable(); table != nullptr && !layout.WaitingForColumns()) {
            // On the first load m_columns is still empty, because createTabs runs before
            // setUpColumns; the full field list serves then. The columns are set before the layout
            // that arranges them.
            table->Table().SetCols(m_columns.empty() ? CheckedResult::GetFieldDefs() : m_columns);
            table->Table().SetDefTable(layout);
        }
        if (m_tabs != nullptr)
            m_tabs->Serialize(*archive);
    } catch (const CArchiveException&) {
        // A damaged record leaves the defaults.
    }
}

void ResultAuditView::setUpColumns()
{
    // Filled once. The compare field is taken out because ticking results belongs to the
    // comparison page; OnHeadingClicked also looks its fields up in this list.
    if (m_columns.empty()) {
        m_columns = CheckedResult::GetFieldDefs();
        int index = -1;
        if (m_columns.Find(CheckedResult::kCompareField, &index) >= 0 && index >= 0)
            m_columns.RemoveAt(index);
    }
    TableControl* table = ResultsTable();
    // A table that already has columns, for instance from the layout record, keeps its
    // arrangement.
    if (table == nullptr || table->Table().NumCols() != 0)
        return;
    table->Table().SetCols(m_columns);
    // Each move goes to position 0 and pushes the earlier ones right, so the list is walked
    // backwards: 30565 moves first and 30566 last, which leaves 30566 leftmost.
    for (auto it = std::rbegin(kAuditViewFrontColumns); it != std::rend(kAuditViewFrontColumns); ++it)
        table->Table().MoveCol(*it, 0);
}

void ResultAuditView::showRows(bool changed)
{
    TableControl* table = ResultsTable();
    if (table == nullptr)
        return;
    // With the same objects in the same number the table still points at the right rows, and
    // leaving it alone spares its state.
    if (!changed && table->Table().NumRows() == int(m_checked.size()))
        return;
    // Selection notices raised while the rows are replaced must not reach the review. The old
    // value is put back afterwards, so a call made while the flag is already set does not clear it
    // early.
    const bool selecting = std::exchange(m_selectingRow, true);
    std::vector<void*> rows;
    for (auto& checked : m_checked)
        rows.push_back(checked.get());
    table->SetRows(std::move(rows));
    m_selectingRow = selecting;
}

void ResultAuditView::selectCurrentRow()
{
    TableControl* table = ResultsTable();
    ReviewDoc* review = GetReviewDoc();
    if (table == nullptr || review == nullptr || review->m_pCurrentEntry == nullptr ||
        review->m_pCurrentEntry->m_pResult == nullptr)
        return;
    const Result* current = review->m_pCurrentEntry->m_pResult;
    // The same rule as for the keys in LoadCheckedResults: the id of a stored result, the
    // chromatogram id of an unsaved one.
    const quint32 key = current->id != GetNULL_IDENT() ? current->id : current->chromId;
    const bool selecting = std::exchange(m_selectingRow, true);
    table->Table().ClearSelected(false);
    for (int row = 0; row < table->Table().NumRows(); ++row) {
        const auto* checked = static_cast<const CheckedResult*>(table->Table().GetRow(row));
        if (checked != nullptr && checked->Key() == key) {
            table->Table().SelectRow(nullptr, row, true, 3840);
            table->Table().MakeRowVisible(row);
            break;
        }
    }
    m_selectingRow = selecting;
}

void ResultAuditView::OnResultSelected(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = 0;
    if (m_passingSelection || m_selectingRow)
        return;
    const auto* notice = reinterpret_cast<const NMTABLE*>(pNotify);
    TableControl* table = ResultsTable();
    ReviewDoc* review = GetReviewDoc();
    // A notice without a row, or for a row that is not selected, is no choice to pass on.
    if (table == nullptr || review == nullptr || notice->row < 0 || !table->Table().IsRowSelected(notice->row))
        return;
    const auto* checked = static_cast<const CheckedResult*>(table->Table().GetRow(notice->row));
    if (checked == nullptr)
        return;
    CWaitCursor wait;
    // The review may answer the calls below with hints that reselect rows here; while the flag is
    // set, such notices end at the top of this method.
    m_passingSelection = true;
    if (!review->m_loadedIds.empty())
        review->SelectInNavigator(checked->injId);
    review->SelectResultRow(checked->chromId, checked->Key());
    m_passingSelection = false;
}

void ResultAuditView::OnHeadingClicked(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = 0;
    const auto* notice = reinterpret_cast<const NMTABLE*>(pNotify);
    const FieldDef* field = m_columns.GetDef(notice->fieldId);
    TableControl* table = ResultsTable();
    if (field == nullptr || table == nullptr || !AuditTableSort::MaySort(0, m_checked.size()))
        return;
    CWaitCursor wait;
    // One direction serves the whole table: each click turns it round, also when another heading
    // is clicked. It starts false, so the first click makes it true and hands false to Sort.
    m_ascending = !m_ascending;
    // The sort works on plain pointers, so m_checked gives up its objects here and takes them back
    // in the new order below. A return between the two would leave them without an owner.
    std::vector<CheckedResult*> order;
    for (auto& checked : m_checked)
        order.push_back(checked.release());
    AuditTableSort::Sort(order, *field, !m_ascending);
    m_checked.clear();
    for (CheckedResult* checked : order)
        m_checked.emplace_back(checked);
    table->Table().RemoveAllRows();
    showRows(true);
    selectCurrentRow();
    *pResult = 1;
}

// Text that is not a date changes nothing, and the pages keep their old from date. The list above
// does not depend on the date, so only the pages load again.
void ResultAuditView::ApplyDate()
{
    auto* date = dynamic_cast<CDateTimeCtrl*>(GetDlgItem(IDC_RESULT_AUDIT_FROM));
    if (date == nullptr || m_tabs == nullptr)
        return;
    CString text;
    date->GetWindowText(text);
    const OraDate from = OraDate::FromText(text);
    if (!from.IsSet())
        return;
    // Set even when there is no current result, so that a later load uses the new date.
    m_tabs->SetFromDate(from);
    ReviewDoc* review = GetReviewDoc();
    if (review != nullptr && review->m_pCurrentEntry != nullptr && review->m_pCurrentEntry->m_pResult != nullptr) {
        CWaitCursor wait;
        m_tabs->LoadAll();
    }
}

void ResultAuditView::OnDateEdited(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    ApplyDate();
}

void ResultAuditView::OnApply()
{
    ApplyDate();
}

int ResultAuditView::StoreLayout()
{
    std::unique_ptr<CArchive> archive = Pref::CreateArchive(0, 0);
    *archive << qint32(1);
    TableControl* table = ResultsTable();
    // Without a table an empty layout is written, so that the tabs' state still follows at the
    // place where loadLayoutRecord expects it.
    DefTable layout = table != nullptr ? table->Table().GetDefTable() : DefTable();
    layout.Serialize(*archive);
    if (m_tabs != nullptr)
        m_tabs->Serialize(*archive);
    const int rc = Pref::StorePref(CString(kLayoutOwner), CString(kLayoutName), *archive);
    if (rc != 0) {
        // The message shows the bare status number when there is no text for it.
        const QString reason = ModelStatusText(rc);
        AfxMessageBoxFormat(IDS_COMPARE_LAYOUT_FAILED, MB_OK | MB_ICONEXCLAMATION, 0,
                            CString(reason.isEmpty() ? QString::number(rc) : reason));
    }
    return rc;
}

// Deletes the stored record and puts the table, the pages and the date control back to their
// defaults, then loads the list again.
void ResultAuditView::ResetLayout()
{
    Pref::DeletePref(CString(kLayoutOwner), CString(kLayoutName));
    if (TableControl* table = ResultsTable()) {
        table->Table().RemoveAllRows();
        table->Table().SetDefTable(DefTable());
        table->Table().SetCols(m_columns);
        for (auto it = std::rbegin(kAuditViewFrontColumns); it != std::rend(kAuditViewFrontColumns); ++it)
            table->Table().MoveCol(*it, 0);
    }
    if (m_tabs != nullptr) {
        m_tabs->Reset();
        // Read after the tabs' reset, so that control and pages show the same date.
        if (auto* date = dynamic_cast<CDateTimeCtrl*>(GetDlgItem(IDC_RESULT_AUDIT_FROM)))
            date->SetTime(m_tabs->FromDate().DateTime());
    }
    // Without this the load would end at once for a stored current result, taking it for a repeat.
    m_lastLoaded = GetNULL_IDENT();
    LoadCheckedResults(false);
    // The rows were removed above, and the load returns before showing any when the review has no
    // current result; the rows in m_checked are therefore put back here.
    showRows(true);
    selectCurrentRow();
}

void ResultAuditView::OnStoreLayout()
{
    StoreLayout();
}

void ResultAuditView::OnResetLayout()
{
    ResetLayout();
}

void ResultAuditView::OnCloseViewer()
{
    if (CFrameWnd* frame = GetParentFrame())
        frame->PostMessage(WM_CLOSE);
}

void ResultAuditView::OnDestroy()
{
    // Stored before the base class handles the destruction, while the frame can still be asked for
    // its position. Open restores it next time.
    if (CFrameWnd* frame = GetParentFrame())
        Pref::StoreWindowPositions(frame, kAuditViewPositions, CString(kLayoutOwner));
    MFormView::OnDestroy();
}

void ResultAuditView::OnSize(UINT nType, int cx, int cy)
{
    MFormView::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        layout();
}

// Stacks the table, the date row and the pages. In a client area of 800 by 600 the width is 786
// and the table 150 high; the date row starts at 164, and with a button 23 high the pages start at
// 194 and are 399 high. Does nothing until all five controls exist, since sizing can come earlier.
void ResultAuditView::layout()
{
    CWnd* tableWnd = GetDlgItem(IDC_RESULT_AUDIT_RESULTS);
    CWnd* apply = GetDlgItem(IDC_RESULT_AUDIT_APPLY);
    CWnd* date = GetDlgItem(IDC_RESULT_AUDIT_FROM);
    CWnd* label = GetDlgItem(IDC_RESULT_AUDIT_FROM_LABEL);
    CWnd* pages = GetDlgItem(IDC_RESULT_AUDIT_PAGES);
    if (tableWnd == nullptr || apply == nullptr || date == nullptr || label == nullptr || pages == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int gap = kAuditViewGap;
    const int width = std::max(int(client.Width()) - 2 * gap, 0);
    // A quarter of the height, but at least 40 pixels, so that some rows stay visible in a low
    // window.
    const int tableHeight = std::max(int(client.Height()) / 4, 40);
    tableWnd->MoveWindow(gap, gap, width, tableHeight);
    CRect applyRect, dateRect, labelRect;
    // These are screen coordinates, of which only widths and heights are used. The row is then
    // filled from the right: button, date, label.
    apply->GetWindowRect(&applyRect);
    date->GetWindowRect(&dateRect);
    label->GetWindowRect(&labelRect);
    const int rowTop = gap + tableHeight + gap;
    const int buttonHeight = applyRect.Height();
    const int applyLeft = gap + width - int(applyRect.Width());
    apply->MoveWindow(applyLeft, rowTop, applyRect.Width(), buttonHeight);
    const int dateLeft = applyLeft - gap - int(dateRect.Width());
    date->MoveWindow(dateLeft, rowTop, dateRect.Width(), buttonHeight);
    const int labelLeft = dateLeft - gap - int(labelRect.Width());
    // Centres the label on the button's height: 23 against 13 moves it down by 5.
    label->MoveWindow(labelLeft, rowTop + (buttonHeight - int(labelRect.Height())) / 2, labelRect.Width(),
                      labelRect.Height());
    const int pagesTop = rowTop + buttonHeight + gap;
    const int pagesHeight = std::max(int(client.bottom) - gap - pagesTop, 0);
    pages->MoveWindow(gap, pagesTop, width, pagesHeight);
    pages->ShowWindow(SW_SHOW);
    if (m_tabs != nullptr) {
        CRect tab;
        // Height of the tab strip, taken from the first tab; 0 when there is no tab. The pages'
        // area begins below it and is given in the view's coordinates, not the tab control's.
        const int strip = m_tabs->GetItemRect(0, &tab) ? int(tab.bottom) + 1 : 0;
        m_tabs->SetPageArea(CRect(gap, pagesTop + strip, gap + width, pagesTop + pagesHeight));
    }
}

// Serves the commands of the comparison page and of the method pages alike; the current page
// decides what the switch means for it.
void ResultAuditView::OnToggleDifferences()
{
    if (AuditViewBaseTab* page = m_tabs != nullptr ? m_tabs->CurrentPage() : nullptr)
        page->ToggleDifferencesOnly();
}

void ResultAuditView::OnToggleHighlight()
{
    if (AuditViewBaseTab* page = m_tabs != nullptr ? m_tabs->CurrentPage() : nullptr)
        page->ToggleHighlight();
}

// The page's type decides which commands are enabled: one group for the comparison page, another
// for the method pages. The layout commands need only some page.
void ResultAuditView::OnUpdatePageCommand(CCmdUI* pCmdUI)
{
    AuditViewBaseTab* page = m_tabs != nullptr ? m_tabs->CurrentPage() : nullptr;
    const bool comparing = dynamic_cast<CompareResultsTab*>(page) != nullptr;
    auto* methods = dynamic_cast<AuditViewBaseMethodTab*>(page);
    switch (pCmdUI->m_nID) {
    case ID_RESULT_COMPARE_TOGGLE_ALL:
        pCmdUI->Enable(comparing);
        // Tool bar buttons come through here too, without a menu, and keep their texts. A menu
        // item names what the command will do next: while all columns are shown it offers the
        // differences.
        if (page != nullptr && pCmdUI->m_pMenu != nullptr)
            pCmdUI->SetText(Resources::string(page->ShowsAll() ? IDS_RESULT_COMPARE_SHOW_DIFFERENCES
                                                               : IDS_RESULT_COMPARE_SHOW_ALL));
        break;
    case ID_RESULT_COMPARE_TOGGLE_HIGHLIGHT:
        pCmdUI->Enable(comparing);
        if (page != nullptr && pCmdUI->m_pMenu != nullptr)
            pCmdUI->SetText(Resources::string(page->Highlights() ? IDS_RESULT_COMPARE_HIGHLIGHT_OFF
                                                                 : IDS_RESULT_COMPARE_HIGHLIGHT_ON));
        break;
    case ID_RESULT_METHOD_TOGGLE_ALL:
        pCmdUI->Enable(methods != nullptr);
        if (page != nullptr && pCmdUI->m_pMenu != nullptr)
            pCmdUI->SetText(Resources::string(page->ShowsAll() ? IDS_RESULT_METHOD_SHOW_DIFFERENCES
                                                               : IDS_RESULT_METHOD_SHOW_ALL));
        break;
    case ID_RESULT_METHOD_TOGGLE_HIGHLIGHT:
        pCmdUI->Enable(methods != nullptr);
        if (page != nullptr && pCmdUI->m_pMenu != nullptr)
            pCmdUI->SetText(Resources::string(page->Highlights() ? IDS_RESULT_METHOD_HIGHLIGHT_OFF
                                                                 : IDS_RESULT_METHOD_HIGHLIGHT_ON));
        break;
    case ID_RESULT_METHOD_FIND:
    case ID_EDIT_FIND:
    case ID_RESULT_METHOD_CLEAR_FOUND:
        pCmdUI->Enable(methods != nullptr);
        break;
    default:
        pCmdUI->Enable(page != nullptr);
        break;
    }
}

// Returns the current page's index whether or not that page can search.
int ResultAuditView::FindInActiveTab()
{
    if (m_tabs == nullptr)
        return 0;
    if (auto* page = dynamic_cast<AuditViewBaseMethodTab*>(m_tabs->CurrentPage()))
        page->FindNext();
    return m_tabs->CurrentIndex();
}

// The cast gives null for other kinds of page and when there are no pages, so the command then
// does nothing.
void ResultAuditView::OnFind()
{
    if (auto* page = dynamic_cast<AuditViewBaseMethodTab*>(m_tabs != nullptr ? m_tabs->CurrentPage() : nullptr))
        page->ShowFindDialog();
}

void ResultAuditView::OnFindNext()
{
    FindInActiveTab();
}

void ResultAuditView::OnClearFound()
{
    if (auto* page = dynamic_cast<AuditViewBaseMethodTab*>(m_tabs != nullptr ? m_tabs->CurrentPage() : nullptr))
        page->ClearFound();
}
