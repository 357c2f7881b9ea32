/*
 * Lists the document's 3D rows and keeps the table's selection and the document's current entry in
 * step. Hints from the document arrive in OnUpdate, which refills the table and selects under the
 * program's own reason; a person's choice passes OkToSelectRow and then reaches MakeEntryCurrent
 * through RowSelected. Line numbers double as indexes into m_rows3D, so table and array must
 * change together. A deletion runs from OnKeyDown through OkToDeleteRow for the chosen lines to
 * finishDeleting, with m_bUpdating set until that last step.
 */
#include "Chan3DTableView.h"

#include "ChannelTableLayout.h"
#include "ChromViewsRepaint.h"

#include <base/data/Environment.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ChromDB.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/ReviewRowFields.h>
#include <review/RvData.h>

IMPLEMENT_DYNCREATE(Chan3DTableView, ReviewTableView)

BEGIN_MESSAGE_MAP(Chan3DTableView, ReviewTableView)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {

// The front columns of a layout that has none yet, in this order; an id missing from the table's
// fields is passed over.
constexpr std::initializer_list<int> kFirst3DColumns = {28768, 29973, 99, 28763, 29974, 29976, 29977, 29994};

// An entry shows the data when it is the data, or a channel extracted from it that still goes by its id.
bool showsData(const RvData& entry, const ChromDB* data)
{
    // A null on either side answers false, so a row without data takes no entries with it when it
    // is deleted.
    return entry.m_pChrom != nullptr && data != nullptr &&
           (entry.m_pChrom == data || entry.m_pChrom->id == data->id);
}

} // namespace

ReviewDoc* Chan3DTableView::GetDocument() const
{
    return dynamic_cast<ReviewDoc*>(m_pDocument);
}

void Chan3DTableView::OnInitialUpdate()
{
    TableView::OnInitialUpdate();
    Table().SetStyles(TableInteractor::TBS_DELETE | TableInteractor::TBS_COLHEADS |
                      TableInteractor::TBS_ROWHEADS | TableInteractor::TBS_GRID |
                      TableInteractor::TBS_MULTISELECT | TableInteractor::TBS_ROWSELECT);
    const std::initializer_list<int> edition = {26409, 29979, 30000, 28765};
    const std::initializer_list<int> plain = {26409};
    m_fields.clear();
    reviewrows::AppendRowFields(m_fields, FullChrom::BuildFieldDefs(),
                                Environment::IsTolvane2() ? edition : plain);
    // Must come before SetCols, which hands the fields to the table: nothing here is edited in
    // place.
    for (FieldDef& field : m_fields)
        field.readOnly = true;
    Table().SetCols(m_fields);
    ReadJoinedCells(Table());
    ReviewDoc* doc = GetDocument();
    ApplyChannelTableLayout(Table(), doc != nullptr ? doc->m_pChan3DTableDefs.get() : nullptr, m_fields,
                            kFirst3DColumns, 0);
    // Lines first, then the selection, because SelectEntryRow picks a line by its index in
    // m_rows3D.
    reloadRows();
    SelectEntryRow(doc != nullptr ? doc->m_pCurrentEntry : nullptr);
}

// Line i gets m_rows3D[i] as its record, the match that the index lookups elsewhere rely on.
// Without a document the table is left empty.
void Chan3DTableView::reloadRows()
{
    Table().RemoveAllRows();
    const ReviewDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    std::vector<void*> records;
    for (int i = 0; i < doc->m_rows3D.GetSize(); ++i)
        records.push_back(doc->m_rows3D[i]);
    Table().SetRows(std::move(records));
}

void Chan3DTableView::SelectEntryRow(const RvData* entry)
{
    const ReviewDoc* doc = GetDocument();
    // Cleared before the checks, so an entry without a chromatogram, or one whose data has no
    // line, leaves nothing selected.
    Table().ClearSelected(false, TableInteractor::kProgramReason);
    if (doc == nullptr || entry == nullptr || entry->m_pChrom == nullptr)
        return;
    // A channel extracted from 3D data goes by the data's id until it is stored.
    int index = -1;
    if (doc->m_rows3D.FindChrom(entry->m_pChrom, &index) ||
        doc->m_rows3D.FindChromId(entry->m_pChrom->id, &index))
        Table().SelectRow(nullptr, index, true, TableInteractor::kProgramReason);
}

void Chan3DTableView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    TableView::OnUpdate(pSender, lHint, pHint);
    const ReviewDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    // A rows hint always refills. The derived channels hint only empties the table; the next
    // current entry hint then finds, say, 0 lines against 3 rows and fills it again.
    switch (lHint) {
    case reviewhint::kRows3D:
        Table().ClearSelected(false, TableInteractor::kProgramReason);
        reloadRows();
        SelectEntryRow(doc->m_pCurrentEntry);
        return;
    case reviewhint::kDerivedChannels:
        Table().ClearSelected(false, TableInteractor::kProgramReason);
        Table().RemoveAllRows();
        return;
    case reviewhint::kCurrentEntry:
    case reviewhint::kNavigatorReload:
        // Only the counts are compared, so a change that keeps the number of rows has to be
        // announced with kRows3D.
        if (Table().NumRows() != doc->m_rows3D.GetSize())
            reloadRows();
        SelectEntryRow(doc->m_pCurrentEntry);
        return;
    default:
        return;
    }
}

// Asks the views to commit their table edits first; if one refuses, the method fields are not
// validated at all. Without a document the answer is no.
bool Chan3DTableView::viewsAgree() const
{
    ReviewDoc* doc = GetDocument();
    CWaitCursor wait;
    return doc != nullptr && doc->ViewsAgree(reviewhint::kCommitTableEdits) &&
           doc->ViewsAgree(reviewhint::kValidateMethodFields);
}

bool Chan3DTableView::OkToSelectRow(int)
{
    return viewsAgree();
}

void Chan3DTableView::RowSelected(int row)
{
    ReviewDoc* doc = GetDocument();
    if (doc == nullptr || m_bUpdating || Table().GetSelectedRows().size() != 1 || row < 0 ||
        row >= doc->m_rows3D.GetSize())
        return;
    ChromDB* chrom = doc->m_rows3D[row]->m_pChrom;
    const RvData* current = doc->m_pCurrentEntry;
    // Data already on show is left alone. This includes a current channel extracted from it under
    // the same id, which would otherwise lose its place to the whole data set.
    if (current != nullptr && current->m_pChrom != nullptr &&
        (current->m_pChrom == chrom || (chrom != nullptr && current->m_pChrom->id == chrom->id)))
        return;
    // The old value is put back rather than 0, so a document that was already busy stays so.
    // Meanwhile the busy flag makes this table refuse deletions.
    const unsigned char busy = doc->m_bBusy;
    doc->m_bBusy = 1;
    doc->MakeEntryCurrent(chrom);
    doc->m_bBusy = busy;
}

// Going from several chosen lines down to one makes the remaining line's data current, since
// RowSelected ignores a multiple selection.
void Chan3DTableView::RowDeselected(int)
{
    const std::vector<int> selected = Table().GetSelectedRows();
    if (selected.size() == 1)
        RowSelected(selected.front());
}

bool Chan3DTableView::CellHasData(int fieldId, int row)
{
    return JoinedCellHasData(Table(), fieldId, row);
}

void Chan3DTableView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar != VK_DELETE) {
        TableView::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    const ReviewDoc* doc = GetDocument();
    if (doc == nullptr || doc->m_bBusy != 0 || Table().GetSelectedRows().empty())
        return;
    Table().DeleteSelRows();
    // Still set when lines went but some stayed selected, for instance because a view refused one;
    // the run is then closed here instead of in OkToDeleteRow.
    if (m_bUpdating)
        finishDeleting();
}

// Does the deletion itself and answers false in every case, so the table must not remove the line
// a second time.
bool Chan3DTableView::OkToDeleteRow(int row)
{
    ReviewDoc* doc = GetDocument();
    if (doc == nullptr || doc->m_bBusy != 0 || row < 0 || row >= doc->m_rows3D.GetSize() ||
        !Table().IsRowSelected(row) || !doc->ViewsAgree(reviewhint::kValidateMethodFields))
        return false;
    doc->EmptyUndoRedo();
    m_bUpdating = true;
    ChromDB* data = doc->m_rows3D[row]->m_pChrom;
    // Read before the row goes, because the list of loaded ids needs it afterwards.
    const quint32 dataId = data != nullptr ? data->id : GetNULL_IDENT();
    // Runs backwards and allows for RemoveEntry taking several entries at once: with 5 entries and
    // i = 4, a removal of 2 leaves 3, and the next i is min(4, 3) - 1 = 2.
    for (int i = doc->m_entries.GetSize() - 1; i >= 0; i = std::min(i, doc->m_entries.GetSize()) - 1)
        if (showsData(*doc->m_entries[i], data))
            doc->RemoveEntry(doc->m_entries[i], false, false, false);
    // The spare entry must not keep showing data that goes now.
    if (showsData(doc->m_spareEntry, data)) {
        if (doc->m_pCurrentEntry == &doc->m_spareEntry)
            doc->m_pCurrentEntry = nullptr;
        doc->m_spareEntry.m_pChrom = nullptr;
    }
    // The line and the document's row go at the same index, one right after the other, so the
    // remaining lines still match m_rows3D.
    Table().RemoveRow(row);
    doc->m_rows3D.DeleteAt(row);
    if (doc->m_eLoadedClass == ReviewDoc::kLoadedChroms)
        doc->m_loadedIds.Remove(dataId);
    if (Table().GetSelectedRows().empty())
        finishDeleting();
    // The table removed the line itself.
    return false;
}

// The first remaining 3D data becomes current through the spare entry, else the first entry left,
// else nothing.
void Chan3DTableView::finishDeleting()
{
    ReviewDoc* doc = GetDocument();
    m_bUpdating = false;
    reloadRows();
    RvData* current = nullptr;
    if (doc->m_rows3D.GetSize() > 0)
        current = doc->FillSpareEntry(doc->m_rows3D[0]->m_pChrom, nullptr, nullptr);
    else if (doc->m_entries.GetSize() > 0)
        current = doc->m_entries[0];
    // Set before the hint goes out: this table's own OnUpdate reads m_pCurrentEntry, not the null
    // that is passed along.
    doc->m_pCurrentEntry = current;
    RepaintChromViews(*doc);
    doc->UpdateAllViews(nullptr, reviewhint::kCurrentEntry, static_cast<RvData*>(nullptr));
}
