// The lower first tab of the result window: the result row of the current entry's main entry above, the
// calibration-curve table of its selected peak below.
#pragma once

#include "ResultRows.h"
#include "ReviewTableControl.h"

#include <framework/ui/windows/CView.h>

class PeakDoubleTableView : public CView
{
    DECLARE_DYNCREATE(PeakDoubleTableView)
public:
    static constexpr UINT kResultTableId = 20645;
    static constexpr UINT kCurveTableId = 20646;

    PeakDoubleTableView();
    ~PeakDoubleTableView() override;

    ReviewDoc* GetDocument() const;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    ReviewTableControl& ResultTable() { return m_upper; }
    ReviewTableControl& CurveTable() { return m_lower; }

protected:
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    void OnSize(UINT nType, int cx, int cy) override;

private:
    void fillResult();
    void fillCurve();
    void empty(ReviewTableControl& table);

    ReviewTableControl m_upper;
    ReviewTableControl m_lower;
    ResultRows m_result;
};
