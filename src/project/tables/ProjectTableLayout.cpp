// The table layout of a project table: what it puts into the document's slot for its view type, what it
// takes back from a stored session, and the commands that store or reset it.
#include "ProjectBaseTableView.h"
#include "ProjectTableQuery.h"

#include <algorithm>
#include <framework/ui/windows/CCmdUI.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <project/ProjectMainFrame.h>
#include <project/ViewPrefSelectDlg.h>

namespace {

// Resetting always gives this many rows per page, whatever the largest page the settings allow.
constexpr int kResetRowsPerPage = 1000;
// The view type the document names as current while a reset of the current table is stored.
constexpr int kStoredCurrentTypeOnReset = 12;

// The search covers the document's fixed list of slot types; a view type outside it keeps no
// filter name, page size or type, and the callers below leave those parts of the layout alone.
bool tableLayoutHasSlot(int viewType)
{
    return std::find(std::begin(ProjectDoc::kSlotTypes), std::end(ProjectDoc::kSlotTypes), viewType) !=
           std::end(ProjectDoc::kSlotTypes);
}

} // namespace

// Copies this table's live state into the document's slot for the view type, in memory only; the
// commands write it out afterwards with SaveTableProperties. The column definition is copied for
// any view type, the filter name and page size only for those listed in kSlotTypes.
void ProjectBaseTableView::StoreTableProperties(int viewType)
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr)
        return;
    ProjectDoc::TableSlot& slot = document->SlotOf(viewType);
    if (tableLayoutHasSlot(viewType)) {
        slot.filterName = m_filter.name;
        // Only the stored page size changes here; the slot's rowsPerPage, which
        // TakeTableProperties reads, keeps its value.
        slot.storedRowsPerPage = m_rowsPerPage;
        slot.type = viewType;
    }
    slot.definition = Table().GetDefTable();
}

// Puts the slot and this view back to the default filter, 1000 rows per page and an empty column
// definition. Nothing is fetched here: the two flags set at the end leave that to the code that
// next shows the table.
void ProjectBaseTableView::ResetTableProperties(int viewType)
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr)
        return;
    const DefTable empty;
    ProjectDoc::TableSlot& slot = document->SlotOf(viewType);
    if (tableLayoutHasSlot(viewType)) {
        // The default filter has to be made first, because the slot takes its name from m_filter
        // on the next line.
        MakeDefaultFilter();
        slot.filterName = m_filter.name;
        m_rowsPerPage = kResetRowsPerPage;
        slot.rowsPerPage = kResetRowsPerPage;
        slot.storedRowsPerPage = kResetRowsPerPage;
        slot.type = viewType;
    }
    slot.definition = empty;
    Table().SetDefTable(empty);
    m_layoutReset = true;
    m_needsRequery = true;
}

// The way back from the slot to the view: page size first, then the filter by name. View types
// without a slot keep what they have.
void ProjectBaseTableView::TakeTableProperties()
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr || !tableLayoutHasSlot(m_viewType))
        return;
    const ProjectDoc::TableSlot& slot = document->SlotOf(m_viewType);
    // A stored page size may exceed what the settings now allow. With a largest page of 500, a
    // stored 1000 becomes 500.
    m_rowsPerPage = ProjectTableQuery::ClampRowsPerPage(slot.rowsPerPage);
    m_needsRequery = true;
    // An empty name means no filter was stored, and an equal name means the table already runs it,
    // so neither needs a fetch.
    if (slot.filterName.IsEmpty() || slot.filterName == m_filter.name)
        return;
    // A filter removed since keeps the table on the one it has.
    ViewFilter stored;
    if (FetchFilterNamed(m_viewType, slot.filterName, stored) == 0) {
        m_filter = stored;
        // The name is set from the slot so that the comparison above matches the next time and
        // skips the fetch.
        m_filter.name = slot.filterName;
    }
}

// Returns true when the hint is one of the three layout hints, even if it names another view type
// and nothing was done. OnUpdate then stops there instead of offering it to the other handlers.
bool ProjectBaseTableView::takeLayoutHint(uint32_t lHint, CObject* pHint)
{
    if (lHint == projecthint::kStoreTableState) {
        if (ProjectDoc* document = projectDocument(); document && tableLayoutHasSlot(m_viewType)) {
            ProjectDoc::TableSlot& slot = document->SlotOf(m_viewType);
            slot.filterName = m_filter.name;
            slot.rowsPerPage = m_rowsPerPage;
            slot.storedRowsPerPage = m_rowsPerPage;
        }
        return true;
    }
    if (const auto* store = projecthint::kStoreOwnTableState.Read(lHint, pHint)) {
        // The hint is sent to all the document's views with a view type as its value; only the
        // table of that type acts on it.
        if (store->value == m_viewType)
            StoreTableProperties(m_viewType);
        return true;
    }
    if (const auto* reset = projecthint::kResetTableState.Read(lHint, pHint)) {
        if (reset->value == m_viewType)
            ResetTableProperties(m_viewType);
        return true;
    }
    return false;
}

void ProjectBaseTableView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    // The handlers are asked in turn and the first to return true ends the chain; the base class
    // sees just the hints that none of them took.
    if (!takeLayoutHint(lHint, pHint) && !takeViewFilterHint(lHint, pHint) && !takeHandOffHint(lHint, pHint) &&
        !takeProjectTreeHint(lHint, pHint))
        TableView::OnUpdate(pSender, lHint, pHint);
}

void ProjectBaseTableView::OnStoreTableProperties()
{
    StoreTableProperties(m_viewType);
    if (ProjectDoc* document = projectDocument())
        document->SaveTableProperties();
}

void ProjectBaseTableView::OnResetTableProperties()
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr)
        return;
    ResetTableProperties(m_viewType);
    const int current = document->currentViewType;
    // The document's current type is replaced only while SaveTableProperties runs, and put back
    // right after, so the running window still knows its real current table.
    if (current == m_viewType)
        document->currentViewType = kStoredCurrentTypeOnReset;
    document->SaveTableProperties();
    document->currentViewType = current;
    document->viewAsHistory.Clear();
    showRowsPerPage();
    FirstPage();
    m_layoutReset = true;
}

void ProjectBaseTableView::OnStoreChosenTableProperties()
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr)
        return;
    ViewPrefSelectDlg dialog(ViewPrefSelectDlg::kSaveMode, GetParentFrame(), document);
    dialog.DoModal();
    // Each ticked type goes out as a hint, so every table stores its own state; the single save
    // after the loop then writes all the slots together.
    for (const ViewSelection& entry : dialog.GetEntries())
        if (entry.ticked != 0)
            document->UpdateAllViews(nullptr, projecthint::kStoreOwnTableState, entry.viewType);
    document->SaveTableProperties();
}

void ProjectBaseTableView::OnResetChosenTableProperties()
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr)
        return;
    ViewPrefSelectDlg dialog(ViewPrefSelectDlg::kResetMode, GetParentFrame(), document);
    dialog.DoModal();
    const int current = document->currentViewType;
    bool currentReset = false;
    for (const ViewSelection& entry : dialog.GetEntries()) {
        if (entry.ticked == 0)
            continue;
        document->UpdateAllViews(nullptr, projecthint::kResetTableState, entry.viewType);
        // Remembers whether the current table was among those reset. That decides both the type
        // named during the save and whether a first page is fetched at the end.
        currentReset = currentReset || entry.viewType == current;
    }
    document->viewAsHistory.Clear();
    if (currentReset)
        document->currentViewType = kStoredCurrentTypeOnReset;
    document->SaveTableProperties();
    document->currentViewType = current;
    if (!currentReset)
        return;
    // The current table shows its first page now; the others when they are next shown.
    for (POSITION position = document->GetFirstViewPosition(); position != nullptr;)
        if (auto* table = dynamic_cast<ProjectBaseTableView*>(document->GetNextView(position));
            table != nullptr && table->GetViewType() == current) {
            table->showRowsPerPage();
            table->FirstPage();
            table->m_layoutReset = false;
        }
}

void ProjectBaseTableView::OnUpdateTableProperties(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}
