/*
 * Fills the slice table of the result window from the chosen peak, slice mode and count.
 * DoDataExchange moves mode and count between the controls, m_record and the review document, and
 * recompute then works from m_record alone, rebuilding m_rows and the table's pointers into it. An
 * UpdateData therefore has to come before recompute whenever mode or count may have changed.
 * Update hints from the document take the same path as the user's choices.
 */
#include "DistributionFormView.h"

#include "DistributionSlices.h"
#include "ResultProjectOptions.h"

#include <base/ui/FieldExchange.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Result.h>
#include <resources/Resources.h>
#include <resources/resultviews_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <views/DefTable.h>
#include <views/TableControl.h>

IMPLEMENT_DYNCREATE(DistributionFormView, PeakChoiceFormView)

BEGIN_MESSAGE_MAP(DistributionFormView, PeakChoiceFormView)
ON_CBN_SELENDOK(IDC_DIST_PEAKS, &DistributionFormView::OnPeakChosen)
ON_CBN_SELCHANGE(IDC_DIST_SLICE_MODE, &DistributionFormView::OnModeChosen)
ON_BN_CLICKED(IDC_DIST_SLICE_APPLY, &DistributionFormView::OnApplyCount)
END_MESSAGE_MAP()

namespace {

// The names come from one resource string split at line breaks; a name's position is the number of
// its mode.
std::vector<CString> modeNames()
{
    std::vector<CString> names;
    const QStringList all = QString(Resources::string(IDS_DIST_SLICE_MODES)).split('\n');
    for (const QString& name : all)
        names.emplace_back(name);
    return names;
}

} // namespace

DistributionFormView::DistributionFormView()
    : PeakChoiceFormView(IDD_DISTRIBUTION_FORM, {IDC_DIST_PEAKS, 0, IDC_DIST_TABLE, IDC_DIST_PEAKS})
{
}

DistributionFormView::~DistributionFormView() = default;

RvData* DistributionFormView::choosingEntry() const
{
    ReviewDoc* doc = document();
    return doc != nullptr ? doc->m_pCurrentEntry : nullptr;
}

TableControl* DistributionFormView::GetSliceTable() const
{
    return DYNAMIC_DOWNCAST(TableControl, GetDlgItem(IDC_DIST_TABLE));
}

void DistributionFormView::DoDataExchange(CDataExchange* pDX)
{
    PeakChoiceFormView::DoDataExchange(pDX);
    ReviewDoc* doc = document();
    auto* modes = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_DIST_SLICE_MODE));
    const FieldDef& count = *DefGPCDistTable::GetFieldDefs().GetDef(29923);
    if (pDX->m_bSaveAndValidate) {
        // Without a selection in the list, the mode already in the record stands.
        if (modes != nullptr && modes->GetCurSel() >= 0)
            m_record.sliceMode = int(modes->GetItemData(modes->GetCurSel()));
        DDX_Field(pDX, IDC_DIST_SLICE_COUNT, count, &m_record);
        if (doc != nullptr) {
            doc->m_nDistSliceMode = m_record.sliceMode;
            doc->m_nDistSliceCount = m_record.sliceCount;
        }
        return;
    }
    // The record has to be loaded before fillModes, which selects the list item by the record's
    // mode and may replace that mode.
    if (doc != nullptr) {
        m_record.sliceMode = doc->m_nDistSliceMode;
        m_record.sliceCount = doc->m_nDistSliceCount;
    }
    fillModes();
    DDX_Field(pDX, IDC_DIST_SLICE_COUNT, count, &m_record);
}

void DistributionFormView::fillModes()
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_DIST_SLICE_MODE));
    if (combo == nullptr)
        return;
    RvData* main = mainEntry();
    ReviewDoc* doc = document();
    const Result* result =
        doc != nullptr && doc->m_pCurrentEntry != nullptr ? doc->m_pCurrentEntry->m_pResult : nullptr;
    const std::vector<int> offered = distslices::Modes(result, main);
    const std::vector<CString> names = modeNames();
    combo->ResetContent();
    int selection = -1;
    for (const int mode : offered) {
        // A mode without a name in the resource gets an empty text instead of an index past the
        // end.
        const int item = combo->AddString(mode < int(names.size()) ? names[std::size_t(mode)] : CString());
        // The mode travels as item data, so reading the choice back does not depend on the item's
        // position in the list.
        combo->SetItemData(item, DWORD_PTR(mode));
        if (mode == m_record.sliceMode)
            selection = item;
    }
    // Modes puts the stored slices first, so item 0 matches kStored. If markers (3) were chosen
    // and the new result offers only 0, 1 and 2, nothing matches, and record and document both go
    // back to 0.
    if (selection < 0) {
        selection = 0;
        m_record.sliceMode = distslices::kStored;
        if (doc != nullptr)
            doc->m_nDistSliceMode = m_record.sliceMode;
    }
    combo->SetCurSel(selection);
}

void DistributionFormView::enableCount()
{
    // The count and its button matter only to the mode that cuts a chosen number of slices.
    const bool byCount = m_record.sliceMode == distslices::kCount;
    for (const int id : {int(IDC_DIST_SLICE_COUNT), int(IDC_DIST_SLICE_APPLY)})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(byCount);
}

void DistributionFormView::OnInitialUpdate()
{
    PeakChoiceFormView::OnInitialUpdate();
    fillPeaks();
    // This loads the mode through DoDataExchange, possibly falling back to the stored slices, so
    // enableCount and recompute have to follow it.
    UpdateData(FALSE);
    enableCount();
    recompute();
    layoutTable();
}

void DistributionFormView::recompute()
{
    CWaitCursor wait;
    TableControl* table = GetSliceTable();
    ReviewDoc* doc = document();
    if (table == nullptr || doc == nullptr)
        return;
    // The table lets go of its row pointers before the rows they point to are cleared.
    table->SetRows({});
    m_rows.clear();
    RvData* main = mainEntry();
    const int index = distslices::PeakIndex(doc->m_pCurrentEntry, main);
    const Result* result = main != nullptr ? main->m_pResult : nullptr;
    // The layout is set before the distribution is looked up, so a peak without one still gets the
    // columns that suit its result, with no rows under them.
    if (DefTable* defs =
            distslices::TableDefs(*doc, result, index, resultoptions::Has(resultoptions::kLsTables))) {
        table->Table().SetCols(Dist::GetFieldDefs());
        table->Table().SetDefTable(*defs);
    }
    const Dists* stored = distslices::DistributionOf(result, index);
    if (stored == nullptr)
        return;
    // Slices returns null for the stored mode, so the stored rows are taken directly; a null for
    // another mode leaves the table empty.
    if (m_record.sliceMode == distslices::kStored) {
        m_rows = stored->TableRows();
    } else if (const auto slices = distslices::Slices(*stored, m_record.sliceMode, m_record.sliceCount)) {
        m_rows = slices->TableRows();
    }
    std::vector<void*> rows;
    // Addresses are taken only once m_rows is complete, since a vector that grows may move its
    // elements. Any later change to m_rows needs new pointers in the table.
    for (Dist& row : m_rows)
        rows.push_back(&row);
    table->SetRows(std::move(rows));
}

void DistributionFormView::OnUpdate(CView*, uint32_t lHint, CObject* pHint)
{
    switch (lHint) {
    case reviewhint::kEntryChanged:
    case reviewhint::kCurrentEntry:
        fillPeaks();
        UpdateData(FALSE);
        enableCount();
        recompute();
        Invalidate();
        return;
    // The entry is the same, so the modes on offer need no refill; only the peak choice and the
    // rows follow.
    case reviewhint::kSelectedPeak:
        followSelectedPeak(lHint, pHint);
        recompute();
        Invalidate();
        return;
    default:
        return;
    }
}

void DistributionFormView::OnModeChosen()
{
    // When the exchange fails, the table keeps the rows it had.
    if (!UpdateData(TRUE))
        return;
    enableCount();
    recompute();
}

void DistributionFormView::OnApplyCount()
{
    if (UpdateData(TRUE))
        recompute();
}
