/*
 * Lists the document's 2D channels and lets the user show or hide them, set smoothing and offset,
 * choose the current entry and delete channels. The table points at row records owned by m_shown,
 * which borrow the document's ChromDB objects, so an edit writes straight into the document; a row
 * finds its entry by that ChromDB pointer. Selecting a line sets the current entry and notifies
 * the views, and update hints bring the selection back here. Deleting runs line by line with
 * m_bUpdating set, which holds off reloads and selection changes until finishDeleting brings table
 * and document together again.
 */
#include "Chan2DTableView.h"

#include "ChannelTableLayout.h"
#include "ChromViewsRepaint.h"

#include <base/data/Environment.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/Input.h>
#include <model/data/ChromDB.h>
#include <model/data/MethSet.h>
#include <model/data/ModelFields.h>
#include <model/data/Result.h>
#include <resources/Resources.h>
#include <resources/reviewtables_ids.h>
#include <review/ChannelSmoothingWidths.h>
#include <review/CollectRelatedResults.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/ReviewRowFields.h>
#include <review/RvData.h>
#include <views/GrChrom.h>

IMPLEMENT_DYNCREATE(Chan2DTableView, ReviewTableView)

BEGIN_MESSAGE_MAP(Chan2DTableView, ReviewTableView)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {

constexpr int kSmoothingWidth = ReviewDoc::kSmoothingWidthColumn;
constexpr int kSmoothing = ReviewDoc::kSmoothingColumn;
constexpr int kOffset = ReviewDoc::kOffsetColumn;
constexpr int kCheckBoxField = 26409;
constexpr int kShownEnumeration = 1001;
// Decides both which columns are writable and which ones FillDown may fill.
constexpr std::initializer_list<int> kEditable = {Chan2DTableView::kShownField, kSmoothingWidth, kOffset,
                                                  kSmoothing};
// The columns a fresh layout shows first, in this order.
constexpr std::initializer_list<int> kFirstColumns = {Chan2DTableView::kShownField,
                                                      kOffset,
                                                      kSmoothing,
                                                      kSmoothingWidth,
                                                      28768,
                                                      29973,
                                                      99,
                                                      28763,
                                                      29974,
                                                      29976,
                                                      29977,
                                                      29994,
                                                      29996};

bool isEditable(int fieldId)
{
    return std::find(kEditable.begin(), kEditable.end(), fieldId) != kEditable.end();
}

} // namespace

// Copies the four pointers of a document row, not the objects behind them.
Chan2DTableView::Row::Row(const FullChrom& of)
    : FullChrom(of.m_pSampleSet, of.m_pVial, of.m_pInjection, of.m_pChrom, false)
{
    // The parts belong to the document, so destroying a row on reload must leave them alone.
    m_bOwnsParts = false;
}

Chan2DTableView::Chan2DTableView() = default;
Chan2DTableView::~Chan2DTableView() = default;

ReviewDoc* Chan2DTableView::GetDocument() const
{
    return dynamic_cast<ReviewDoc*>(m_pDocument);
}

void Chan2DTableView::OnInitialUpdate()
{
    TableView::OnInitialUpdate();
    Table().SetStyles(TableInteractor::TBS_DELETE | TableInteractor::TBS_EDIT |
                      TableInteractor::TBS_COLHEADS | TableInteractor::TBS_ROWHEADS |
                      TableInteractor::TBS_GRID | TableInteractor::TBS_MULTISELECT |
                      TableInteractor::TBS_ROWSELECT);
    const FullChrom base(nullptr, nullptr, nullptr, nullptr, false);
    const Row probe(base);
    // The Shown field finds its value by byte offset within the record, so the offset is measured
    // on a probe row. This holds because the records given to the table are pointers to the start
    // of a Row.
    const int shownOffset =
        int(reinterpret_cast<const char*>(&probe.shown) - reinterpret_cast<const char*>(&probe));
    m_fields.clear();
    m_fields.Append(FieldBool(kShownField, kShownEnumeration, shownOffset));
    m_fields.back().title = "Shown";
    // Smoothing and its width live in ChromDB, so these fields reach their values through the
    // row's m_pChrom.
    FieldDefs smoothing;
    smoothing.Append(ModelFields::Flag(kSmoothing, &ChromDB::smoothKind, "", "", "Smoothing"));
    smoothing.Append(ModelFields::Field(kSmoothingWidth, &ChromDB::smoothWidth, "", "", "Smoothing Width"));
    reviewrows::AppendSupplied(m_fields, smoothing, base, &FullChrom::m_pChrom);
    const std::initializer_list<int> edition = {29979, 30000, 28765};
    reviewrows::AppendRowFields(m_fields, FullChrom::BuildFieldDefs(),
                                Environment::IsTolvane2() ? edition : std::initializer_list<int>{});
    // Done after the last field is appended, so that fields from every source get the flag before
    // the table takes the columns.
    for (FieldDef& field : m_fields)
        field.readOnly = !isEditable(field.id);
    Table().SetCols(m_fields);
    ReadJoinedCells(Table());
    // The choices for this column come from LoadOwnerCombo.
    SetOwnerCombo(kSmoothingWidth);
    ReviewDoc* doc = GetDocument();
    ApplyChannelTableLayout(Table(), doc != nullptr ? doc->m_pChan2DTableDefs.get() : nullptr, m_fields,
                            kFirstColumns, kCheckBoxField);
    // Rows come after the columns and their layout, and the selection comes last because it needs
    // the rows.
    reloadRows();
    selectCurrentRow();
}

void Chan2DTableView::reloadRows()
{
    // The table has to let go of its record pointers before m_shown.clear() frees the rows behind
    // them.
    Table().RemoveAllRows();
    m_shown.clear();
    ReviewDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    std::vector<void*> records;
    for (int i = 0; i < doc->m_rows2D.GetSize(); ++i) {
        auto row = std::make_unique<Row>(*doc->m_rows2D[i]);
        int index = -1;
        // Visibility is kept by the entry's graphic, not by the document row, so it is looked up
        // afresh on each reload.
        if (row->m_pChrom != nullptr && doc->m_entries.FindByChromDB(row->m_pChrom, &index) &&
            doc->m_entries[index]->m_pGraphic != nullptr)
            row->shown = doc->m_entries[index]->m_pGraphic->IsVisible() ? 1 : 0;
        // The raw pointer stays valid: moving the unique_ptr, or growing the vector, does not move
        // the Row itself.
        records.push_back(row.get());
        m_shown.push_back(std::move(row));
    }
    Table().SetRows(std::move(records));
}

// Compares line by line and in order, so a changed order counts as a difference just as a missing
// or added channel does.
bool Chan2DTableView::showsDocumentRows()
{
    const ReviewDoc* doc = GetDocument();
    // Equal counts also guarantee that rowAt(i) is not null in the loop below.
    if (doc == nullptr || doc->m_rows2D.GetSize() != Table().NumRows())
        return false;
    for (int i = 0; i < doc->m_rows2D.GetSize(); ++i)
        if (doc->m_rows2D[i]->m_pChrom != rowAt(i)->m_pChrom ||
            doc->m_rows2D[i]->m_pInjection != rowAt(i)->m_pInjection)
            return false;
    return true;
}

// The table's lines are the rows it was given; a line removed stays owned until the next reload.
Chan2DTableView::Row* Chan2DTableView::rowAt(int row)
{
    return row >= 0 && row < Table().NumRows() ? static_cast<Row*>(Table().GetRow(row)) : nullptr;
}

// Null for a row out of range, a line without a ChromDB, or a ChromDB that no entry of the
// document holds.
RvData* Chan2DTableView::entryOfRow(int row)
{
    ReviewDoc* doc = GetDocument();
    int index = -1;
    const Row* line = rowAt(row);
    if (doc == nullptr || line == nullptr || line->m_pChrom == nullptr ||
        !doc->m_entries.FindByChromDB(line->m_pChrom, &index))
        return nullptr;
    return doc->m_entries[index];
}

void Chan2DTableView::SelectEntryRow(const RvData* entry, bool scroll)
{
    // Clearing comes first, so a null entry, or one without a line here, leaves nothing selected.
    Table().ClearSelected(false, TableInteractor::kProgramReason);
    if (entry == nullptr || entry->m_pChromDB == nullptr)
        return;
    for (int row = 0; row < Table().NumRows(); ++row)
        if (rowAt(row)->m_pChrom == entry->m_pChromDB) {
            Table().SelectRow(nullptr, row, true, TableInteractor::kProgramReason);
            if (scroll)
                Table().MakeRowVisible(row);
            return;
        }
}

void Chan2DTableView::SelectResultRow(const RvData* entry)
{
    if (entry == nullptr || entry->m_pChromDB == nullptr)
        return;
    for (int row = 0; row < Table().NumRows(); ++row)
        if (rowAt(row)->m_pChrom == entry->m_pChromDB) {
            // The selection has to come before RowSelected, which acts only when exactly one line
            // is selected.
            SelectEntryRow(entry, true);
            RowSelected(row);
            return;
        }
}

void Chan2DTableView::selectCurrentRow()
{
    const ReviewDoc* doc = GetDocument();
    SelectEntryRow(doc != nullptr ? doc->m_pCurrentEntry : nullptr, true);
}

void Chan2DTableView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    TableView::OnUpdate(pSender, lHint, pHint);
    ReviewDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    switch (lHint) {
    case reviewhint::kRows2D:
        // A reload now would free the rows and renumber the lines while a deletion is still
        // working through them.
        if (m_bUpdating)
            return;
        reloadRows();
        selectCurrentRow();
        return;
    case reviewhint::kCurrentEntry:
    case reviewhint::kNavigatorReload:
    case reviewhint::kChromFetched:
    case reviewhint::kResultFetched:
    case reviewhint::kSubResult:
        // Entries come and go with these; the rows follow unless the table is removing one itself.
        if (!m_bUpdating && !showsDocumentRows())
            reloadRows();
        // Reselects even when the rows were left alone, because the current entry may have
        // changed.
        selectCurrentRow();
        return;
    case reviewhint::kSelectResultRow:
        if (const auto* chosen = reviewhint::kSelectResultRow.Read(lHint, pHint))
            SelectResultRow(chosen->value);
        return;
    case reviewhint::kDefinitionsRead:
        if (doc->m_pChan2DTableDefs != nullptr && !doc->m_pChan2DTableDefs->WaitingForColumns())
            Table().SetDefTable(*doc->m_pChan2DTableDefs);
        return;
    case reviewhint::kCommitTableEdits:
        if (auto* answer = reviewhint::kCommitTableEdits.Read(lHint, pHint)) {
            // Zero tells the sender that an open edit was refused; otherwise the value stays as
            // the sender set it. CommitEdit is reached only while an edit is open.
            if (Table().IsEditing() && !Table().CommitEdit())
                answer->value = 0;
            else
                selectCurrentRow();
        }
        return;
    default:
        return;
    }
}

void Chan2DTableView::RowSelected(int row)
{
    ReviewDoc* doc = GetDocument();
    // With several lines selected, as when choosing what to delete, the current entry stays as it
    // is.
    if (doc == nullptr || m_bUpdating || Table().GetSelectedRows().size() != 1)
        return;
    RvData* entry = entryOfRow(row);
    if (entry == nullptr)
        return;
    // The other views are asked before anything changes; if one refuses, the selection returns to
    // the entry that is still current.
    if (!doc->ViewsAgree(reviewhint::kValidateMethodFields)) {
        selectCurrentRow();
        return;
    }
    RvData* old = doc->m_pCurrentEntry;
    if (entry == old)
        return;
    // Undo steps are kept while moving among entries that share a main entry and dropped on a move
    // to another one.
    if (doc->GetMainEntry(old, doc->m_entries) != doc->GetMainEntry(entry, doc->m_entries))
        doc->EmptyUndoRedo();
    doc->m_pCurrentEntry = entry;
    // The previous entry goes along only if the document still holds it, so no view is handed one
    // that has been removed.
    doc->UpdateAllViews(nullptr, reviewhint::kCurrentEntry, doc->m_entries.IndexOf(old) ? old : nullptr);
}

// When a multiple selection shrinks to one line, that line is treated as if it had just been
// selected.
void Chan2DTableView::RowDeselected(int)
{
    const std::vector<int> selected = Table().GetSelectedRows();
    if (selected.size() == 1)
        RowSelected(selected.front());
}

bool Chan2DTableView::OkToEditCell(int fieldId, int row)
{
    const ReviewDoc* doc = GetDocument();
    RvData* entry = entryOfRow(row);
    // The current channel always shows.
    if (fieldId == kShownField && entry != nullptr && doc != nullptr && entry == doc->m_pCurrentEntry) {
        // The refused click may have moved the selection, so it is put back on the current entry.
        selectCurrentRow();
        return false;
    }
    const Row* line = rowAt(row);
    // A width has no meaning while smoothing is off, so the cell is refused and its width held at
    // 0. FillDown asks here too, so filling a width downwards passes over channels without
    // smoothing.
    if (fieldId == kSmoothingWidth && line != nullptr && line->m_pChrom != nullptr &&
        line->m_pChrom->smoothKind == 0) {
        line->m_pChrom->smoothWidth = 0;
        return false;
    }
    return isEditable(fieldId);
}

void Chan2DTableView::LoadOwnerCombo(int fieldId, int, std::vector<CString>& items)
{
    const ReviewDoc* doc = GetDocument();
    if (fieldId != kSmoothingWidth || doc == nullptr)
        return;
    // The widths on offer depend on the processing method; the combo gets only their texts.
    for (const auto& [width, text] : EnumDefs::Lookup(ChannelSmoothingWidths::EnumFor(doc->m_pProcMeth)))
        items.push_back(text);
}

CString Chan2DTableView::CellEdited(int fieldId, int row, const CString& text)
{
    // Only the offset is free text that has to be a number; an empty answer means there is no
    // objection.
    if (fieldId != kOffset || rowAt(row) == nullptr || rowAt(row)->m_pChrom == nullptr)
        return CString();
    const FieldDef* field = m_fields.GetDef(kOffset);
    double value = 0.0;
    CString message;
    if (field->StringToDouble(text, value, message))
        return CString();
    // The user is told here which field and table the text belongs to; the message is then also
    // the answer to the table.
    AfxMessageBox(Resources::format(IDS_FIELD_NOT_A_NUMBER, field->GetName(),
                                    Resources::string(IDS_TAB_2D_CHANNELS), message),
                  MB_OK);
    return message;
}

void Chan2DTableView::CellChangedUpdate(int fieldId, int row)
{
    ReviewDoc* doc = GetDocument();
    RvData* entry = entryOfRow(row);
    // The prompt and the document call below can lead back into this method; m_bEditing makes such
    // a nested call return at once.
    if (doc == nullptr || entry == nullptr || m_bEditing)
        return;
    m_bEditing = true;
    ChromDB* chrom = rowAt(row)->m_pChrom;
    if (fieldId == kShownField) {
        const bool shown = rowAt(row)->shown != 0;
        // An entry can have two graphics, and both have to follow the check box.
        for (GrChrom* graphic : {entry->m_pGraphic, entry->m_pGraphic2})
            if (graphic != nullptr)
                graphic->SetVisible(shown);
        RepaintChromViews(*GetDocument());
    } else if (chrom != nullptr) {
        // The switch and the width go together: one without the other is none.
        if (fieldId == kSmoothing && chrom->smoothKind == 0 && chrom->smoothWidth != 0)
            chrom->smoothWidth = 0;
        else if (fieldId == kSmoothingWidth && chrom->smoothWidth == 0 && chrom->smoothKind != 0)
            chrom->smoothKind = 0;
        Table().InvalidateRow(row);
        bool asked = false;
        bool yes = false;
        // Asks only when the edit leaves no smoothing and no offset. Switching smoothing off at
        // width 9 first sets the width to 0; with offset 0 the question appears, while with offset
        // 0.25 it does not and asked stays false.
        if (chrom->smoothKind == 0 && chrom->smoothWidth == 0 && chrom->timeOffset == 0.0) {
            asked = true;
            yes =
                AfxMessageBox(Resources::string(IDS_SMOOTHING_OFFSET_OFF), MB_YESNO | MB_DEFBUTTON2) == IDYES;
        }
        // Smoothing just switched on with width 0 is a half-made setting, so the document is not
        // told until a width is chosen too.
        if ((chrom->smoothKind != 0) == (chrom->smoothWidth != 0))
            doc->OnSmoothingOffsetChanged(entry, asked, fieldId, yes);
    }
    m_bEditing = false;
    // Selects without scrolling, so the table does not jump away from the edited cell.
    if (doc->m_pCurrentEntry != nullptr)
        SelectEntryRow(doc->m_pCurrentEntry, false);
    Table().InvalidateAllRows();
}

LRESULT Chan2DTableView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const ReviewDoc* doc = GetDocument();
    const bool mouse = message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_RBUTTONDOWN ||
                       message == WM_LBUTTONDBLCLK;
    // While the document is busy, clicks are swallowed before they can change the selection or
    // start an edit.
    if (mouse && doc != nullptr && doc->m_bBusy != 0)
        return 0;
    // A click elsewhere takes the open edit first; a refused edit keeps the click from happening.
    if ((message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) && Table().IsEditing() &&
        !Table().CommitEdit())
        return 0;
    return TableView::WindowProc(message, wParam, lParam);
}

void Chan2DTableView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // 0x8000 is the bit GetKeyState sets while a key is held down. Ctrl+D ends here even in a
    // table state where nothing is filled.
    if (nChar == 'D' && (GetKeyState(VK_CONTROL) & 0x8000) != 0) {
        const int state = Table().GetState();
        if (state == TableInteractor::StateIdle || state == TableInteractor::StateEditing)
            FillDown();
        return;
    }
    // During an edit the Delete key goes to the base class, so it does not remove channels.
    if (nChar == VK_DELETE && !Table().IsEditing()) {
        DeleteSelectedLines();
        return;
    }
    TableView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void Chan2DTableView::FillDown()
{
    // Row and field are noted before CommitEdit, because they can no longer be asked for once the
    // edit is closed.
    int row = Table().IsEditing() ? Table().EditRow() : -1;
    int fieldId = Table().IsEditing() ? Table().EditField() : 0;
    if (Table().IsEditing() && !Table().CommitEdit())
        return;
    Table().HideEditor();
    // With no edit open, the Shown value of the first selected line is what gets filled down.
    if (row < 0) {
        const std::vector<int> selected = Table().GetSelectedRows();
        if (selected.empty())
            return;
        row = selected.front();
        fieldId = kShownField;
    }
    if (!isEditable(fieldId))
        return;
    // Read after the commit, so a value typed a moment ago is the one that is copied.
    const CString text = Table().GetCellText(row, fieldId);
    if (text.IsEmpty())
        return;
    // From row 2 of a six-line table this fills rows 3, 4 and 5. Each row passes the same check
    // and follow-up as a manual edit, so a refused row is skipped and the smoothing pair stays
    // consistent.
    for (int below = row + 1; below < Table().NumRows(); ++below)
        if (OkToEditCell(fieldId, below) && Table().SetValue(below, fieldId, text)) {
            Table().InvalidateRow(below);
            CellChangedUpdate(fieldId, below);
        }
    Table().ResetSizes();
}

void Chan2DTableView::DeleteSelectedLines()
{
    const ReviewDoc* doc = GetDocument();
    if (doc == nullptr || doc->m_bBusy != 0 || Table().GetSelectedRows().empty())
        return;
    // The table asks OkToDeleteRow about its lines, and the actual removal happens in there.
    Table().DeleteSelRows();
    // A refusal on the way leaves lines gone from the table while the rest were still to come.
    if (m_bUpdating)
        finishDeleting(GetDocument()->m_pCurrentEntry);
}

void Chan2DTableView::finishDeleting(RvData* current)
{
    ReviewDoc* doc = GetDocument();
    // Cleared first, because the notification below comes back to OnUpdate, which would otherwise
    // skip its check of the rows.
    m_bUpdating = false;
    reloadRows();
    // An entry that went with the deletion gives way to the first one left; if none is left, the
    // current entry becomes null.
    if (current != nullptr && !doc->m_entries.IndexOf(current))
        current = nullptr;
    if (current == nullptr && doc->m_entries.GetSize() > 0)
        current = doc->m_entries[0];
    doc->m_pCurrentEntry = current;
    // Sends null as the previous entry, since that one may no longer exist; the cast gives the
    // null its pointer type.
    doc->UpdateAllViews(nullptr, reviewhint::kCurrentEntry, static_cast<RvData*>(nullptr));
}

// Returns false on every path: lines that do go are taken out with RemoveRow along the way, so the
// table must not remove them a second time.
bool Chan2DTableView::OkToDeleteRow(int row)
{
    ReviewDoc* doc = GetDocument();
    if (doc == nullptr || doc->m_bBusy != 0)
        return false;
    // Happens before the outcome is known, so undo is emptied even if the deletion is then
    // refused.
    doc->EmptyUndoRedo();
    if (row >= doc->m_rows2D.GetSize()) {
        // The line after the last channel: the last channel becomes current.
        RvData* last = entryOfRow(doc->m_rows2D.GetSize() - 1);
        if (last != nullptr)
            doc->m_pCurrentEntry = last;
        if (Table().GetSelectedRows().empty() && doc->ViewsAgree(reviewhint::kValidateMethodFields))
            finishDeleting(doc->m_pCurrentEntry);
        return false;
    }
    if (!Table().IsRowSelected(row))
        return false;
    RvData* entry = entryOfRow(row);
    // A line without an entry has nothing in the document to delete, so only the line goes.
    if (entry == nullptr) {
        Table().RemoveRow(row);
        return false;
    }
    return deleteEntryRow(entry, row);
}

bool Chan2DTableView::deleteEntryRow(RvData* entry, int row)
{
    ReviewDoc* doc = GetDocument();
    RvData* wasCurrent = doc->m_pCurrentEntry;
    // Cleared while the views are asked and the main entry is looked up; a refusal or a missing
    // main entry restores it before returning.
    doc->m_pCurrentEntry = nullptr;
    RvData* main = doc->ViewsAgree(reviewhint::kValidateMethodFields)
                       ? doc->GetMainEntry(entry, doc->m_entries)
                       : nullptr;
    if (main == nullptr) {
        doc->m_pCurrentEntry = wasCurrent;
        return false;
    }
    // Set only once nothing can refuse any more. It stays set across the remaining selected lines
    // until finishDeleting clears it.
    m_bUpdating = true;
    const bool results = doc->m_eLoadedClass == ReviewDoc::kLoadedResults ||
                         doc->m_eLoadedClass == ReviewDoc::kLoadedResultSets;
    const Result* mainResult = main->m_pResult;
    // The ids are copied now because the result and the ChromDB may be gone after RemoveEntry,
    // while the lists of loaded ids are updated after it.
    const quint32 resultId = mainResult != nullptr ? mainResult->id : GetNULL_IDENT();
    const quint32 replacedId = mainResult != nullptr ? mainResult->previousId : GetNULL_IDENT();
    const quint32 chromId = entry->m_pChromDB != nullptr ? entry->m_pChromDB->id : GetNULL_IDENT();
    // Both clean-up steps read the entry and its relatives, so they have to run before
    // RemoveEntry.
    removeFamilyLines(*main);
    removeUnusedDerivedChannel(*entry, results);
    RvData* next = doc->RemoveEntry(entry, results, false, false);
    if (doc->m_eLoadedClass == ReviewDoc::kLoadedChroms)
        doc->m_loadedIds.Remove(chromId);
    if (doc->m_eLoadedClass == ReviewDoc::kLoadedResults) {
        doc->m_loadedIds.Remove(resultId);
        // The result may be listed under the id it had before: with id 15 and previousId 12, a
        // list holding only 12 fails on 15 and then drops 12.
        if (!doc->m_loadedResultIds.Remove(resultId))
            doc->m_loadedResultIds.Remove(replacedId);
    }
    if (!Table().GetSelectedRows().empty()) {
        // More chosen lines follow: the line at this place (or the last) stands in as current meanwhile.
        if (doc->m_pCurrentEntry == nullptr)
            doc->m_pCurrentEntry = entryOfRow(std::min(row, Table().NumRows() - 1));
        return false;
    }
    finishDeleting(next);
    // The table removed its lines itself: the engine has nothing left to remove.
    return false;
}

void Chan2DTableView::removeFamilyLines(RvData& main)
{
    ReviewDoc* doc = GetDocument();
    // Starts with the main entry's own chromatogram, then adds those of related results that have
    // an entry in the document.
    std::vector<const ChromDB*> chroms{main.m_pChromDB};
    Results related;
    CollectRelatedResults(main.m_pResult, related);
    for (const Result* result : related)
        if (const RvData* relative = doc->m_entries.EntryOf(result))
            chroms.push_back(relative->m_pChromDB);
    // Runs from the bottom up, so a removal does not shift lines that are still to be checked.
    for (int line = Table().NumRows() - 1; line >= 0; --line) {
        const auto* shown = static_cast<const Row*>(Table().GetRow(line));
        // The null test matters because the list itself can contain a null, which would otherwise
        // match lines without a ChromDB.
        if (shown->m_pChrom != nullptr &&
            std::find(chroms.begin(), chroms.end(), shown->m_pChrom) != chroms.end())
            Table().RemoveRow(line);
    }
}

void Chan2DTableView::removeUnusedDerivedChannel(const RvData& entry, bool results)
{
    // A derived channel goes from the method set with its last line, unless results are reviewed: they
    // name the channel they were made on.
    ReviewDoc* doc = GetDocument();
    Chan2DDerived* derived = entry.m_pDerivedChan;
    // Nothing happens either for a sub-result or for a channel that the method set does not hold.
    if (derived == nullptr || entry.m_bSubResult != 0 || results || doc->m_pMethSet == nullptr ||
        !doc->m_pMethSet->derivedChannels.Holds(derived))
        return;
    // Another entry made on the same derived channel keeps it in the method set.
    for (int i = 0; i < doc->m_entries.GetSize(); ++i)
        if (doc->m_entries[i] != &entry && doc->m_entries[i]->m_pDerivedChan == derived)
            return;
    // Views are told before the erase, while the pointer they receive still refers to a channel
    // the method set holds.
    doc->UpdateAllViews(nullptr, reviewhint::kDerivedChannelRemoved, derived);
    auto& channels = doc->m_pMethSet->derivedChannels;
    channels.erase(std::remove_if(channels.begin(), channels.end(),
                                  [derived](const auto& c) { return c.get() == derived; }),
                   channels.end());
}

bool Chan2DTableView::CellHasData(int fieldId, int row)
{
    return JoinedCellHasData(Table(), fieldId, row);
}
