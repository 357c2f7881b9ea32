#include "PurityFormView.h"

#include <base/ui/FieldExchange.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <model/data/ResultPDA.h>
#include <resources/Resources.h>
#include <resources/purity_ids.h>
#include <resources/spectraviews_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <views/TableControl.h>

IMPLEMENT_DYNCREATE(PurityFormView, MFormView)

BEGIN_MESSAGE_MAP(PurityFormView, MFormView)
ON_NOTIFY(TableControl::TCN_SELCHANGED, IDC_PURITY_TABLE, &PurityFormView::OnPurityRowSelected)
ON_CBN_SELENDOK(IDC_PURITY_PEAKS, &PurityFormView::OnPeakChosen)
ON_WM_SIZE()
ON_NOTIFY(kTabSwitchNotice, kTabStripId, &PurityFormView::OnTabSwitched)
END_MESSAGE_MAP()

namespace {

// Pixels between the table and the form's edges and the fields above it.
constexpr int kPurityTableMargin = 10;

// The selected peak's fields, by their controls.
constexpr IdMap kPurityPeakFields[] = {
    {IDC_PURITY_RETENTION_TIME, 30624},
    {IDC_PURITY_ANGLE, 30690},
    {IDC_PURITY_THRESHOLD, 30691},
};

} // namespace

PurityFormView::PurityFormView() : MFormView(IDD_PURITY_FORM)
{
    TableControl::Register();
}

PurityFormView::~PurityFormView() = default;

ReviewDoc* PurityFormView::document() const
{
    return dynamic_cast<ReviewDoc*>(GetDocument());
}

RvData* PurityFormView::mainEntry() const
{
    ReviewDoc* doc = document();
    return doc != nullptr ? doc->GetMainEntry(doc->m_pCurrentEntry, doc->m_entries) : nullptr;
}

TableControl* PurityFormView::GetPurityTable() const
{
    return DYNAMIC_DOWNCAST(TableControl, GetDlgItem(IDC_PURITY_TABLE));
}

void PurityFormView::DoDataExchange(CDataExchange* pDX)
{
    MFormView::DoDataExchange(pDX);
    // The fields only show what processing measured: nothing goes back into the peak.
    if (pDX->m_bSaveAndValidate)
        return;
    const FieldDefs& defs = PeakPDA::GetFieldDefs();
    for (const IdMap& field : kPurityPeakFields) {
        if (m_hasPeak)
            DDX_Field(pDX, field.ctlId, *defs.GetDef(field.fieldId), &m_peak, 0, 1, 0);
        else
            SetDlgItemText(field.ctlId, "");
    }
}

void PurityFormView::OnInitialUpdate()
{
    MFormView::OnInitialUpdate();
    fillPeaks();
    fillLabel();
    if (TableControl* table = GetPurityTable()) {
        table->Table().SetCols(Purity::GetFieldDefs());
        if (ReviewDoc* doc = document(); doc != nullptr && doc->m_pPurityTableDefs)
            table->Table().SetDefTable(*doc->m_pPurityTableDefs);
    }
    refresh();
    layoutTable();
}

void PurityFormView::fillPeaks()
{
    auto* selector = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_PURITY_PEAKS));
    if (selector == nullptr)
        return;
    selector->ResetContent();
    RvData* entry = mainEntry();
    if (entry == nullptr || entry->m_pResult == nullptr)
        return;
    for (const Peak& peak : entry->m_pResult->peaks)
        selector->AddString(!peak.name.IsEmpty()
                                ? peak.name
                                : Resources::format(IDS_PURITY_UNNAMED_PEAK, peak.retentionTime));
    selector->SetCurSel(entry->m_nSelPeak);
}

void PurityFormView::fillLabel()
{
    RvData* entry = mainEntry();
    if (entry == nullptr) {
        SetDlgItemText(IDC_PURITY_POSITION, "");
        return;
    }
    const int count = entry->m_pResult != nullptr ? int(entry->m_pResult->peaks.size()) : 0;
    SetDlgItemText(IDC_PURITY_POSITION,
                   count > 0 ? Resources::format(IDS_PURITY_PEAK_POSITION, entry->m_nSelPeak + 1, count)
                             : Resources::format(IDS_PURITY_PEAK_POSITION, 0, 0));
}

void PurityFormView::takePeak()
{
    m_peak = PeakPDA();
    RvData* entry = mainEntry();
    const Result* result = entry != nullptr ? entry->m_pResult : nullptr;
    m_hasPeak = result != nullptr && entry->m_nSelPeak >= 0 && entry->m_nSelPeak < int(result->peaks.size());
    if (!m_hasPeak)
        return;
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
    for (Purity& row : m_peak.purity)
        rows.push_back(&row);
    table->Table().ClearSelected(false, TableInteractor::kProgramReason);
    table->SetRows(std::move(rows));
    selectPurityRow();
}

void PurityFormView::selectPurityRow()
{
    TableControl* table = GetPurityTable();
    RvData* entry = mainEntry();
    if (table == nullptr)
        return;
    table->Table().ClearSelected(false, TableInteractor::kProgramReason);
    const int spectrum = entry != nullptr ? entry->m_nSel4 : -1;
    if (!m_hasPeak || spectrum < 0 || spectrum >= m_peak.GetNumPDASpectra())
        return;
    table->Table().SelectRow(nullptr, spectrum, true, TableInteractor::kProgramReason);
    table->Table().MakeRowVisible(spectrum);
}

void PurityFormView::refresh()
{
    fillLabel();
    takePeak();
    fillPurity();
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
        if (auto* selected = reviewhint::kSelectedPeak.Read(lHint, pHint); selected && selected->value)
            if (auto* selector = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_PURITY_PEAKS)))
                selector->SetCurSel(*selected->value);
        refresh();
        return;
    case reviewhint::kCurrentSpectrum:
        selectPurityRow();
        return;
    default:
        return;
    }
}

void PurityFormView::OnPurityRowSelected(NMHDR* header, LRESULT*)
{
    const auto* notice = reinterpret_cast<const NMTABLE*>(header);
    TableControl* table = GetPurityTable();
    RvData* entry = mainEntry();
    ReviewDoc* doc = document();
    // A row leaving the selection tells of itself too: only the row now selected counts.
    if (table == nullptr || entry == nullptr || doc == nullptr || notice->row < 0 ||
        !table->Table().IsRowSelected(notice->row) || entry->m_nSel4 == notice->row)
        return;
    entry->m_nSel4 = notice->row;
    doc->UpdateAllViews(nullptr, reviewhint::kCurrentSpectrum.code);
}

void PurityFormView::OnPeakChosen()
{
    auto* selector = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_PURITY_PEAKS));
    ReviewDoc* doc = document();
    RvData* entry = mainEntry();
    if (selector == nullptr || doc == nullptr)
        return;
    if (doc->m_bBusy != 0) {
        if (entry != nullptr)
            selector->SetCurSel(entry->m_nSelPeak);
        else
            selector->ResetContent();
        return;
    }
    if (entry == nullptr)
        return;
    entry->m_nSelPeak = selector->GetCurSel();
    doc->UpdateAllViews(nullptr, reviewhint::kSelectedPeak, &entry->m_nSelPeak);
}

void PurityFormView::OnSize(UINT nType, int cx, int cy)
{
    MFormView::OnSize(nType, cx, cy);
    layoutTable();
}

void PurityFormView::layoutTable()
{
    AttachTableCtrl(IDC_PURITY_TABLE, IDC_PURITY_RETENTION_TIME, nullptr, 0, kPurityTableMargin);
}

void PurityFormView::OnTabSwitched(NMHDR* pNotify, LRESULT* pResult)
{
    OnTabSwitch(pNotify, pResult);
    layoutTable();
}
