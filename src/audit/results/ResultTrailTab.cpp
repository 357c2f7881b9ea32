/*
 * Fills, sorts and saves a table of audit records for the current result. LoadPage reads the
 * records into m_trails and points m_rows at them; showRows hands those pointers to the table, and
 * sortBy reorders only the pointers. The table must therefore be emptied before m_trails is
 * refilled. Its layout outlives a reload and travels through SerializePage.
 */
#include "ResultTrailTab.h"

#include "AuditTableSort.h"
#include "ResultTrailsTabCtrl.h"

#include <framework/core/CArchive.h>
#include <model/data/Result.h>
#include <resources/audit_ids.h>
#include <review/RvData.h>
#include <views/DefTable.h>
#include <views/TableControl.h>

BEGIN_MESSAGE_MAP(ResultTrailTab, AuditViewBaseTab)
ON_NOTIFY(TableControl::TCN_COLHEADCLICKED, IDC_RESULT_TRAIL_TABLE, &ResultTrailTab::OnHeadingClicked)
END_MESSAGE_MAP()

ResultTrailTab::ResultTrailTab(ReviewDoc* document, ResultTrailsTabCtrl* tabs)
    : AuditViewBaseTab(IDD_RESULT_TRAIL_PAGE, document, tabs)
{
}

TableControl* ResultTrailTab::Table() const
{
    // Null while the dialog or the control does not exist, so callers test the result each time.
    return dynamic_cast<TableControl*>(GetDlgItem(IDC_RESULT_TRAIL_TABLE));
}

BOOL ResultTrailTab::OnInitDialog()
{
    const BOOL result = AuditViewBaseTab::OnInitDialog();
    if (TableControl* table = Table())
        table->Table().SetStyles(TableInteractor::TBS_COLHEADS | TableInteractor::TBS_ROWHEADS |
                                 TableInteractor::TBS_GRID | TableInteractor::TBS_ROWSELECT);
    return result;
}

void ResultTrailTab::LoadPage()
{
    Result* result = currentResult();
    TableControl* table = Table();
    if (result == nullptr || table == nullptr)
        return;
    // The table and m_rows hold raw pointers into m_trails, so both let go of them before the
    // query replaces the records.
    table->Table().RemoveAllRows();
    m_rows.clear();
    // A result without an injection id of its own has it looked up by result id; if the result id
    // is null too, the injection stays null.
    quint32 injection = result->injId;
    if (injection == GetNULL_IDENT() && result->id != GetNULL_IDENT())
        injection = Result::GetInjId(result->id);
    // The from date limits the query itself: a long trail is never read whole.
    ResultTrails::GetResultTrails(result->resultSetId, result->id, injection, ResultTrails::kWholeTrail,
                                  m_tabs->FromDate(), OraDate(), m_trails);
    // Columns are set only when there are none, so a reload keeps the layout in use.
    if (table->Table().NumCols() == 0)
        table->Table().SetCols(ResultTrail::GetFieldDefs());
    for (ResultTrail& trail : m_trails)
        m_rows.push_back(&trail);
    showRows();
}

void ResultTrailTab::showRows()
{
    TableControl* table = Table();
    if (table == nullptr)
        return;
    std::vector<void*> rows(m_rows.begin(), m_rows.end());
    table->SetRows(std::move(rows));
}

void ResultTrailTab::OnHeadingClicked(NMHDR* pNotify, LRESULT* pResult)
{
    const auto* notice = reinterpret_cast<const NMTABLE*>(pNotify);
    *pResult = 0;
    if (!AuditTableSort::MaySort(0, m_rows.size()))
        return;
    sortBy(notice->fieldId);
    *pResult = 1;
}

void ResultTrailTab::sortBy(int fieldId)
{
    const FieldDef* field = ResultTrail::GetFieldDefs().GetDef(fieldId);
    if (field == nullptr)
        return;
    // The flag starts false: the first click makes it true and passes false to Sort, the second
    // passes true. Changing column does not restart the sequence.
    m_ascending = !m_ascending;
    if (TableControl* table = Table())
        table->Table().RemoveAllRows();
    AuditTableSort::Sort(m_rows, *field, !m_ascending);
    showRows();
}

void ResultTrailTab::OnSizePage(int cx, int cy)
{
    // Keeps a margin of 7 on each side: a width of 200 gives 186, and a width of 10 gives 0 rather
    // than -4.
    if (TableControl* table = Table())
        table->MoveWindow(7, 7, std::max(cx - 14, 0), std::max(cy - 14, 0));
}

void ResultTrailTab::ResetPage()
{
    AuditViewBaseTab::ResetPage();
    if (TableControl* table = Table()) {
        table->Table().RemoveAllRows();
        table->Table().SetDefTable(DefTable());
        table->Table().SetCols(ResultTrail::GetFieldDefs());
    }
}

void ResultTrailTab::SerializePage(CArchive& ar)
{
    AuditViewBaseTab::SerializePage(ar);
    TableControl* table = Table();
    if (ar.IsStoring()) {
        ar << qint32(1);
        // Without a table an empty layout is still written, because reading expects one after the
        // version.
        DefTable layout = table != nullptr ? table->Table().GetDefTable() : DefTable();
        layout.Serialize(ar);
        return;
    }
    qint32 version = 0;
    ar >> version;
    DefTable layout;
    layout.Serialize(ar);
    if (table != nullptr && !layout.WaitingForColumns())
        table->Table().SetDefTable(layout);
}
