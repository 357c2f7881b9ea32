#include "MatchFormView.h"

#include <base/ui/FieldExchange.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <model/data/ChromDB.h>
#include <model/data/ResultPDA.h>
#include <resources/Resources.h>
#include <resources/purity_ids.h>
#include <resources/spectraviews_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <views/DefTable.h>
#include <views/TableControl.h>

IMPLEMENT_DYNCREATE(MatchFormView, MFormView)

BEGIN_MESSAGE_MAP(MatchFormView, MFormView)
ON_NOTIFY(TableControl::TCN_SELCHANGED, IDC_MATCH_TABLE, &MatchFormView::OnHitRowSelected)
ON_CBN_SELENDOK(IDC_MATCH_PEAKS, &MatchFormView::OnPeakChosen)
ON_WM_SIZE()
ON_NOTIFY(kTabSwitchNotice, kTabStripId, &MatchFormView::OnTabSwitched)
END_MESSAGE_MAP()

namespace {

// Pixels between the hit table and the form's edges and the fields above it.
constexpr int kMatchTableMargin = 10;

// The selected peak's fields, by their controls.
constexpr IdMap kMatchPeakFields[] = {
    {IDC_MATCH_PEAK_NAME, 30623},
    {IDC_MATCH_RETENTION_TIME, 30624},
    {IDC_MATCH_AMOUNT, 30633},
};

} // namespace

MatchFormView::MatchFormView() : MFormView(IDD_MATCH_FORM), m_kind(ChromDB::kMS)
{
    TableControl::Register();
}

MatchFormView::~MatchFormView() = default;

ReviewDoc* MatchFormView::document() const
{
    return dynamic_cast<ReviewDoc*>(GetDocument());
}

RvData* MatchFormView::mainEntry() const
{
    ReviewDoc* doc = document();
    return doc != nullptr ? doc->GetMainEntry(doc->m_pCurrentEntry, doc->m_entries) : nullptr;
}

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

std::vector<void*> MatchFormView::hitsOfPeak() const
{
    std::vector<void*> rows;
    RvData* entry = mainEntry();
    if (selectedPeak() == nullptr || m_kind != ChromDB::kPDA)
        return rows; // processing keeps no library hits of MS peaks
    const auto* pda = dynamic_cast<const ResultPDA*>(entry->m_pResult);
    const std::vector<UVMatch>* hits = pda != nullptr ? pda->MatchesOf(entry->m_nSelPeak) : nullptr;
    if (hits != nullptr)
        for (const UVMatch& hit : *hits)
            rows.push_back(const_cast<UVMatch*>(&hit));
    return rows;
}

int MatchFormView::hitCount() const
{
    return int(hitsOfPeak().size());
}

void MatchFormView::DoDataExchange(CDataExchange* pDX)
{
    MFormView::DoDataExchange(pDX);
    // The fields only show the peak: nothing goes back into it.
    if (pDX->m_bSaveAndValidate)
        return;
    const FieldDefs& defs = PeakFieldRow::GetFieldDefs();
    for (const IdMap& field : kMatchPeakFields) {
        if (m_hasPeak)
            DDX_Field(pDX, field.ctlId, *defs.GetDef(field.fieldId), &m_peak, 0, 1, 0);
        else
            SetDlgItemText(field.ctlId, "");
    }
}

void MatchFormView::OnInitialUpdate()
{
    MFormView::OnInitialUpdate();
    fillPeaks();
    fillLabel();
    if (TableControl* table = GetHitTable())
        table->Table().SetStyles(TableInteractor::TBS_COLHEADS | TableInteractor::TBS_ROWHEADS |
                                 TableInteractor::TBS_GRID | TableInteractor::TBS_ROWSELECT);
    refresh(true);
    layoutTable();
}

void MatchFormView::fillPeaks()
{
    auto* selector = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_MATCH_PEAKS));
    if (selector == nullptr)
        return;
    selector->ResetContent();
    RvData* entry = mainEntry();
    if (entry == nullptr || entry->m_pResult == nullptr)
        return;
    for (const Peak& peak : entry->m_pResult->peaks)
        selector->AddString(peak.name.IsEmpty()
                                ? Resources::format(IDS_PURITY_UNNAMED_PEAK, peak.retentionTime)
                                : Resources::format(IDS_MATCH_NAMED_PEAK, peak.name, peak.retentionTime));
    selector->SetCurSel(entry->m_nSelPeak);
}

void MatchFormView::fillLabel()
{
    RvData* entry = mainEntry();
    if (entry == nullptr) {
        SetDlgItemText(IDC_MATCH_POSITION, "");
        return;
    }
    const int count = entry->m_pResult != nullptr ? int(entry->m_pResult->peaks.size()) : 0;
    SetDlgItemText(IDC_MATCH_POSITION, count > 0
                                           ? Resources::format(IDS_PURITY_PEAK_POSITION, entry->m_nSelPeak + 1, count)
                                           : Resources::format(IDS_PURITY_PEAK_POSITION, 0, 0));
}

void MatchFormView::fillHits(bool resetLayout)
{
    TableControl* table = GetHitTable();
    if (table == nullptr)
        return;
    table->Table().ClearSelected(false, TableInteractor::kProgramReason);
    table->Table().RemoveAllRows();
    ReviewDoc* doc = document();
    if (doc == nullptr || mainEntry() == nullptr)
        return;
    if (resetLayout) {
        const bool uv = m_kind == ChromDB::kPDA;
        const FieldDefs& fields = uv ? UVMatch::GetFieldDefs() : MSMatch::GetFieldDefs();
        table->Table().SetCols(fields);
        if (DefTable* def = (uv ? doc->m_pMatchPdaTableDefs : doc->m_pMatchMsTableDefs).get()) {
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
    TableControl* table = GetHitTable();
    RvData* entry = mainEntry();
    if (table == nullptr)
        return;
    table->Table().ClearSelected(false, TableInteractor::kProgramReason);
    const int hit = entry != nullptr ? entry->m_nSel5 : -1;
    if (hit < 0 || hit >= hitCount())
        return;
    table->Table().SelectRow(nullptr, hit, true, TableInteractor::kProgramReason);
    table->Table().MakeRowVisible(hit);
}

void MatchFormView::refresh(bool resetLayout)
{
    fillLabel();
    m_peak = PeakFieldRow();
    const Peak* peak = selectedPeak();
    m_hasPeak = peak != nullptr;
    if (m_hasPeak)
        static_cast<Peak&>(m_peak) = *peak;
    fillHits(resetLayout);
    UpdateData(FALSE);
    Invalidate();
}

void MatchFormView::OnUpdate(CView*, uint32_t lHint, CObject*)
{
    switch (lHint) {
    case reviewhint::kEntryChanged:
    case reviewhint::kCurrentEntry:
        fillPeaks();
        refresh(true);
        return;
    case reviewhint::kSelectedPeak:
        if (RvData* entry = mainEntry())
            if (auto* selector = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_MATCH_PEAKS)))
                selector->SetCurSel(entry->m_nSelPeak);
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
    const auto* notice = reinterpret_cast<const NMTABLE*>(header);
    TableControl* table = GetHitTable();
    RvData* entry = mainEntry();
    ReviewDoc* doc = document();
    // A row leaving the selection tells of itself too: only the row now selected counts.
    if (table == nullptr || entry == nullptr || doc == nullptr || notice->row < 0 ||
        !table->Table().IsRowSelected(notice->row) || entry->m_nSel5 == notice->row)
        return;
    entry->m_nSel5 = notice->row;
    doc->UpdateAllViews(nullptr, reviewhint::kCurrentHit.code);
}

void MatchFormView::OnPeakChosen()
{
    auto* selector = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_MATCH_PEAKS));
    ReviewDoc* doc = document();
    RvData* entry = mainEntry();
    if (selector == nullptr || doc == nullptr)
        return;
    if (doc->m_bBusy != 0) {
        selector->SetCurSel(entry != nullptr ? entry->m_nSelPeak : -1);
        return;
    }
    if (entry == nullptr)
        return;
    entry->m_nSelPeak = selector->GetCurSel();
    doc->UpdateAllViews(nullptr, reviewhint::kSelectedPeak, &entry->m_nSelPeak);
}

void MatchFormView::OnSize(UINT nType, int cx, int cy)
{
    MFormView::OnSize(nType, cx, cy);
    layoutTable();
}

void MatchFormView::layoutTable()
{
    AttachTableCtrl(IDC_MATCH_TABLE, IDC_MATCH_PEAK_NAME, nullptr, 0, kMatchTableMargin);
}

void MatchFormView::OnTabSwitched(NMHDR* pNotify, LRESULT* pResult)
{
    OnTabSwitch(pNotify, pResult);
    layoutTable();
}
