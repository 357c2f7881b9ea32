/*
 * Shows one peak's purity from a private copy, `m_peak`, that feeds both the fields and the table.
 * `refresh` rebuilds everything from the main entry in a fixed order: copy the peak, hand its
 * purity rows to the table, then write the fields. Document hints lead either to that full refresh
 * or, for a change of spectrum, just to moving the table's selection. Choices made in the form
 * travel out through the base class and come back as such hints.
 */
#include "PurityFormView.h"

#include <base/ui/FieldExchange.h>
#include <framework/ui/windows/CDataExchange.h>
#include <model/data/ResultPDA.h>
#include <resources/spectraviews_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <views/TableControl.h>

IMPLEMENT_DYNCREATE(PurityFormView, PeakChoiceFormView)

BEGIN_MESSAGE_MAP(PurityFormView, PeakChoiceFormView)
ON_NOTIFY(TableControl::TCN_SELCHANGED, IDC_PURITY_TABLE, &PurityFormView::OnPurityRowSelected)
ON_CBN_SELENDOK(IDC_PURITY_PEAKS, &PurityFormView::OnPeakChosen)
END_MESSAGE_MAP()

namespace {

// The selected peak's fields, by their controls.
constexpr IdMap kPurityPeakFields[] = {
    {IDC_PURITY_RETENTION_TIME, 30624},
    {IDC_PURITY_ANGLE, 30690},
    {IDC_PURITY_THRESHOLD, 30691},
};

} // namespace

PurityFormView::PurityFormView()
    : PeakChoiceFormView(IDD_PURITY_FORM,
                         {IDC_PURITY_PEAKS, IDC_PURITY_POSITION, IDC_PURITY_TABLE, IDC_PURITY_RETENTION_TIME})
{
}

PurityFormView::~PurityFormView() = default;

TableControl* PurityFormView::GetPurityTable() const
{
    return DYNAMIC_DOWNCAST(TableControl, GetDlgItem(IDC_PURITY_TABLE));
}

void PurityFormView::DoDataExchange(CDataExchange* pDX)
{
    PeakChoiceFormView::DoDataExchange(pDX);
    // The fields only show what processing measured: nothing goes back into the peak.
    if (pDX->m_bSaveAndValidate)
        return;
    const FieldDefs& defs = PeakPDA::GetFieldDefs();
    for (const IdMap& field : kPurityPeakFields) {
        // Without a peak the fields are blanked, so they don't keep the values of the one shown
        // before.
        if (m_hasPeak)
            DDX_Field(pDX, field.ctlId, *defs.GetDef(field.fieldId), &m_peak, 0, 1, 0);
        else
            SetDlgItemText(field.ctlId, "");
    }
}

void PurityFormView::OnInitialUpdate()
{
    PeakChoiceFormView::OnInitialUpdate();
    fillPeaks();
    fillPosition();
    if (TableControl* table = GetPurityTable()) {
        // Columns and the table definition are set before `refresh` hands over the first rows.
        table->Table().SetCols(Purity::GetFieldDefs());
        if (ReviewDoc* doc = document(); doc != nullptr && doc->m_pPurityTableDefs)
            table->Table().SetDefTable(*doc->m_pPurityTableDefs);
    }
    refresh();
    layoutTable();
}

void PurityFormView::takePeak()
{
    // Starts from an empty peak, so nothing of the previous one remains when the result, the index
    // or the purity is missing. This discards the entries the table's rows point to, so
    // `fillPurity` has to follow.
    m_peak = PeakPDA();
    RvData* entry = mainEntry();
    const Result* result = entry != nullptr ? entry->m_pResult : nullptr;
    m_hasPeak = result != nullptr && entry->m_nSelPeak >= 0 && entry->m_nSelPeak < int(result->peaks.size());
    if (!m_hasPeak)
        return;
    // The result holds plain peaks: their common part is copied here, and the purity is filled in
    // separately below.
    static_cast<Peak&>(m_peak) = result->peaks[std::size_t(entry->m_nSelPeak)];
    // Only a PDA result has purity to show; another keeps its peaks in the selector and no rows.
    if (const auto* pda = dynamic_cast<const ResultPDA*>(result);
        pda != nullptr && result->resultType == Result::kPdaResultType)
        pda->FillPurity(entry->m_nSelPeak, m_peak);
}

void PurityFormView::fillPurity()
{
    TableControl* table = GetPurityTable();
    if (table == nullptr)
        return;
    std::vector<void*> rows;
    // The table gets the addresses of the entries, so `m_peak.purity` must not grow or be replaced
    // until new rows are set.
    for (Purity& row : m_peak.purity)
        rows.push_back(&row);
    table->Table().ClearSelected(false, TableInteractor::kProgramReason);
    table->SetRows(std::move(rows));
    selectPurityRow();
}

void PurityFormView::selectPurityRow()
{
    RvData* entry = mainEntry();
    // Without a peak the count is 0, which makes every row out of range and leaves none selected.
    showRow(entry != nullptr ? entry->m_nSel4 : -1, m_hasPeak ? m_peak.GetNumPDASpectra() : 0);
}

void PurityFormView::refresh()
{
    fillPosition();
    takePeak();
    fillPurity();
    // Runs `DoDataExchange` in its writing direction, which reads `m_peak` and `m_hasPeak`; it
    // must therefore come after `takePeak`.
    UpdateData(FALSE);
    Invalidate();
}

void PurityFormView::OnUpdate(CView*, uint32_t lHint, CObject* pHint)
{
    switch (lHint) {
    case reviewhint::kEntryChanged:
    case reviewhint::kCurrentEntry:
        fillPeaks();
        refresh();
        return;
    case reviewhint::kSelectedPeak:
        followSelectedPeak(lHint, pHint);
        refresh();
        return;
    case reviewhint::kCurrentSpectrum:
        // The peak is unchanged, so the rows stay and just the selection moves.
        selectPurityRow();
        return;
    default:
        return;
    }
}

void PurityFormView::OnPurityRowSelected(NMHDR* header, LRESULT*)
{
    // The hint comes back to this form through `OnUpdate`, which selects the same row again by
    // program.
    takeChosenRow(header, &RvData::m_nSel4, reviewhint::kCurrentSpectrum.code);
}
