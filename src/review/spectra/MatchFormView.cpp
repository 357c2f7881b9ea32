/*
 * Shows the selected peak of the main entry and the library hits of that peak. refresh is the
 * centre: it copies the peak into m_peak, refills the table through fillHits and then pushes the
 * fields out through DoDataExchange. OnUpdate decides how much of this a hint needs. The table's
 * rows are pointers into the result's own hit lists, in the same order, so a row number is also an
 * index for the entry's m_nSel5.
 */
#include "MatchFormView.h"

#include "MatchSpectra.h"

#include <base/ui/FieldExchange.h>
#include <framework/ui/windows/CDataExchange.h>
#include <model/data/ChromDB.h>
#include <model/data/ResultMS.h>
#include <model/data/ResultPDA.h>
#include <resources/spectraviews_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <views/DefTable.h>
#include <views/TableControl.h>

IMPLEMENT_DYNCREATE(MatchFormView, PeakChoiceFormView)

BEGIN_MESSAGE_MAP(MatchFormView, PeakChoiceFormView)
ON_NOTIFY(TableControl::TCN_SELCHANGED, IDC_MATCH_TABLE, &MatchFormView::OnHitRowSelected)
ON_CBN_SELENDOK(IDC_MATCH_PEAKS, &MatchFormView::OnPeakChosen)
END_MESSAGE_MAP()

namespace {

// The selected peak's fields, by their controls.
constexpr IdMap kMatchPeakFields[] = {
    {IDC_MATCH_PEAK_NAME, 30623},
    {IDC_MATCH_RETENTION_TIME, 30624},
    {IDC_MATCH_AMOUNT, 30633},
};

} // namespace

// MS is the starting kind. hitsOfPeak and fillHits choose the hit type and columns by m_kind, so a
// form for another kind must set it before OnInitialUpdate fills the table.
MatchFormView::MatchFormView()
    : PeakChoiceFormView(IDD_MATCH_FORM,
                         {IDC_MATCH_PEAKS, IDC_MATCH_POSITION, IDC_MATCH_TABLE, IDC_MATCH_PEAK_NAME}),
      m_kind(ChromDB::kMS)
{
}

MatchFormView::~MatchFormView() = default;

TableControl* MatchFormView::GetHitTable() const
{
    return DYNAMIC_DOWNCAST(TableControl, GetDlgItem(IDC_MATCH_TABLE));
}

const Peak* MatchFormView::selectedPeak() const
{
    RvData* entry = mainEntry();
    const Result* result = entry != nullptr ? entry->m_pResult : nullptr;
    if (result == nullptr || entry->m_nSelPeak < 0 || entry->m_nSelPeak >= int(result->peaks.size()))
        return nullptr;
    return &result->peaks[std::size_t(entry->m_nSelPeak)];
}

// A selected peak implies an entry with a result, which is why `entry` is used below without a
// check of its own. The rows point at the hits themselves and hold only while the result keeps
// those lists unchanged.
std::vector<void*> MatchFormView::hitsOfPeak() const
{
    std::vector<void*> rows;
    RvData* entry = mainEntry();
    if (selectedPeak() == nullptr)
        return rows;
    // Generic because UV and MS hits are unrelated vector types; a null list adds no rows. The
    // const is cast away only because the table takes its rows as void*.
    const auto take = [&rows](const auto* hits) {
        if (hits != nullptr)
            for (const auto& hit : *hits)
                rows.push_back(const_cast<void*>(static_cast<const void*>(&hit)));
    };
    if (m_kind == ChromDB::kPDA) {
        const auto* pda = dynamic_cast<const ResultPDA*>(entry->m_pResult);
        take(pda != nullptr ? pda->MatchesOf(entry->m_nSelPeak) : nullptr);
    } else if (m_kind == ChromDB::kMS) {
        const auto* ms = dynamic_cast<const ResultMS*>(entry->m_pResult);
        take(ms != nullptr ? ms->MatchesOf(entry->m_nSelPeak) : nullptr);
    }
    return rows;
}

int MatchFormView::hitCount() const
{
    return int(hitsOfPeak().size());
}

void MatchFormView::DoDataExchange(CDataExchange* pDX)
{
    PeakChoiceFormView::DoDataExchange(pDX);
    // The fields only show the peak: nothing goes back into it.
    if (pDX->m_bSaveAndValidate)
        return;
    const FieldDefs& defs = PeakFieldRow::GetFieldDefs();
    // Without a peak the fields are blanked here, or they would go on showing the previous one.
    for (const IdMap& field : kMatchPeakFields) {
        if (m_hasPeak)
            DDX_Field(pDX, field.ctlId, *defs.GetDef(field.fieldId), &m_peak, 0, 1, 0);
        else
            SetDlgItemText(field.ctlId, "");
    }
}

void MatchFormView::OnInitialUpdate()
{
    PeakChoiceFormView::OnInitialUpdate();
    fillPeaks();
    fillPosition();
    if (TableControl* table = GetHitTable())
        table->Table().SetStyles(TableInteractor::TBS_COLHEADS | TableInteractor::TBS_ROWHEADS |
                                 TableInteractor::TBS_GRID | TableInteractor::TBS_ROWSELECT);
    refresh(true);
    layoutTable();
}

CString MatchFormView::peakLabel(const Peak& peak) const
{
    return matchspectra::PeakTitle(peak);
}

void MatchFormView::fillHits(bool resetLayout)
{
    TableControl* table = GetHitTable();
    if (table == nullptr)
        return;
    table->Table().ClearSelected(false, TableInteractor::kProgramReason);
    // The old rows go before any early return, so a form without a document or entry shows an
    // empty table rather than pointers to former hits.
    table->Table().RemoveAllRows();
    ReviewDoc* doc = document();
    if (doc == nullptr || mainEntry() == nullptr)
        return;
    // The columns depend on the kind, not on the peak, so a mere change of peak skips this and
    // keeps the layout as it stands.
    if (resetLayout) {
        const bool uv = m_kind == ChromDB::kPDA;
        const FieldDefs& fields = uv ? UVMatch::GetFieldDefs() : MSMatch::GetFieldDefs();
        table->Table().SetCols(fields);
        if (DefTable* def = (uv ? doc->m_pMatchPdaTableDefs : doc->m_pMatchMsTableDefs).get()) {
            // A layout that has no columns yet receives them before the table starts to use it.
            if (def->WaitingForColumns())
                def->SetColumns(fields, 0);
            table->Table().SetDefTable(*def);
        }
    }
    std::vector<void*> rows = hitsOfPeak();
    if (rows.empty())
        return;
    table->SetRows(std::move(rows));
    selectHitRow();
}

void MatchFormView::selectHitRow()
{
    RvData* entry = mainEntry();
    showRow(entry != nullptr ? entry->m_nSel5 : -1, hitCount());
}

void MatchFormView::refresh(bool resetLayout)
{
    fillPosition();
    // Starting from an empty row drops the values of the previous peak. The assignment below
    // copies just the Peak part, so the fields do not depend on the result's peak staying in
    // place.
    m_peak = PeakFieldRow();
    const Peak* peak = selectedPeak();
    m_hasPeak = peak != nullptr;
    if (m_hasPeak)
        static_cast<Peak&>(m_peak) = *peak;
    fillHits(resetLayout);
    // Calls DoDataExchange in the showing direction, so m_peak and m_hasPeak must be set by now.
    UpdateData(FALSE);
    Invalidate();
}

void MatchFormView::OnUpdate(CView*, uint32_t lHint, CObject* pHint)
{
    // A new or changed entry rebuilds the peak list, columns and rows; another peak replaces the
    // rows under the same columns; another hit only moves the selection.
    switch (lHint) {
    case reviewhint::kEntryChanged:
    case reviewhint::kCurrentEntry:
        fillPeaks();
        refresh(true);
        return;
    case reviewhint::kSelectedPeak:
        followSelectedPeak(lHint, pHint);
        refresh(false);
        return;
    case reviewhint::kCurrentHit:
        selectHitRow();
        return;
    default:
        return;
    }
}

void MatchFormView::OnHitRowSelected(NMHDR* header, LRESULT*)
{
    // The row goes into m_nSel5, and the hint named here is the one OnUpdate answers with
    // selectHitRow, without refilling the table.
    takeChosenRow(header, &RvData::m_nSel5, reviewhint::kCurrentHit.code);
}
