/*
 * Lists the current result with the superseded ones fetched for it, and shows the peaks of one
 * chosen component from the ticked results together, so that differing columns stand out. A load,
 * a changed tick or a new component runs the same chain: collectPeaks copies the matching peaks,
 * showPeaks rebuilds the criteria columns and rows, and applyDifferences compares the columns and
 * hides or shows them. m_results and m_peaks own the records while the tables hold plain pointers
 * to them, so a table must be emptied or refilled whenever its vector changes.
 */
#include "CompareResultsTab.h"

#include "AuditTableSort.h"
#include "ResultTrailsTabCtrl.h"

#include <algorithm>
#include <framework/core/CArchive.h>
#include <framework/ui/windows/CListBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ModelFields.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ProcMethLC.h>
#include <model/data/ProcMethParams.h>
#include <model/data/Result.h>
#include <resources/Resources.h>
#include <resources/audit_ids.h>
#include <review/ReviewDoc.h>
#include <review/results/PeakTableChoice.h>
#include <review/results/PeakTableRows.h>
#include <views/DefTable.h>
#include <views/TableControl.h>
#include <views/TableModel.h>

BEGIN_MESSAGE_MAP(CompareResultsTab, AuditViewBaseTab)
ON_NOTIFY(TableControl::TCN_CELLCHANGING, IDC_RESULT_COMPARE_RESULTS, &CompareResultsTab::OnCompareEdited)
ON_NOTIFY(TableControl::TCN_COLHEADCLICKED, IDC_RESULT_COMPARE_RESULTS, &CompareResultsTab::OnResultsHeadingClicked)
ON_NOTIFY(TableControl::TCN_COLHEADCLICKED, IDC_RESULT_COMPARE_PEAKS, &CompareResultsTab::OnPeaksHeadingClicked)
ON_NOTIFY(TableControl::TCN_CELLHIGHLIGHTED, IDC_RESULT_COMPARE_PEAKS, &CompareResultsTab::OnPeakHighlighted)
ON_NOTIFY(TableControl::TCN_CELLFAULTED, IDC_RESULT_COMPARE_PEAKS, &CompareResultsTab::OnPeakFaulted)
ON_NOTIFY(TableControl::TCN_PROPERTIESCHANGED, IDC_RESULT_COMPARE_PEAKS, &CompareResultsTab::OnPeakLayoutChanged)
ON_LBN_SELCHANGE(IDC_RESULT_COMPARE_COMPONENTS, &CompareResultsTab::OnComponentChanged)
END_MESSAGE_MAP()

namespace {

// The columns a person compares first, in this order.
constexpr int kCompareResultsFront[] = {26836, 30566, 30584, 28768, 30605, 30578, 30567, 30568, 30569, 30565};
// The result id leads because rows of several results stand in one table and are told apart by it.
constexpr int kComparePeaksFront[] = {CompareResultsTab::kResultIdField, 30623, 30631, 30640, 30633, 30880};

template <class T> bool compareHas(const std::vector<T>& ids, T id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Walks the list from its end and moves each column to position 0, which leaves the list's own
// order in front. For A, B, C it moves C, then B, then A, and the table starts with A, B, C.
void compareMoveToFront(TableInteractor& table, const int* first, const int* last)
{
    for (const int* it = last; it != first;)
        table.MoveCol(*--it, 0);
}

} // namespace

CompareResultsTab::CompareResultsTab(ReviewDoc* document, ResultTrailsTabCtrl* tabs)
    : AuditViewBaseTab(IDD_RESULT_COMPARE_PAGE, document, tabs), m_peakFields(PeakFieldDefs())
{
}

CompareResultsTab::~CompareResultsTab() = default;

// Built once on the first call: the result id, then the fields of an ordinary peak row. They are
// made read-only because the rows are copies, and an edit would not reach the result.
const FieldDefs& CompareResultsTab::PeakFieldDefs()
{
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(ModelFields::Field(kResultIdField, &ComparedPeakRow::resultId, "", "", "Result Id"));
        for (const FieldDef& field : PeakFieldRow::GetFieldDefs())
            d.Append(field);
        for (FieldDef& field : d)
            field.readOnly = true;
        return d;
    }();
    return defs;
}

TableControl* CompareResultsTab::ResultsTable() const
{
    return dynamic_cast<TableControl*>(GetDlgItem(IDC_RESULT_COMPARE_RESULTS));
}

TableControl* CompareResultsTab::PeakTable() const
{
    return dynamic_cast<TableControl*>(GetDlgItem(IDC_RESULT_COMPARE_PEAKS));
}

CListBox* CompareResultsTab::ComponentList() const
{
    return dynamic_cast<CListBox*>(GetDlgItem(IDC_RESULT_COMPARE_COMPONENTS));
}

BOOL CompareResultsTab::OnInitDialog()
{
    const BOOL result = AuditViewBaseTab::OnInitDialog();
    if (TableControl* table = ResultsTable()) {
        table->Table().SetPrintTitle(Resources::string(IDS_RESULT_COMPARE_PRINT_TITLE));
        // Only this table can be edited, because its compare column is where results are ticked.
        table->Table().SetStyles(TableInteractor::TBS_COLHEADS | TableInteractor::TBS_ROWHEADS |
                                 TableInteractor::TBS_GRID | TableInteractor::TBS_ROWSELECT |
                                 TableInteractor::TBS_EDIT);
    }
    if (TableControl* table = PeakTable()) {
        TableInteractor& peaks = table->Table();
        peaks.SetPrintTitle(Resources::string(IDS_RESULT_COMPARE_TAB));
        peaks.SetStyles(TableInteractor::TBS_COLHEADS | TableInteractor::TBS_ROWHEADS | TableInteractor::TBS_GRID |
                        TableInteractor::TBS_ROWSELECT);
        peaks.OfferCriteria();
        // The criteria columns read their texts through the row (FieldDef::rowMember).
        if (TableModel* model = peaks.Model())
            model->cellField = [&peaks](int row, int fieldId) -> TableModel::CellField {
                // The field is looked up by id on each call, since buildCriteria replaces the
                // table's fields. RecordOf then gives the record that the field reads from, which
                // for a criteria column is not the row itself. An unknown id gives a null field
                // and a null record.
                const FieldDef* field = peaks.GetFields().GetDef(fieldId);
                return {field, field != nullptr ? const_cast<void*>(field->RecordOf(peaks.GetRow(row))) : nullptr};
            };
    }
    setResultColumns();
    setPeakColumns();
    fillComponents();
    return result;
}

void CompareResultsTab::setResultColumns()
{
    TableControl* table = ResultsTable();
    // Only a table without columns gets the default ones. LoadPage calls this every time, and a
    // restored or rearranged layout must outlast that.
    if (table == nullptr || table->Table().NumCols() != 0)
        return;
    table->Table().SetCols(CheckedResult::GetFieldDefs());
    compareMoveToFront(table->Table(), std::begin(kCompareResultsFront), std::end(kCompareResultsFront));
}

void CompareResultsTab::setPeakColumns()
{
    TableControl* table = PeakTable();
    if (table == nullptr || table->Table().NumCols() != 0)
        return;
    table->Table().SetCols(m_peakFields);
    compareMoveToFront(table->Table(), std::begin(kComparePeaksFront), std::end(kComparePeaksFront));
    // Taken while the layout is still untouched by applyDifferences.
    rememberHidden();
}

// Records which columns are hidden by choice, so that showing all values again does not reveal
// them. Call it only on a layout that applyDifferences has not narrowed, or columns hidden for
// having equal values would count as hidden by choice.
void CompareResultsTab::rememberHidden()
{
    m_userHidden.clear();
    if (TableControl* table = PeakTable())
        for (const ColDef& col : table->Table().GetDefTable().cols)
            if (!col.visible)
                m_userHidden.push_back(col.fieldId);
}

// Offers the component names of the review's processing method. With no method, one of another
// class, or one that cannot be decoded, the list keeps its entries and its selection.
void CompareResultsTab::fillComponents()
{
    CListBox* list = ComponentList();
    const ProcMeth* method = m_document != nullptr ? m_document->m_pProcMeth : nullptr;
    if (list == nullptr || method == nullptr ||
        !(method->IsKindOf(RUNTIME_CLASS(ProcMethLC)) || method->IsKindOf(RUNTIME_CLASS(ProcMethGPC))))
        return;
    ProcMethParams params;
    if (ProcMethParams::Decode(*method, params) != 0)
        return;
    std::vector<CString> names;
    for (const Component& component : params.components)
        if (!component.name.IsEmpty())
            names.push_back(component.name);
    // A method without components leaves the list as it is.
    if (names.empty())
        return;
    // The list is kept, with its selection, when it already holds every name of the method. Extra
    // entries do no harm: a list of A, B, C stays for a method with A and B, but is refilled for
    // one with A and D. An empty list is always filled.
    bool listed = list->GetCount() > 0;
    for (const CString& name : names)
        listed = listed && list->FindStringExact(-1, name) >= 0;
    if (listed)
        return;
    list->ResetContent();
    for (const CString& name : names)
        list->AddString(name);
    list->SetCurSel(0);
}

// Empty when nothing is selected, which collectPeaks takes as no peaks to show.
CString CompareResultsTab::chosenComponent() const
{
    CString name;
    if (CListBox* list = ComponentList(); list != nullptr && list->GetCurSel() >= 0)
        list->GetText(list->GetCurSel(), name);
    return name;
}

void CompareResultsTab::LoadPage()
{
    Result* current = currentResult();
    TableControl* table = ResultsTable();
    if (current == nullptr || table == nullptr)
        return;
    CWaitCursor wait;
    // Ticks stay with the results that stay listed.
    std::vector<quint32> ticked;
    // The keys are saved before m_results is cleared, because the ticks live in the records that
    // go with it.
    for (const auto& result : m_results)
        if (result->compare != 0)
            ticked.push_back(result->Key());
    // The table points into m_results, so its rows go before the records do.
    table->Table().RemoveAllRows();
    m_results.clear();
    setResultColumns();

    auto first = std::make_unique<CheckedResult>(*current);
    first->FillFromVial();
    // The current result's peak is always compared.
    first->compare = 1;
    const quint32 key = first->Key();
    m_results.push_back(std::move(first));
    CheckedResults superseded;
    CheckedResults::GetSupercededResults(key, *current, superseded);
    // The from date is the lower bound and the current result's processing time the upper one,
    // both inclusive. With a from date of 1 March and a current result of 10 March, results of 28
    // February and 12 March are left out, while one processed at exactly either bound stays. An
    // invalid date on either side of the lower test leaves the result in.
    const QDateTime from = m_tabs->FromDate().DateTime();
    for (auto& result : superseded) {
        const bool after = current->processed.isValid() && result->processed > current->processed;
        const bool before = from.isValid() && result->processed.isValid() && result->processed < from;
        if (after || before)
            continue;
        result->compare = compareHas(ticked, result->Key()) ? 1 : 0;
        m_results.push_back(std::move(result));
    }
    showResults();
    fillComponents();
    collectPeaks(chosenComponent());
    showPeaks();
    // ToggleDifferencesOnly flips the mode back, so the pair keeps the mode and only runs the
    // comparison again on the new rows. If all values show, the flag goes from true to false and
    // back to true.
    m_showAll = !m_showAll;
    ToggleDifferencesOnly();
}

void CompareResultsTab::showResults()
{
    TableControl* table = ResultsTable();
    if (table == nullptr)
        return;
    std::vector<void*> rows;
    for (auto& result : m_results)
        rows.push_back(result.get());
    table->SetRows(std::move(rows));
}

// Copies the peaks named exactly like the component from each ticked result, so a result may give
// no row, one or several. Clearing m_peaks frees records the peak table still points to, so
// showPeaks has to follow at once, as it does in the callers.
void CompareResultsTab::collectPeaks(const CString& component)
{
    m_peaks.clear();
    if (component.IsEmpty())
        return;
    for (const auto& result : m_results) {
        if (result->compare == 0)
            continue;
        // Rows of the whole result, so that percentages are of its own peaks.
        PeakTableRows rows;
        rows.Build(result->peaks, peaktables::kDefaultName);
        for (PeakFieldRow* row : rows.Rows()) {
            if (row->name != component)
                continue;
            auto peak = std::make_unique<ComparedPeakRow>();
            // Copies only the peak part of the row. The copy is needed because the source rows end
            // with this pass of the loop.
            static_cast<PeakFieldRow&>(*peak) = *row;
            // The copied pointer refers to the source row's texts and must not outlive it.
            // buildCriteria later works on the copies.
            peak->criteriaTexts = nullptr;
            peak->resultId = result->id;
            m_peaks.push_back(std::move(peak));
        }
    }
}

// Empties the table first, so with no peaks it stays empty and keeps its columns. The criteria
// columns are built before the rows go in, since building them replaces the table's fields and
// layout.
void CompareResultsTab::showPeaks()
{
    TableControl* table = PeakTable();
    if (table == nullptr)
        return;
    table->Table().ClearSelected(false, TableInteractor::kProgramReason);
    table->Table().RemoveAllRows();
    setPeakColumns();
    if (m_peaks.empty())
        return;
    buildCriteria();
    std::vector<void*> rows;
    for (auto& peak : m_peaks)
        rows.push_back(peak.get());
    table->SetRows(std::move(rows));
    selectCurrentPeak();
}

void CompareResultsTab::buildCriteria()
{
    TableControl* table = PeakTable();
    if (table == nullptr)
        return;
    std::vector<PeakFieldRow*> rows;
    for (auto& peak : m_peaks)
        rows.push_back(peak.get());
    // Build works on copies of the layout and the fields, and both are then handed back. The
    // fields go in first, because the layout refers to them by id.
    DefTable def = table->Table().GetDefTable();
    FieldDefs fields = table->Table().GetFields();
    m_criteria.Build(def, fields, rows);
    table->Table().SetCols(fields);
    table->Table().SetDefTable(def);
}

// Selects the first row that belongs to the current result. Nothing is selected when that result
// has no such peak or is not ticked.
void CompareResultsTab::selectCurrentPeak()
{
    TableControl* table = PeakTable();
    const Result* current = currentResult();
    if (table == nullptr || current == nullptr)
        return;
    for (int row = 0; row < table->Table().NumRows(); ++row) {
        const auto* peak = static_cast<const ComparedPeakRow*>(table->Table().GetRow(row));
        if (peak != nullptr && peak->resultId == current->id) {
            table->Table().SelectRow(nullptr, row, true, TableInteractor::kProgramReason);
            return;
        }
    }
}

void CompareResultsTab::SetCompared(int row, bool compared)
{
    if (row < 0 || row >= int(m_results.size()) || currentResult() == nullptr)
        return;
    CWaitCursor wait;
    TableControl* table = ResultsTable();
    // The record comes from the table's row, and the range test above holds because showResults
    // hands over one row for each entry of m_results.
    auto* result = table != nullptr ? static_cast<CheckedResult*>(table->Table().GetRow(row)) : nullptr;
    if (result == nullptr)
        return;
    // Set before collectPeaks, which reads it. The current result can be unticked here too, but
    // the next LoadPage ticks it again.
    result->compare = compared ? 1 : 0;
    collectPeaks(chosenComponent());
    showPeaks();
    m_showAll = !m_showAll;
    ToggleDifferencesOnly();
}

void CompareResultsTab::OnCompareEdited(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = 0;
    const auto* notice = reinterpret_cast<const NMTABLE*>(pNotify);
    if (notice->fieldId != CheckedResult::kCompareField || notice->text == nullptr)
        return;
    const FieldDef* field = CheckedResult::GetFieldDefs().GetDef(CheckedResult::kCompareField);
    // The notice carries the new cell as text, either the plain value or the display text of an
    // enumerated value. "1" counts as ticked unless it is itself a display text, in which case the
    // value behind that text decides.
    bool compared = *notice->text == "1";
    for (const auto& [value, text] : field->GetEnumDefs())
        if (text == *notice->text)
            compared = value == 1;
    SetCompared(notice->row, compared);
}

void CompareResultsTab::ComponentChanged()
{
    // This may refill the list and select its first entry, so the component is read only
    // afterwards.
    fillComponents();
    collectPeaks(chosenComponent());
    showPeaks();
    m_showAll = !m_showAll;
    ToggleDifferencesOnly();
}

void CompareResultsTab::OnComponentChanged()
{
    ComponentChanged();
}

// The peaks stay the same, so they are not collected again. showPeaks rebuilds the criteria
// columns from the changed layout, and the comparison then runs over the new set of columns.
void CompareResultsTab::OnPeakLayoutChanged(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (m_peaks.empty())
        return;
    showPeaks();
    m_showAll = !m_showAll;
    ToggleDifferencesOnly();
}

void CompareResultsTab::ToggleDifferencesOnly()
{
    // Flipped before the test for peaks, so the mode changes even on an empty page and applies
    // once peaks arrive. The callers that flip it beforehand rely on this too.
    m_showAll = !m_showAll;
    if (m_peaks.empty())
        return;
    applyDifferences();
}

// Finds the columns whose texts differ between the rows and shows or hides columns to suit the
// mode. Needs at least one peak, as row 0 is the one the others are compared with.
void CompareResultsTab::applyDifferences()
{
    TableControl* control = PeakTable();
    if (control == nullptr)
        return;
    CWaitCursor wait;
    TableInteractor& table = control->Table();
    m_differing.clear();
    // An earlier pass may have emptied the table because nothing differed. The rows are put back
    // from m_peaks, or there would be nothing to compare.
    if (table.NumRows() == 0) {
        std::vector<void*> rows;
        for (auto& peak : m_peaks)
            rows.push_back(peak.get());
        control->SetRows(std::move(rows));
    }
    const int rows = table.NumRows();
    const FieldDefs& fields = table.GetFields();
    // The ids are copied first because ShowCol changes the layout they come from.
    std::vector<int> columns;
    for (const ColDef& col : table.GetDefTable().cols)
        columns.push_back(col.fieldId);
    for (int fieldId : columns) {
        const FieldDef* field = fields.GetDef(fieldId);
        if (field == nullptr)
            continue;
        CString first;
        // Compares texts as the field gives them, not raw values, so two numbers that read the
        // same count as equal. For 1.20, 1.20 and 1.21 the third row makes the column differ, and
        // the loop stops at the first such row.
        field->Get(field->RecordOf(table.GetRow(0)), first);
        bool differs = false;
        for (int row = 1; row < rows && !differs; ++row) {
            CString text;
            field->Get(field->RecordOf(table.GetRow(row)), text);
            differs = text != first;
        }
        if (differs)
            m_differing.push_back(fieldId);
        // With all values on, only the columns hidden by choice stay hidden. With differences
        // only, a differing column shows even if it was hidden by choice, and an equal one is
        // hidden. A single row has nothing to be compared with, so its columns are left as they
        // are.
        if (m_showAll)
            table.ShowCol(fieldId, !compareHas(m_userHidden, fieldId));
        else if (differs)
            table.ShowCol(fieldId, true);
        else if (rows > 1)
            table.ShowCol(fieldId, false);
    }
    // When nothing differs, the table is left without rows. m_peaks keeps them for the next pass.
    if (!m_showAll && m_differing.empty())
        table.RemoveAllRows();
    control->Invalidate();
}

void CompareResultsTab::ToggleHighlight()
{
    CWaitCursor wait;
    m_highlight = !m_highlight;
    if (TableControl* table = PeakTable())
        table->Invalidate();
}

// Answers 1 for cells of a differing column while marking is on. m_differing is filled in both
// modes, so marking also works while all values show.
void CompareResultsTab::OnPeakHighlighted(NMHDR* pNotify, LRESULT* pResult)
{
    const auto* notice = reinterpret_cast<const NMTABLE*>(pNotify);
    *pResult = m_highlight && compareHas(m_differing, notice->fieldId) ? 1 : 0;
}

// A negative row, or one without a record, is answered with 0. Otherwise the peak itself decides
// for the given field.
void CompareResultsTab::OnPeakFaulted(NMHDR* pNotify, LRESULT* pResult)
{
    const auto* notice = reinterpret_cast<const NMTABLE*>(pNotify);
    TableControl* table = PeakTable();
    const auto* peak = table != nullptr && notice->row >= 0
                           ? static_cast<const ComparedPeakRow*>(table->Table().GetRow(notice->row))
                           : nullptr;
    *pResult = peak != nullptr && peak->IsFaulted(notice->fieldId) ? 1 : 0;
}

void CompareResultsTab::OnResultsHeadingClicked(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = 0;
    const auto* notice = reinterpret_cast<const NMTABLE*>(pNotify);
    const FieldDef* field = CheckedResult::GetFieldDefs().GetDef(notice->fieldId);
    TableControl* table = ResultsTable();
    if (field == nullptr || table == nullptr || !AuditTableSort::MaySort(0, m_results.size()))
        return;
    CWaitCursor wait;
    m_resultsAscending = !m_resultsAscending;
    std::vector<CheckedResult*> order;
    // The sort works on plain pointers, so ownership passes to this list and returns to m_results
    // below. Nothing in between may leave the function, or the records would be lost.
    for (auto& result : m_results)
        order.push_back(result.release());
    AuditTableSort::Sort(order, *field, !m_resultsAscending);
    m_results.clear();
    for (CheckedResult* result : order)
        m_results.emplace_back(result);
    table->Table().RemoveAllRows();
    showResults();
    *pResult = 1;
}

void CompareResultsTab::OnPeaksHeadingClicked(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = 0;
    const auto* notice = reinterpret_cast<const NMTABLE*>(pNotify);
    TableControl* table = PeakTable();
    const FieldDef* field = table != nullptr ? table->Table().GetFields().GetDef(notice->fieldId) : nullptr;
    // Only fields read from the row itself can be sorted by. The criteria columns read theirs
    // through a member of the row and are passed over.
    if (field == nullptr || field->rowMember != FieldDef::kRowItself || !AuditTableSort::MaySort(0, m_peaks.size()))
        return;
    CWaitCursor wait;
    m_peaksAscending = !m_peaksAscending;
    std::vector<ComparedPeakRow*> order;
    for (auto& peak : m_peaks)
        order.push_back(peak.release());
    AuditTableSort::Sort(order, *field, !m_peaksAscending);
    m_peaks.clear();
    for (ComparedPeakRow* peak : order)
        m_peaks.emplace_back(peak);
    table->Table().RemoveAllRows();
    std::vector<void*> rows;
    for (auto& peak : m_peaks)
        rows.push_back(peak.get());
    // The rows go in directly, without showPeaks. A new order changes neither the criteria columns
    // nor which columns differ.
    table->SetRows(std::move(rows));
    *pResult = 1;
}

void CompareResultsTab::OnSizePage(int cx, int cy)
{
    TableControl* results = ResultsTable();
    TableControl* peaks = PeakTable();
    CWnd* label = GetDlgItem(IDC_RESULT_COMPARE_COMPONENT_LABEL);
    CListBox* list = ComponentList();
    if (results == nullptr || peaks == nullptr || label == nullptr || list == nullptr)
        return;
    // The tables share the height equally, less 30 for the gaps. For a page 430 high, half is 200:
    // the results run from 7 to 207, and the peaks from 214 to 414. The lower limit of 0 keeps a
    // very small page from giving negative sizes.
    const int half = std::max((cy - 30) / 2, 0);
    const int width = std::max(cx - 14, 0);
    results->MoveWindow(7, 7, width, half);
    CRect labelRect, listRect;
    // Only the widths and heights of these rectangles are used, so it does not matter that their
    // positions are not relative to the page.
    label->GetWindowRect(&labelRect);
    list->GetWindowRect(&listRect);
    const int labelTop = 7 + half + 7;
    label->MoveWindow(7, labelTop, labelRect.Width(), labelRect.Height());
    const int listTop = labelTop + int(labelRect.Height()) + 4;
    list->MoveWindow(7, listTop, listRect.Width(), std::max(cy - 13 - listTop, 0));
    const int peaksLeft = 7 + int(listRect.Width()) + 4;
    // The peaks take the width the list leaves. With a page 500 wide and a list of 120 they start
    // at 131 and are 362 wide, which keeps 7 free on the right.
    peaks->MoveWindow(peaksLeft, labelTop, std::max(cx - 7 - peaksLeft, 0), half);
}

void CompareResultsTab::ResetPage()
{
    AuditViewBaseTab::ResetPage();
    for (TableControl* table : {ResultsTable(), PeakTable()})
        if (table != nullptr) {
            // The rows go before m_peaks is cleared below, as they point into it. m_results is
            // kept, so the ticks are still there for the next LoadPage.
            table->Table().RemoveAllRows();
            table->Table().SetDefTable(DefTable());
        }
    m_differing.clear();
    m_peaks.clear();
    setResultColumns();
    setPeakColumns();
}

// Stores the shared settings, a version number and the two table layouts, and reads them back in
// that same order. A missing table is stored as an empty layout, so the record has the same parts
// either way.
void CompareResultsTab::SerializePage(CArchive& ar)
{
    AuditViewBaseTab::SerializePage(ar);
    TableControl* results = ResultsTable();
    TableControl* peaks = PeakTable();
    if (ar.IsStoring()) {
        ar << qint32(1);
        DefTable resultsLayout = results != nullptr ? results->Table().GetDefTable() : DefTable();
        resultsLayout.Serialize(ar);
        DefTable peaksLayout = peaks != nullptr ? peaks->Table().GetDefTable() : DefTable();
        // The criteria columns are made anew with every build.
        std::erase_if(peaksLayout.cols,
                      [](const ColDef& col) { return PeakCriteriaColumns::IsCriteriaField(col.fieldId); });
        peaksLayout.Serialize(ar);
        return;
    }
    qint32 version = 0;
    ar >> version;
    DefTable resultsLayout, peaksLayout;
    // Both layouts are read before either is applied, and even when a table is missing, so that
    // the archive ends up past this page's part.
    resultsLayout.Serialize(ar);
    peaksLayout.Serialize(ar);
    if (results != nullptr && !resultsLayout.WaitingForColumns())
        results->Table().SetDefTable(resultsLayout);
    if (peaks != nullptr && !peaksLayout.WaitingForColumns()) {
        // The plain peak fields are set first, because the stored layout names no criteria
        // columns. Columns hidden in it then count as hidden by choice.
        peaks->Table().SetCols(m_peakFields);
        peaks->Table().SetDefTable(peaksLayout);
        rememberHidden();
    }
}
