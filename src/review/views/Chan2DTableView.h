// The 2D channel table: one line per review entry. Choosing a line makes its entry current; the shown box,
// the smoothing pair and the offset of a channel are edited in place, Ctrl+D fills a value down its
// column, and deleting a line takes the entry (and a derived channel nobody else uses) out of the review.
#pragma once

#include "ReviewTableView.h"

#include <base/data/FieldDefs.h>
#include <memory>
#include <review/FullChrom.h>
#include <vector>

class ReviewDoc;
class RvData;

class Chan2DTableView : public ReviewTableView
{
    DECLARE_DYNCREATE(Chan2DTableView)
public:
    Chan2DTableView();
    ~Chan2DTableView() override;

    ReviewDoc* GetDocument() const;
    // Selects the line of the entry's chromatogram; without one, nothing stays selected.
    void SelectEntryRow(const RvData* entry, bool scroll);
    // Selects the line of the entry's chromatogram and makes the entry current, as a person's click on it
    // does (the result audit viewer points at a result this way).
    void SelectResultRow(const RvData* entry);
    // The columns this table edits in place.
    static constexpr int kShownField = 26410;
    // Ctrl+D: the current cell's text (of the cell being edited, else the first selected line's shown
    // box) into the same column of every line below it.
    void FillDown();
    // Del: the chosen lines' entries leave the review, each with its related results.
    void DeleteSelectedLines();

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;

    bool OkToDeleteRow(int row) override;
    bool OkToEditCell(int fieldId, int row) override;
    void RowSelected(int row) override;
    void RowDeselected(int row) override;
    bool CellHasData(int fieldId, int row) override;
    void LoadOwnerCombo(int fieldId, int row, std::vector<CString>& items) override;
    CString CellEdited(int fieldId, int row, const CString& text) override;
    void CellChangedUpdate(int fieldId, int row) override;

    // A line of the table: the document's row seen over its parts, with the entry's shown box.
    class Row : public FullChrom
    {
    public:
        explicit Row(const FullChrom& of);
        int shown = 1;
    };

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    void reloadRows();
    bool showsDocumentRows();
    Row* rowAt(int row);
    RvData* entryOfRow(int row);
    void selectCurrentRow();
    bool deleteEntryRow(RvData* entry, int row);
    void removeFamilyLines(RvData& main);
    void removeUnusedDerivedChannel(const RvData& entry, bool results);
    void finishDeleting(RvData* current);

    FieldDefs m_fields;
    std::vector<std::unique_ptr<Row>> m_shown;
    bool m_bUpdating = false;
    bool m_bEditing = false;
};
