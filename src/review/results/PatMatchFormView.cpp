/*
 * Shows the pattern sweep as three text fields and a table of regions. fillTable does the work: it
 * makes sure the entry has a sweep, then rebuilds the strings and m_rows, and UpdateData(FALSE)
 * has to follow to bring the strings to the controls. The table works on pointers into m_rows, so
 * the two are replaced together. A chosen row goes through ActivateRow to the review's region and
 * on to the plot.
 */
#include "PatMatchFormView.h"

#include "PatternMatchPlotView.h"

#include <framework/ui/windows/CDataExchange.h>
#include <model/data/Chrom2D.h>
#include <model/data/ProcMeth.h>
#include <resources/resultviews_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/ReviewSweep.h>
#include <views/DefTable.h>
#include <views/TableControl.h>

IMPLEMENT_DYNCREATE(PatMatchFormView, MFormView)

BEGIN_MESSAGE_MAP(PatMatchFormView, MFormView)
ON_WM_SIZE()
ON_NOTIFY(TableControl::TCN_SELCHANGED, IDC_PATMATCH_TABLE, &PatMatchFormView::OnRowSelected)
ON_NOTIFY(1825, 59905, &PatMatchFormView::OnTabSwitched)
END_MESSAGE_MAP()

namespace {
constexpr int kTableMargin = 10;
} // namespace

PatMatchFormView::PatMatchFormView() : MFormView(IDD_PATTERN_MATCH_FORM)
{
    // Done in the constructor, ahead of the form's window, because a dialog template cannot create
    // a control whose window class is not yet registered.
    TableControl::Register();
}
PatMatchFormView::~PatMatchFormView() = default;

ReviewDoc* PatMatchFormView::document() const
{
    return dynamic_cast<ReviewDoc*>(GetDocument());
}

TableControl* PatMatchFormView::GetRegionTable() const
{
    return DYNAMIC_DOWNCAST(TableControl, GetDlgItem(IDC_PATMATCH_TABLE));
}

void PatMatchFormView::OnInitialUpdate()
{
    MFormView::OnInitialUpdate();
    AttachTableCtrl(IDC_PATMATCH_TABLE, IDC_PATMATCH_REGIONS_LABEL, nullptr, 0, kTableMargin);
    fillTable();
    UpdateData(FALSE);
}

void PatMatchFormView::OnSize(UINT nType, int cx, int cy)
{
    MFormView::OnSize(nType, cx, cy);
    AttachTableCtrl(IDC_PATMATCH_TABLE, IDC_PATMATCH_REGIONS_LABEL, nullptr, 0, kTableMargin);
}

void PatMatchFormView::OnTabSwitched(NMHDR* header, LRESULT* result)
{
    OnTabSwitch(header, result);
    AttachTableCtrl(IDC_PATMATCH_TABLE, IDC_PATMATCH_REGIONS_LABEL, nullptr, 0, kTableMargin);
}

void PatMatchFormView::DoDataExchange(CDataExchange* pDX)
{
    MFormView::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PATMATCH_REFERENCE, m_reference);
    DDX_Text(pDX, IDC_PATMATCH_SHIFT, m_shift);
    DDX_Text(pDX, IDC_PATMATCH_STRETCH, m_stretch);
}

void PatMatchFormView::fillTable()
{
    TableControl* table = GetRegionTable();
    ReviewDoc* doc = document();
    m_rows.clear();
    m_reference.Empty();
    m_shift.Empty();
    m_stretch.Empty();
    if (table == nullptr || doc == nullptr)
        return;
    // Drops the table's pointers to the old rows before m_rows is filled again; the early return
    // below then leaves an empty table.
    table->SetRows({});
    if (DefTable* defs = doc->m_pPatMatchIntervalTableDefs.get()) {
        if (defs->WaitingForColumns())
            defs->SetColumns(PatMatchRegionResult::GetFieldDefs());
        table->Table().SetCols(PatMatchRegionResult::GetFieldDefs());
        table->Table().SetDefTable(*defs);
    }
    // Ensure comes before Usable, so that a sweep still to be made for this entry is there to be
    // found.
    reviewsweep::Ensure(*doc, doc->m_pCurrentEntry);
    const SweepTool* sweep = reviewsweep::Usable(*doc);
    if (sweep == nullptr)
        return;
    if (const Chrom2D* reference = reviewsweep::Reference(*doc, *sweep))
        m_reference = reference->label.IsEmpty() ? reference->channel : reference->label;
    // A shift of 0.5 reads "0.5000" and a scale of 1.02 reads "1.02000".
    m_shift.Format("%.4f", sweep->shift);
    m_stretch.Format("%.5f", sweep->scale);
    for (int i = 0; i < int(sweep->times.size()); ++i) {
        const reviewsweep::Window window = reviewsweep::PatternWindow(*doc, *sweep, i);
        PatMatchRegionResult row;
        // The sweep may hold more times than the method has regions; such a row keeps its place
        // with an empty name, so row numbers stay equal to sweep indexes.
        if (doc->m_pProcMeth != nullptr && i < int(doc->m_pProcMeth->patternRegions.size()))
            row.name = doc->m_pProcMeth->patternRegions[std::size_t(i)].name;
        row.time = window.start;
        row.second = window.start + window.width;
        *row.computed.Of(PatMatchRegionResult::kFields, 31591) = sweep->shift;
        *row.computed.Of(PatMatchRegionResult::kFields, 31592) = sweep->scale;
        m_rows.push_back(row);
    }
    // Pointers are collected in a second pass because push_back can move the rows already stored.
    std::vector<void*> rows;
    for (PatMatchRegionResult& row : m_rows)
        rows.push_back(&row);
    table->SetRows(std::move(rows));
}

void PatMatchFormView::OnUpdate(CView*, uint32_t lHint, CObject*)
{
    if (lHint != reviewhint::kEntryChanged.code && lHint != reviewhint::kCurrentEntry.code)
        return;
    fillTable();
    UpdateData(FALSE);
    Invalidate();
}

void PatMatchFormView::OnRowSelected(NMHDR* header, LRESULT*)
{
    const auto* notice = reinterpret_cast<const NMTABLE*>(header);
    if (notice->row >= 0)
        ActivateRow(notice->row);
}

void PatMatchFormView::ActivateRow(int row)
{
    ReviewDoc* doc = document();
    reviewsweep::Window window{};
    // ActivateRegion both moves the region and fills the window, so the plot is left alone when it
    // refuses.
    if (doc == nullptr || row < 0 || row >= int(m_rows.size()) || !reviewsweep::ActivateRegion(*doc, row, &window))
        return;
    // The pick goes to the middle of the region: a start of 4.0 and a width of 0.5 give 4.25.
    if (auto* plot = dynamic_cast<PatternMatchPlotView*>(doc->FindViewOfClass(RUNTIME_CLASS(PatternMatchPlotView))))
        plot->SetPickedTime(window.start + 0.5 * window.width);
}
