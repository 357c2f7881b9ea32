/*
 * Lists the fractions of the current entry and keeps the selected line and the fraction marked in
 * the chromatograms in step, both ways. A change of entry fetches the rows again and selects the
 * line whose bounds the entry's graphic marks. Choosing a line writes its bounds to the entry's
 * graphics and repaints the chromatogram views. The table's rows point into m_fractions and share
 * its indexes, so the two are refilled together.
 */
#include "FractionTableView.h"

#include "ChromViewsRepaint.h"

#include <base/data/Environment.h>
#include <model/data/ChromDB.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <views/GrChrom.h>

IMPLEMENT_DYNCREATE(FractionTableView, ReviewTableView)

namespace {

// The hint that asks the table to select the current entry's fraction again.
constexpr uint32_t kSelectFractionAgain = 41;

// A fraction is recognised by this pair of indexes, which is what the graphics keep as
// markedFraction.
std::pair<int, int> boundsOf(const FractionDB& fraction)
{
    return {fraction.firstIndex, fraction.lastIndex};
}

} // namespace

ReviewDoc* FractionTableView::GetDocument() const
{
    return dynamic_cast<ReviewDoc*>(m_pDocument);
}

void FractionTableView::OnInitialUpdate()
{
    TableView::OnInitialUpdate();
    Table().SetStyles(TableInteractor::TBS_COLHEADS | TableInteractor::TBS_ROWHEADS |
                      TableInteractor::TBS_GRID | TableInteractor::TBS_MULTISELECT |
                      TableInteractor::TBS_ROWSELECT);
    m_fields = FractionDB::GetFieldDefs();
    if (Environment::IsTolvane2())
        for (int fieldId : {25556, 25557})
            if (const int index = m_fields.Find(fieldId); index >= 0)
                m_fields.RemoveAt(index);
    ReviewDoc* doc = GetDocument();
    DefTable* layout = doc != nullptr ? doc->m_pFractionTableDefs.get() : nullptr;
    // A layout without columns yet gets the final field list, after the removals above and before
    // the table takes the layout over.
    if (layout != nullptr && layout->WaitingForColumns())
        layout->SetColumns(m_fields);
    Table().SetCols(m_fields);
    if (layout != nullptr)
        Table().SetDefTable(*layout);
    reloadRows();
}

void FractionTableView::reloadRows()
{
    // The rows go first, since they hold pointers to the records that the next line destroys.
    Table().RemoveAllRows();
    m_fractions.clear();
    const ReviewDoc* doc = GetDocument();
    const RvData* entry = doc != nullptr ? doc->m_pCurrentEntry : nullptr;
    if (entry == nullptr || entry->m_pChromDB == nullptr)
        return;
    FractionDB::FetchOfChrom(entry->m_pChromDB->id, m_fractions);
    // Pointers are taken only once the fetch has filled the vector; adding a fraction later could
    // move the records and leave the rows dangling.
    std::vector<void*> records;
    for (FractionDB& fraction : m_fractions)
        records.push_back(&fraction);
    Table().SetRows(std::move(records));
}

void FractionTableView::SelectEntryFraction(const RvData* entry, bool scroll)
{
    // Cleared before the search, so an entry whose marked bounds match no line ends with nothing
    // selected.
    Table().ClearSelected(false, TableInteractor::kProgramReason);
    if (entry == nullptr || entry->m_pChromDB == nullptr || entry->m_pGraphic == nullptr)
        return;
    for (int row = 0; row < int(m_fractions.size()); ++row)
        if (boundsOf(m_fractions[row]) == entry->m_pGraphic->markedFraction) {
            Table().SelectRow(nullptr, row, true, TableInteractor::kProgramReason);
            if (scroll)
                Table().MakeRowVisible(row);
            return;
        }
}

void FractionTableView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    TableView::OnUpdate(pSender, lHint, pHint);
    const ReviewDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    if (lHint == reviewhint::kCurrentEntry) {
        // The rows must be current before the selection, which searches m_fractions. The other
        // hint only selects again, without fetching or scrolling.
        reloadRows();
        SelectEntryFraction(doc->m_pCurrentEntry, true);
    } else if (lHint == kSelectFractionAgain) {
        SelectEntryFraction(doc->m_pCurrentEntry, false);
    }
}

void FractionTableView::RowSelected(int row)
{
    const ReviewDoc* doc = GetDocument();
    RvData* entry = doc != nullptr ? doc->m_pCurrentEntry : nullptr;
    // Bounds are marked for a single selected line only; with two lines selected the earlier mark
    // stays.
    if (entry == nullptr || m_fractions.empty() || Table().GetSelectedRows().size() != 1)
        return;
    // A row outside the list gives the pair -1, -1 in place of a fraction's bounds.
    const std::pair<int, int> bounds =
        row >= 0 && row < int(m_fractions.size()) ? boundsOf(m_fractions[row]) : std::pair{-1, -1};
    for (GrChrom* graphic : {entry->m_pGraphic, entry->m_pGraphic2})
        if (graphic != nullptr)
            graphic->markedFraction = bounds;
    RepaintChromViews(*GetDocument());
}

void FractionTableView::RowDeselected(int)
{
    // When deselecting leaves one line, that line takes over the mark as if it had just been
    // chosen. With none left the old mark stays.
    const std::vector<int> selected = Table().GetSelectedRows();
    if (selected.size() == 1)
        RowSelected(selected.front());
}
