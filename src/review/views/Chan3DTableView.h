// The 3D channel table: one line per loaded PDA or MS data set. Choosing a line makes that data's
// chromatogram current, which the contour and the chromatogram views follow.
#pragma once

#include "ReviewTableView.h"

#include <base/data/FieldDefs.h>

class ReviewDoc;
class RvData;

class Chan3DTableView : public ReviewTableView
{
    DECLARE_DYNCREATE(Chan3DTableView)
public:
    ReviewDoc* GetDocument() const;
    // Selects the line of the entry's 3D data (the data its channel was extracted from).
    void SelectEntryRow(const RvData* entry);

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    bool OkToSelectRow(int row) override;
    void RowSelected(int row) override;
    void RowDeselected(int row) override;
    bool CellHasData(int fieldId, int row) override;
    // Taking a line out (Del) takes its data and every entry showing it out of the review.
    bool OkToDeleteRow(int row) override;

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    void reloadRows();
    bool viewsAgree() const;
    void finishDeleting();

    FieldDefs m_fields;
    // Set while lines go, so that the selections on the way choose nothing.
    bool m_bUpdating = false;
};
