/*
 * Shows the peaks of one result as table rows, with criteria columns added and faulty cells
 * marked. rebuild drives it: it picks the entry, chooses a table definition by the kind of result,
 * builds the row records, adds criteria and faults, hands the records to the table and restores
 * the selected peak. The selected peak is stored in the entry as an index and shared with other
 * views through hints. Separate flags mark when the view is selecting, laying out columns or
 * deleting, so that the callbacks these cause are ignored.
 */
#include "CPeakTableView.h"

#include "PeakTableChoice.h"
#include "ReviewTableDefs.h"
#include "TopResultTabWnd.h"

#include <algorithm>
#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ChromDB.h>
#include <model/data/PeakFieldRow.h>
#include <model/data/Result.h>
#include <resources/resultviews_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <views/DefTable.h>
#include <views/TableModel.h>

IMPLEMENT_DYNCREATE(CPeakTableView, TableView)

BEGIN_MESSAGE_MAP(CPeakTableView, TableView)
ON_WM_KEYDOWN()
ON_COMMAND(ID_REFRESH_PEAK_TABLE, &CPeakTableView::OnRefresh)
END_MESSAGE_MAP()

namespace {
constexpr int kPeakLsOption = 11;
}

CPeakTableView::CPeakTableView() : m_tableName(peaktables::kDefaultName) {}
CPeakTableView::~CPeakTableView() = default;

ReviewDoc* CPeakTableView::GetDocument() const
{
    return dynamic_cast<ReviewDoc*>(m_pDocument);
}

// The same class serves inside and outside the result window; the parent's class decides which, so
// the answer is false while there is no parent.
bool CPeakTableView::inResultWindow() const
{
    const CWnd* parent = GetParent();
    return parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(TopResultTabWnd));
}

// Within the result window the main entry belonging to the current one is shown, elsewhere the
// current entry itself. Other methods go through here so that display, selection and faults
// concern the same entry.
RvData* CPeakTableView::shownEntry() const
{
    ReviewDoc* doc = GetDocument();
    if (doc == nullptr || doc->m_pCurrentEntry == nullptr)
        return nullptr;
    return inResultWindow() ? doc->GetMainEntry(doc->m_pCurrentEntry, doc->m_entries) : doc->m_pCurrentEntry;
}

void CPeakTableView::OnInitialUpdate()
{
    TableView::OnInitialUpdate();
    Table().OfferCriteria();
    // The criteria columns read their texts through the row (FieldDef::rowMember).
    if (TableModel* model = Table().Model())
        model->cellField = [this](int row, int fieldId) -> TableModel::CellField {
            // Looked up on each call and not captured, because the columns are replaced whenever
            // the table is laid out again. An unknown field gives a null record.
            const FieldDef* field = Table().GetFields().GetDef(fieldId);
            return {field, field != nullptr ? const_cast<void*>(field->RecordOf(Table().GetRow(row))) : nullptr};
        };
    Table().SetStyles(TableInteractor::TBS_COLHEADS | TableInteractor::TBS_ROWHEADS |
                      TableInteractor::TBS_GRID | TableInteractor::TBS_DELETE |
                      TableInteractor::TBS_MULTISELECT | TableInteractor::TBS_ROWSELECT);
    rebuild(false);
}

// Empties the table before m_rows, whose records it points to, and then lays out the columns for
// the result. A null result is allowed and still gets a definition by name, so an empty table
// keeps its headings.
void CPeakTableView::selectTableDef(const Result* result)
{
    Table().ClearSelected(false, TableInteractor::kProgramReason);
    Table().RemoveAllRows();
    m_rows.Clear();
    ReviewDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    RvData* entry = shownEntry();
    const ProjectContext* context = ProjectContext::Current();
    peaktables::Conditions conditions;
    conditions.lightScatteringOption = context != nullptr && context->HasOption(kPeakLsOption);
    conditions.edition = Environment::IsTolvane2();
    conditions.editionAutoTest = Environment::IsTolvane2AutoTest();
    if (result != nullptr && doc->m_pCurrentEntry != nullptr) {
        const RvData* main = doc->GetMainEntry(doc->m_pCurrentEntry, doc->m_entries);
        // True when the shown result is one of the sub results of the current entry's main result.
        conditions.subOfCurrentMain =
            main != nullptr && main->m_pResult != nullptr && main->m_pResult->subResults.Contains(result);
    }
    // Remembered because OnPropertiesChanged later finds the definition to update by this name.
    m_tableName = peaktables::ChooseName(result, conditions);
    const FieldDefs* fields = nullptr;
    DefTable* def = reviewtables::Find(*doc, m_tableName, &fields);
    if (def == nullptr)
        return;
    if (entry != nullptr && entry->m_pChromDB != nullptr)
        for (ColDef& column : def->cols)
            if (const int label = peaktables::UnitLabel(column.fieldId, *entry->m_pChromDB); label != 0)
                column.labelId = label;
    // While this is set OnPropertiesChanged returns at once, so the layout done here is not
    // mistaken for a change by the user and starts no further rebuild.
    m_bLaying = true;
    if (fields != nullptr)
        Table().SetCols(*fields);
    Table().SetDefTable(*def);
    Table().OnChangeTblProps(0, 0);
    m_bLaying = false;
}

// Expects m_rows to be built. The criteria are worked into copies of the table's definition and
// fields, which are then set back, so the document's own definition does not gain these columns.
void CPeakTableView::buildCriteriaAndFaults()
{
    const std::vector<PeakFieldRow*> rows = m_rows.Rows();
    DefTable def = Table().GetDefTable();
    FieldDefs fields = Table().GetFields();
    m_criteria.Build(def, fields, rows);
    m_bLaying = true;
    Table().SetCols(fields);
    Table().SetDefTable(def);
    m_bLaying = false;
    // One list per record, in the order of m_rows, which lets IsDataFaulted use a peak's index
    // directly.
    m_faults.assign(rows.size(), {});
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i]->CheckFaults(m_faults[i]);
}

bool CPeakTableView::IsDataFaulted(int row, int fieldId)
{
    // Goes through the record, as a table row's number need not be the peak's index. A row without
    // a known peak has no faults.
    const int peak = m_rows.IndexOf(Table().GetRow(row));
    if (peak < 0 || peak >= int(m_faults.size()))
        return false;
    const std::vector<int>& faults = m_faults[std::size_t(peak)];
    return std::find(faults.begin(), faults.end(), fieldId) != faults.end();
}

void CPeakTableView::OnPropertiesChanged()
{
    ReviewDoc* doc = GetDocument();
    if (m_bLaying || doc == nullptr)
        return;
    doc->UpdateAllViews(this, reviewhint::kTableProperties);
    if (DefTable* kept = reviewtables::Find(*doc, m_tableName)) {
        *kept = Table().GetDefTable();
        // The criteria columns are built anew at each rebuild. Left in the kept definition, they
        // would be there already when the next rebuild adds them.
        std::erase_if(kept->cols, [](const ColDef& col) { return PeakCriteriaColumns::IsCriteriaField(col.fieldId); });
    }
    // The kept definition now equals the table's, so the rebuild need not choose or lay it out
    // again.
    if (shownEntry() != nullptr)
        rebuild(true);
}

void CPeakTableView::rebuild(bool sameTableDef)
{
    RvData* entry = shownEntry();
    if (inResultWindow())
        if (auto* tabs = dynamic_cast<TopResultTabWnd*>(GetParent()))
            tabs->UpdateTabsForEntry(entry);
    Result* result = entry != nullptr ? entry->m_pResult : nullptr;
    if (result == nullptr) {
        selectTableDef(nullptr);
        m_faults.clear();
    } else {
        // With the same definition only the rows go, and the user's columns stay. Either way the
        // table is empty before m_rows is rebuilt below.
        if (sameTableDef) {
            Table().ClearSelected(false, TableInteractor::kProgramReason);
            Table().RemoveAllRows();
        } else {
            selectTableDef(result);
        }
        m_rows.Build(result->peaks, m_tableName);
        // Criteria and faults need the records, and the columns should be complete before the
        // table gets its rows. Reselecting comes last because it searches those rows.
        buildCriteriaAndFaults();
        Table().SetRows(m_rows.Records());
        reselectPeak();
    }
    Invalidate();
}

void CPeakTableView::reselectPeak()
{
    ReviewDoc* doc = GetDocument();
    if (m_bDeleting || doc == nullptr)
        return;
    const RvData* entry = shownEntry();
    const Result* result = entry != nullptr ? entry->m_pResult : nullptr;
    // The stored index can be negative for no selection, or too large after the result has lost
    // peaks. Both are announced as no component selected.
    if (result == nullptr || entry->m_nSelPeak < 0 || entry->m_nSelPeak >= int(result->peaks.size())) {
        doc->UpdateAllViews(nullptr, reviewhint::kComponentSelected);
        return;
    }
    const void* record = m_rows.Record(entry->m_nSelPeak);
    for (int row = 0; row < Table().NumRows(); ++row) {
        if (Table().GetRow(row) != record)
            continue;
        // Keeps RowSelected from treating the restored row as a new choice by the user.
        m_bSelecting = true;
        Table().ClearSelected(false, TableInteractor::kProgramReason);
        Table().SelectRow(nullptr, row, true, TableInteractor::kProgramReason);
        Table().MakeRowVisible(row);
        m_bSelecting = false;
        doc->UpdateAllViews(nullptr, reviewhint::kComponentSelected, result->peaks[entry->m_nSelPeak].name);
        return;
    }
}

void CPeakTableView::OnUpdate(CView*, uint32_t lHint, CObject* pHint)
{
    ReviewDoc* doc = GetDocument();
    // During a deletion, hints sent by the document would rebuild the table while it is still
    // walking its selected rows, so they are dropped until the last row is done.
    if (m_bDeleting || doc == nullptr)
        return;
    if (lHint == reviewhint::kEntryChanged || lHint == reviewhint::kCurrentEntry) {
        // A hint about an entry that has left the review concerns no table.
        const RvData* current = doc->m_pCurrentEntry;
        if (current == nullptr || doc->m_entries.IndexOf(current))
            rebuild(false);
    } else if (lHint == reviewhint::kRebuildPeakTable) {
        rebuild(true);
    } else if (lHint == reviewhint::kSelectedPeak) {
        reselectPeak();
    } else if (lHint == reviewhint::kTableProperties) {
        Table().ResetSizes();
    } else if (lHint == reviewhint::kNoResult) {
        selectTableDef(nullptr);
        Invalidate();
    } else if (lHint == 0 && pHint == nullptr) {
        // An update without hint or object is the framework's general one, so everything is
        // rebuilt, the table definition included.
        rebuild(false);
    }
}

void CPeakTableView::RowSelected(int row)
{
    ReviewDoc* doc = GetDocument();
    // A selection of several rows leaves the entry's selected peak as it was.
    if (m_bDeleting || m_bSelecting || doc == nullptr || Table().GetSelectedRows().size() > 1)
        return;
    RvData* entry = shownEntry();
    const int peak = m_rows.IndexOf(Table().GetRow(row));
    // Choosing the peak that is already selected sends nothing, which also ends any echo between
    // the views.
    if (entry == nullptr || peak < 0 || peak == entry->m_nSelPeak)
        return;
    entry->m_nSelPeak = peak;
    doc->UpdateAllViews(this, reviewhint::kSelectedPeak, &entry->m_nSelPeak);
}

void CPeakTableView::RowDeselected(int)
{
    const std::vector<int> selected = Table().GetSelectedRows();
    if (selected.size() == 1)
        RowSelected(selected.front());
}

bool CPeakTableView::OkToDeleteRow(int row)
{
    ReviewDoc* doc = GetDocument();
    if (doc == nullptr || doc->m_pCurrentEntry == nullptr)
        return false;
    // The first row of a batch is recognised by m_bDeleting still being false; later rows keep the
    // flag and so share one Undo state.
    if (!m_bDeleting)
        m_bUndoTaken = false;
    m_bDeleting = true;
    // The other rows still to go; the engine runs, and the Undo state is taken, once for them all.
    const int others = std::max(0, int(Table().GetSelectedRows().size()) - 1);
    RvData* current = doc->m_pCurrentEntry;
    // DeletePeak takes no entry, so the main entry shown here is made current for the call and the
    // former one is put back right after it.
    if (inResultWindow())
        doc->m_pCurrentEntry = doc->GetMainEntry(current, doc->m_entries);
    const int peak = m_rows.IndexOf(Table().GetRow(row));
    // A refused peak takes no Undo state, so the next one deleted takes it for them all.
    const bool deleted = peak >= 0 && doc->DeletePeak(peak, others + 1, !m_bUndoTaken);
    doc->m_pCurrentEntry = current;
    if (deleted) {
        m_bUndoTaken = true;
        // Removed at the same index as the peak, so the remaining records still match the result's
        // peaks.
        m_rows.Remove(peak);
    }
    if (others <= 1)
        doc->UpdateAllViews(nullptr, reviewhint::kEntryChanged, current);
    // The flag is cleared first, or the refresh would be ignored by OnUpdate. The message is
    // posted and not sent, so it is handled after this call has returned to the table.
    if (others == 0) {
        m_bDeleting = false;
        if (CWnd* main = AfxGetMainWnd())
            main->PostMessage(WM_COMMAND, ID_REFRESH_PEAK_TABLE, 0);
    }
    return deleted;
}

void CPeakTableView::OnRefresh()
{
    // A null sender includes this view, so its own table is rebuilt with the others.
    if (ReviewDoc* doc = GetDocument())
        doc->UpdateAllViews(nullptr, reviewhint::kEntryChanged, doc->m_pCurrentEntry);
}

void CPeakTableView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const ReviewDoc* doc = GetDocument();
    // Outside an edit the key ends here even when nothing can be deleted. During an edit it goes
    // on to the base class.
    if (nChar == VK_DELETE && !Table().IsEditing()) {
        if (doc != nullptr && doc->m_bBusy == 0 && !Table().GetSelectedRows().empty())
            Table().DeleteSelRows();
        return;
    }
    TableView::OnKeyDown(nChar, nRepCnt, nFlags);
}
