/*
 * Lists the stored versions of the method behind the current result and, below them, the fields of
 * one chosen version or of two compared. LoadPage fills m_versions and selects the result's own
 * version; later selections reach chooseSelected through OnNotify, which fetches the methods into
 * m_first and m_second, and buildDiffs makes the lower rows from them. Both tables hold plain
 * pointers, into m_versions and m_diffs, so their rows must go before those change. m_selecting is
 * set while the page itself changes the selection, which keeps OnVersionSelected from acting on
 * it.
 */
#include "AuditViewBaseMethodTab.h"

#include "AuditTableSort.h"
#include "ResultTrailsTabCtrl.h"

#include <algorithm>
#include <framework/core/CArchive.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Result.h>
#include <resources/Resources.h>
#include <resources/audit_ids.h>
#include <views/DefTable.h>
#include <views/TableControl.h>

namespace {

// The version columns a person reads first, in this order.
constexpr int kMethodTabFront[] = {30060, 30054, 30061, 30059, 30055, 30056};

} // namespace

AuditViewBaseMethodTab::AuditViewBaseMethodTab(UINT templateId, UINT versionsId, UINT fieldsId, int methodKind,
                                               ReviewDoc* document, ResultTrailsTabCtrl* tabs)
    : AuditViewBaseTab(templateId, document, tabs), m_versionsId(versionsId), m_fieldsId(fieldsId),
      m_kind(methodKind)
{
}

AuditViewBaseMethodTab::~AuditViewBaseMethodTab() = default;

// Null when the window has no such control or it is not a TableControl, so callers test the result
// before use.
TableControl* AuditViewBaseMethodTab::VersionsTable() const
{
    return dynamic_cast<TableControl*>(GetDlgItem(int(m_versionsId)));
}

TableControl* AuditViewBaseMethodTab::FieldsTable() const
{
    return dynamic_cast<TableControl*>(GetDlgItem(int(m_fieldsId)));
}

// The null id stands for no first version, so callers can compare ids without testing m_first.
quint32 AuditViewBaseMethodTab::FirstId() const
{
    return m_first != nullptr ? m_first->GetId() : GetNULL_IDENT();
}

quint32 AuditViewBaseMethodTab::SecondId() const
{
    return m_second != nullptr ? m_second->GetId() : GetNULL_IDENT();
}

BOOL AuditViewBaseMethodTab::OnInitDialog()
{
    // The base goes first, as the tables are looked up among the dialog's controls afterwards.
    const BOOL result = AuditViewBaseTab::OnInitDialog();
    if (TableControl* versions = VersionsTable()) {
        versions->Table().SetPrintTitle(Resources::string(IDS_RESULT_AUDIT_VERSIONS_TITLE));
        // Only this table takes several selected rows, because two versions can be compared; the
        // fields table selects one row at a time.
        versions->Table().SetStyles(TableInteractor::TBS_COLHEADS | TableInteractor::TBS_ROWHEADS |
                                    TableInteractor::TBS_GRID | TableInteractor::TBS_ROWSELECT |
                                    TableInteractor::TBS_MULTISELECT);
    }
    if (TableControl* fields = FieldsTable()) {
        fields->Table().SetPrintTitle(Resources::string(IDS_RESULT_AUDIT_DIFFERENCES_TITLE));
        fields->Table().SetStyles(TableInteractor::TBS_COLHEADS | TableInteractor::TBS_GRID |
                                  TableInteractor::TBS_ROWSELECT);
    }
    setVersionColumns();
    return result;
}

void AuditViewBaseMethodTab::setVersionColumns()
{
    TableControl* table = VersionsTable();
    // Columns are set only while there are none, so the calls from LoadPage keep the layout the
    // table already has.
    if (table == nullptr || table->Table().NumCols() != 0)
        return;
    table->Table().SetCols(MethodSummary::GetFieldDefs());
    for (int fieldId : kMethodTabFront)
        table->Table().MoveCol(fieldId, 0);
}

std::unique_ptr<Method> AuditViewBaseMethodTab::fetchStart(quint32 id) const
{
    return id != GetNULL_IDENT() ? Method::FetchPoly(id) : nullptr;
}

void AuditViewBaseMethodTab::LoadPage()
{
    const Result* result = currentResult();
    TableControl* table = VersionsTable();
    // Without a current result or a table the page stays as it was.
    if (result == nullptr || table == nullptr)
        return;
    CWaitCursor wait;
    setVersionColumns();
    const quint32 methodId = resultMethodId(*result);
    // The list goes by name: the result's method id gives the name, and every version found under
    // it with kind m_kind is a candidate. A null id gives an empty name and so an empty list.
    const CString name = methodId != GetNULL_IDENT() ? Method::NameFromID(methodId) : CString();
    // The earlier value is put back at the end instead of false, so a load inside another guarded
    // step does not lift that step's guard.
    const bool selecting = std::exchange(m_selecting, true);
    table->Table().ClearSelected(false, TableInteractor::kProgramReason);
    // The table's rows point into m_versions, so they are removed before it is cleared.
    table->Table().RemoveAllRows();
    m_rows.clear();
    m_chosenOrder.clear();
    m_versions.clear();
    if (!name.IsEmpty())
        Method::Summaries(name, m_kind, m_versions, true);
    // Versions stored after the result was made, or before the from date, did not make it.
    const QDateTime from = m_tabs->FromDate().DateTime();
    // Ids stand for the order of storing: for result 500 a version 510 is dropped and 480 stays. A
    // result with the null id drops none by id, and an invalid from date or stored time drops none
    // by date.
    std::erase_if(m_versions, [result, &from](const MethodSummary& version) {
        const bool later = result->id != GetNULL_IDENT() && version.id > result->id;
        return later || (from.isValid() && version.storedAt.isValid() && version.storedAt < from);
    });
    // Pointers are taken only after the filtering, since erasing can move or destroy the elements
    // they would point to.
    for (MethodSummary& version : m_versions)
        m_rows.push_back(&version);
    showVersions();
    // The version that made the result may have been dropped by the from date; then no row is
    // selected, though its method can still be fetched below.
    for (int row = 0; row < table->Table().NumRows(); ++row)
        if (static_cast<const MethodSummary*>(table->Table().GetRow(row))->id == methodId) {
            table->Table().SelectRow(nullptr, row, true, TableInteractor::kProgramReason);
            table->Table().MakeRowVisible(row);
            // The selection notice is ignored while m_selecting is set, so the choice is recorded
            // by hand.
            m_chosenOrder.push_back(row);
            break;
        }
    m_selecting = selecting;
    // The fetch is spared when m_first already is the result's version.
    if (m_first == nullptr || (methodId != GetNULL_IDENT() && m_first->GetId() != methodId))
        if (std::unique_ptr<Method> start = fetchStart(methodId))
            m_first = std::move(start);
    if (m_first != nullptr)
        buildDiffs();
}

void AuditViewBaseMethodTab::showVersions()
{
    TableControl* table = VersionsTable();
    if (table == nullptr)
        return;
    std::vector<void*> rows(m_rows.begin(), m_rows.end());
    table->SetRows(std::move(rows));
}

void AuditViewBaseMethodTab::buildDiffs()
{
    TableControl* table = FieldsTable();
    if (table == nullptr)
        return;
    // The rows shown point into m_diffs, so they go before it is replaced.
    table->Table().RemoveAllRows();
    m_diffs = MethodDiffs();
    if (m_first == nullptr) {
        table->Invalidate();
        return;
    }
    // The titles name the versions shown, so they are taken anew with every build.
    FieldDefs columns;
    // With one version chosen it is passed on both sides, and the second column is hidden further
    // down.
    m_diffs.CreateYourSelf(m_showAll, *m_first, m_second != nullptr ? *m_second : *m_first, columns);
    m_columns = columns;
    // The layout is read before SetCols replaces the columns and put back after it, so it carries
    // over to the newly titled ones.
    const DefTable layout = table->Table().GetDefTable();
    table->Table().SetCols(m_columns);
    if (!layout.WaitingForColumns())
        table->Table().SetDefTable(layout);
    // This comes after the layout is restored, so that the number of versions decides whether the
    // second column shows, not the earlier layout.
    table->Table().ShowCol(MethodDiffs::kSecondField, m_second != nullptr);
    showFields();
}

void AuditViewBaseMethodTab::showFields()
{
    TableControl* table = FieldsTable();
    if (table == nullptr)
        return;
    std::vector<void*> rows;
    // The pointers stay good only until the next buildDiffs, which is why the rows are handed over
    // anew each time.
    for (MethodDiffRow& row : m_diffs.Rows())
        rows.push_back(&row);
    table->SetRows(std::move(rows));
    table->Invalidate();
}

BOOL AuditViewBaseMethodTab::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    auto* notice = reinterpret_cast<NMHDR*>(lParam);
    // The control's id is tested before the code, as both tables send notices of the same kinds;
    // whatever is not handled here goes on to the base.
    if (header != nullptr && header->idFrom == m_versionsId) {
        if (header->code == TableControl::TCN_SELCHANGED) {
            OnVersionSelected(notice, pResult);
            return TRUE;
        }
        if (header->code == TableControl::TCN_COLHEADCLICKED) {
            OnVersionsHeadingClicked(notice, pResult);
            return TRUE;
        }
    }
    if (header != nullptr && header->idFrom == m_fieldsId) {
        if (header->code == TableControl::TCN_CELLFAULTED) {
            OnFieldMarked(notice, pResult);
            return TRUE;
        }
        if (header->code == TableControl::TCN_CELLHIGHLIGHTED) {
            OnFieldFound(notice, pResult);
            return TRUE;
        }
    }
    return AuditViewBaseTab::OnNotify(wParam, lParam, pResult);
}

void AuditViewBaseMethodTab::OnVersionSelected(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = 0;
    auto* notice = reinterpret_cast<NMTABLE*>(pNotify);
    if (notice->reason == TableInteractor::kSelectAllReason) {
        // Two versions compare at most: selecting all of a longer list would only drop all but two.
        TableControl* table = VersionsTable();
        if (table != nullptr && table->Table().NumRows() > 2)
            notice->answer = 0;
        return;
    }
    // These are the page's own selection changes; acting on them would start a second round of
    // choosing inside the first.
    if (m_selecting)
        return;
    chooseSelected(notice->row);
}

void AuditViewBaseMethodTab::chooseSelected(int changedRow)
{
    TableControl* table = VersionsTable();
    if (table == nullptr)
        return;
    CWaitCursor wait;
    TableInteractor& versions = table->Table();
    // m_chosenOrder holds row numbers in the order they were chosen. Rows no longer selected leave
    // it first, then the changed row joins at the end unless it is already there.
    std::erase_if(m_chosenOrder, [&versions](int row) { return !versions.IsRowSelected(row); });
    if (changedRow >= 0 && versions.IsRowSelected(changedRow) &&
        std::find(m_chosenOrder.begin(), m_chosenOrder.end(), changedRow) == m_chosenOrder.end())
        m_chosenOrder.push_back(changedRow);
    // Two versions compare: a third chosen lets go of the one chosen first.
    m_selecting = true;
    // With rows 5, 2 and 7 chosen in that order, row 5 is deselected and 2 and 7 remain.
    // m_selecting is set because SelectRow can send a notice of its own.
    while (m_chosenOrder.size() > 2) {
        versions.SelectRow(nullptr, m_chosenOrder.front(), false, TableInteractor::kProgramReason);
        m_chosenOrder.erase(m_chosenOrder.begin());
    }
    m_selecting = false;
    std::vector<int> chosen = m_chosenOrder;
    // The copy is sorted so that the upper row becomes the first version, while m_chosenOrder
    // keeps the order of choosing for the next release: row 7 chosen before row 2 still compares 2
    // with 7.
    std::sort(chosen.begin(), chosen.end());
    const auto idOf = [&versions](int row) { return static_cast<const MethodSummary*>(versions.GetRow(row))->id; };
    std::unique_ptr<Method> first, second;
    if (!chosen.empty()) {
        // When a second version joins, the method already held is moved over instead of fetched
        // again. The move empties m_first, so it has to be set again or reset on every path below.
        first = FirstId() == idOf(chosen[0]) && chosen.size() == 2 ? std::move(m_first) : Method::FetchPoly(idOf(chosen[0]));
        // A version that cannot be fetched clears both sides, and buildDiffs then empties the
        // fields table rather than leaving fields that do not match the selection.
        if (first == nullptr) {
            m_first.reset();
            m_second.reset();
            buildDiffs();
            return;
        }
    }
    if (chosen.size() == 2) {
        second = SecondId() == idOf(chosen[1]) ? std::move(m_second) : Method::FetchPoly(idOf(chosen[1]));
        if (second == nullptr) {
            m_first.reset();
            m_second.reset();
            buildDiffs();
            return;
        }
    }
    // With nothing chosen both are null here, and buildDiffs only empties the table.
    m_first = std::move(first);
    m_second = std::move(second);
    m_finder.LeaveModes();
    buildDiffs();
    table->SetFocus();
}

void AuditViewBaseMethodTab::OnVersionsHeadingClicked(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = 0;
    const auto* notice = reinterpret_cast<const NMTABLE*>(pNotify);
    const FieldDef* field = MethodSummary::GetFieldDefs().GetDef(notice->fieldId);
    TableControl* table = VersionsTable();
    // No click flags are passed on, so only the number of rows can forbid the sort: fewer than two
    // leave the direction as it was.
    if (field == nullptr || table == nullptr || !AuditTableSort::MaySort(0, m_rows.size()))
        return;
    CWaitCursor wait;
    // One flag serves the whole table and turns at each sort, so the direction does not start anew
    // with another column.
    m_ascending = !m_ascending;
    const bool selecting = std::exchange(m_selecting, true);
    table->Table().ClearSelected(false, TableInteractor::kProgramReason);
    table->Table().RemoveAllRows();
    // Only the pointers in m_rows are reordered; m_versions stays put, so they remain good.
    AuditTableSort::Sort(m_rows, *field, !m_ascending);
    showVersions();
    // The chosen versions stay chosen where their rows went.
    m_chosenOrder.clear();
    for (int row = 0; row < table->Table().NumRows(); ++row) {
        const quint32 id = static_cast<const MethodSummary*>(table->Table().GetRow(row))->id;
        // Row numbers changed with the sort, so the chosen versions are found again by id. They
        // enter m_chosenOrder from the top down, and the upper one is therefore the first to be
        // let go when a third is chosen.
        if (id == FirstId() || id == SecondId()) {
            table->Table().SelectRow(nullptr, row, true, TableInteractor::kProgramReason);
            m_chosenOrder.push_back(row);
        }
    }
    m_selecting = selecting;
    *pResult = 1;
}

void AuditViewBaseMethodTab::OnFieldMarked(NMHDR* pNotify, LRESULT* pResult)
{
    const auto* notice = reinterpret_cast<const NMTABLE*>(pNotify);
    TableControl* table = FieldsTable();
    // The row number is checked against the table before GetRow, so a notice for no row, such as
    // -1, is answered with 0.
    const auto* row = table != nullptr && notice->row >= 0 && notice->row < table->Table().NumRows()
                          ? static_cast<const MethodDiffRow*>(table->Table().GetRow(notice->row))
                          : nullptr;
    *pResult = m_highlight && row != nullptr && row->differs ? 1 : 0;
}

// Unlike OnFieldMarked, which answers for a whole row, this answers for the single cell given by
// row and field.
void AuditViewBaseMethodTab::OnFieldFound(NMHDR* pNotify, LRESULT* pResult)
{
    const auto* notice = reinterpret_cast<const NMTABLE*>(pNotify);
    TableControl* table = FieldsTable();
    const auto* row = table != nullptr && notice->row >= 0 && notice->row < table->Table().NumRows()
                          ? static_cast<const MethodDiffRow*>(table->Table().GetRow(notice->row))
                          : nullptr;
    *pResult = row != nullptr && m_finder.IsFound(*row, notice->fieldId) ? 1 : 0;
}

void AuditViewBaseMethodTab::ToggleDifferencesOnly()
{
    m_finder.LeaveModes();
    // With no version held there is nothing to rebuild, and m_showAll keeps its value.
    if (m_first == nullptr)
        return;
    m_showAll = !m_showAll;
    CWaitCursor wait;
    buildDiffs();
}

void AuditViewBaseMethodTab::ToggleHighlight()
{
    m_finder.LeaveModes();
    m_highlight = !m_highlight;
    CWaitCursor wait;
    // The rows stay the same and OnFieldMarked reads m_highlight when asked, so repainting is
    // enough.
    if (TableControl* table = FieldsTable())
        table->Table().InvalidateAllRows();
}

void AuditViewBaseMethodTab::ShowFindDialog()
{
    // Marked differences would hide the found cells.
    const bool highlight = std::exchange(m_highlight, false);
    // When no search is made the highlighting returns as it was; after a search it stays off until
    // ToggleHighlight turns it on.
    if (!m_finder.AskAndSearch(this, m_diffs, nullptr, -1, -1)) {
        m_highlight = highlight;
        return;
    }
    if (TableControl* table = FieldsTable()) {
        table->SetFocus();
        table->Table().InvalidateAllRows();
    }
}

void AuditViewBaseMethodTab::FindNext()
{
    TableControl* table = FieldsTable();
    // A failed search still repaints, so that the cells show the finder's present state.
    if (!m_finder.FindNext(m_diffs) || table == nullptr) {
        if (table != nullptr)
            table->Table().InvalidateAllRows();
        return;
    }
    // Rows are walked in the order shown, and the first with a found cell is scrolled into view.
    for (int row = 0; row < table->Table().NumRows(); ++row) {
        const auto* shown = static_cast<const MethodDiffRow*>(table->Table().GetRow(row));
        if (std::find(shown->found.begin(), shown->found.end(), true) != shown->found.end()) {
            table->Table().MakeRowVisible(row);
            break;
        }
    }
    table->Table().InvalidateAllRows();
}

void AuditViewBaseMethodTab::ClearFound()
{
    m_finder.ClearFound(m_diffs);
    CWaitCursor wait;
    if (TableControl* table = FieldsTable())
        table->Table().InvalidateAllRows();
}

void AuditViewBaseMethodTab::OnSizePage(int cx, int cy)
{
    TableControl* versions = VersionsTable();
    TableControl* fields = FieldsTable();
    if (versions == nullptr || fields == nullptr)
        return;
    // 14 is the margin of 7 on both sides; 18 is the margins above and below plus the gap of 4. A
    // page of 400 by 318 gives two tables of 386 by 150, at heights 7 and 161. The lower bound of
    // 0 keeps a very small page from giving negative sizes.
    const int width = std::max(cx - 14, 0);
    const int height = std::max((cy - 18) / 2, 0);
    versions->MoveWindow(7, 7, width, height);
    fields->MoveWindow(7, 7 + height + 4, width, height);
}

void AuditViewBaseMethodTab::ResetPage()
{
    AuditViewBaseTab::ResetPage();
    for (TableControl* table : {VersionsTable(), FieldsTable()})
        if (table != nullptr) {
            table->Table().RemoveAllRows();
            table->Table().SetDefTable(DefTable());
        }
    setVersionColumns();
    // m_first is not released here, so the fields table can be filled again without a fetch.
    if (m_first != nullptr)
        buildDiffs();
}

void AuditViewBaseMethodTab::SerializePage(CArchive& ar)
{
    // The base keeps the find dialog's options, text and history in the viewer's record.
    if (ar.IsStoring()) {
        const MethodDiffSearchOptions& options = m_finder.search.options;
        // The places in this array are the stored format: loading reads them back by index, 0 for
        // matchCase to 5 for wholeCell, so a changed order would misread records already stored.
        const qint32 stored[6] = {options.matchCase, options.allColumns, options.column1,
                                  options.column2,   options.column3,    options.wholeCell};
        std::copy(std::begin(stored), std::end(stored), std::begin(m_findOptions));
        m_searchText = m_finder.search.text;
        m_history = m_finder.history;
    }
    // When storing, the base must find the search members already filled; when loading, it must
    // fill them before they are copied to the finder. Hence the copying before this call in one
    // case and after it in the other.
    AuditViewBaseTab::SerializePage(ar);
    TableControl* versions = VersionsTable();
    TableControl* fields = FieldsTable();
    if (ar.IsStoring()) {
        ar << qint32(1);
        // A missing table still writes an empty layout, so the record always holds the number and
        // two layouts in the same order.
        DefTable versionsLayout = versions != nullptr ? versions->Table().GetDefTable() : DefTable();
        versionsLayout.Serialize(ar);
        DefTable fieldsLayout = fields != nullptr ? fields->Table().GetDefTable() : DefTable();
        fieldsLayout.Serialize(ar);
        return;
    }
    MethodDiffSearchOptions& options = m_finder.search.options;
    options.matchCase = m_findOptions[0] != 0;
    options.allColumns = m_findOptions[1] != 0;
    options.column1 = m_findOptions[2] != 0;
    options.column2 = m_findOptions[3] != 0;
    options.column3 = m_findOptions[4] != 0;
    options.wholeCell = m_findOptions[5] != 0;
    m_finder.search.text = m_searchText;
    m_finder.history = m_history;
    qint32 version = 0;
    ar >> version;
    // Both layouts are read even when a table is missing, so that the archive stands at the end of
    // this page's part.
    DefTable versionsLayout, fieldsLayout;
    versionsLayout.Serialize(ar);
    fieldsLayout.Serialize(ar);
    // A layout still waiting for columns is not applied, and the table keeps the one it has.
    if (versions != nullptr && !versionsLayout.WaitingForColumns())
        versions->Table().SetDefTable(versionsLayout);
    if (fields != nullptr && !fieldsLayout.WaitingForColumns())
        fields->Table().SetDefTable(fieldsLayout);
}
