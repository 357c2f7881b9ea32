/*
 * Keeps a peak selector, a position text and a table in step with the review document. Derived
 * forms call the fill and follow helpers from their own update handlers; a choice by the user is
 * stored in an `RvData` index first and then announced through `UpdateAllViews`, which also
 * reaches the form that sent it. Each helper looks up its control and entry anew and returns
 * quietly when one is missing.
 */
#include "PeakChoiceFormView.h"

#include <framework/ui/windows/CComboBox.h>
#include <model/data/Result.h>
#include <resources/Resources.h>
#include <resources/purity_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <views/TableControl.h>

IMPLEMENT_DYNAMIC(PeakChoiceFormView, MFormView)

BEGIN_MESSAGE_MAP(PeakChoiceFormView, MFormView)
ON_WM_SIZE()
ON_NOTIFY(kTabSwitchNotice, kTabStripId, &PeakChoiceFormView::OnTabSwitched)
END_MESSAGE_MAP()

namespace {

// Pixels between the table and the form's edges and the fields above it.
constexpr int kPeakChoiceTableMargin = 10;

} // namespace

PeakChoiceFormView::PeakChoiceFormView(UINT templateId, const Controls& controls)
    : MFormView(templateId), m_controls(controls)
{
    // Done at construction, ahead of the form's window and the table control in its template.
    TableControl::Register();
}

PeakChoiceFormView::~PeakChoiceFormView() = default;

ReviewDoc* PeakChoiceFormView::document() const
{
    return dynamic_cast<ReviewDoc*>(GetDocument());
}

RvData* PeakChoiceFormView::mainEntry() const
{
    ReviewDoc* doc = document();
    return doc != nullptr ? doc->GetMainEntry(doc->m_pCurrentEntry, doc->m_entries) : nullptr;
}

RvData* PeakChoiceFormView::choosingEntry() const
{
    // An override may direct the choice to another entry; the list and the position still come
    // from the main entry.
    return mainEntry();
}

CString PeakChoiceFormView::peakLabel(const Peak& peak) const
{
    return !peak.name.IsEmpty() ? peak.name : Resources::format(IDS_PURITY_UNNAMED_PEAK, peak.retentionTime);
}

void PeakChoiceFormView::fillPeaks()
{
    auto* selector = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(m_controls.peaks));
    if (selector == nullptr)
        return;
    // Emptied before the entry is checked, so a review without a result shows no peaks of an
    // earlier one.
    selector->ResetContent();
    RvData* entry = mainEntry();
    if (entry == nullptr || entry->m_pResult == nullptr)
        return;
    // Peaks are added in result order because `OnPeakChosen` stores the list index as the peak
    // index; a sorting combo box would break that.
    for (const Peak& peak : entry->m_pResult->peaks)
        selector->AddString(peakLabel(peak));
    selector->SetCurSel(entry->m_nSelPeak);
}

void PeakChoiceFormView::fillPosition()
{
    if (m_controls.position == 0)
        return;
    RvData* entry = mainEntry();
    if (entry == nullptr) {
        SetDlgItemText(m_controls.position, "");
        return;
    }
    const int count = entry->m_pResult != nullptr ? int(entry->m_pResult->peaks.size()) : 0;
    // The stored index counts from 0 and the text from 1: index 1 of 3 peaks gives 2 and 3, while
    // an empty result gives 0 and 0.
    SetDlgItemText(m_controls.position,
                   count > 0 ? Resources::format(IDS_PURITY_PEAK_POSITION, entry->m_nSelPeak + 1, count)
                             : Resources::format(IDS_PURITY_PEAK_POSITION, 0, 0));
}

void PeakChoiceFormView::followSelectedPeak(uint32_t lHint, CObject* pHint)
{
    auto* selector = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(m_controls.peaks));
    if (selector == nullptr)
        return;
    if (auto* selected = reviewhint::kSelectedPeak.Read(lHint, pHint); selected && selected->value)
        selector->SetCurSel(*selected->value);
    else if (RvData* entry = mainEntry())
        selector->SetCurSel(entry->m_nSelPeak);
}

void PeakChoiceFormView::showRow(int row, int count)
{
    auto* table = DYNAMIC_DOWNCAST(TableControl, GetDlgItem(m_controls.table));
    if (table == nullptr)
        return;
    // Clearing comes before the range check, so a row of -1 leaves nothing selected.
    table->Table().ClearSelected(false, TableInteractor::kProgramReason);
    if (row < 0 || row >= count)
        return;
    table->Table().SelectRow(nullptr, row, true, TableInteractor::kProgramReason);
    table->Table().MakeRowVisible(row);
}

void PeakChoiceFormView::takeChosenRow(const NMHDR* header, int RvData::*chosen, uint32_t hint)
{
    const auto* notice = reinterpret_cast<const NMTABLE*>(header);
    auto* table = DYNAMIC_DOWNCAST(TableControl, GetDlgItem(m_controls.table));
    RvData* entry = mainEntry();
    ReviewDoc* doc = document();
    // A row leaving the selection tells of itself too: only the row now selected counts.
    if (table == nullptr || entry == nullptr || doc == nullptr || notice->row < 0 ||
        !table->Table().IsRowSelected(notice->row) || entry->*chosen == notice->row)
        return;
    // Stored before the hint goes out, so views read the new row. With 2 stored, a notice for row
    // 5 stores 5 and sends the hint; a second notice for row 5 ends at the comparison above.
    entry->*chosen = notice->row;
    doc->UpdateAllViews(nullptr, hint);
}

void PeakChoiceFormView::OnPeakChosen()
{
    auto* selector = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(m_controls.peaks));
    ReviewDoc* doc = document();
    RvData* entry = choosingEntry();
    if (selector == nullptr || doc == nullptr)
        return;
    if (doc->m_bBusy != 0) {
        // The combo box has already moved by now, so it is put back on the stored peak; -1 clears
        // it when there is no entry.
        selector->SetCurSel(entry != nullptr ? entry->m_nSelPeak : -1);
        return;
    }
    if (entry == nullptr)
        return;
    entry->m_nSelPeak = selector->GetCurSel();
    doc->UpdateAllViews(nullptr, reviewhint::kSelectedPeak, &entry->m_nSelPeak);
}

void PeakChoiceFormView::OnSize(UINT nType, int cx, int cy)
{
    MFormView::OnSize(nType, cx, cy);
    layoutTable();
}

void PeakChoiceFormView::layoutTable()
{
    AttachTableCtrl(m_controls.table, m_controls.tableAnchor, nullptr, 0, kPeakChoiceTableMargin);
}

void PeakChoiceFormView::OnTabSwitched(NMHDR* pNotify, LRESULT* pResult)
{
    OnTabSwitch(pNotify, pResult);
    layoutTable();
}
