// The lower first tab of the result window: the result row of the current entry's main entry above, the
// calibration-curve table of its selected peak (of a GPC result, the GPC calibration's curve) below.
#pragma once

#include "ResultRows.h"
#include "ReviewTableControl.h"

#include <framework/ui/windows/CView.h>
#include <memory>
#include <model/data/CalCurveGPC.h>
#include <vector>

class FullCurveLC;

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
    // The result table asks whether a cell is at fault: its field is outside the result's criteria.
    void OnResultCellFaulted(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void fillResult();
    void fillCurve();
    // A GPC result's row: the GPC calibration's curve, whatever peak is selected.
    void fillGpcCurve(const ReviewDoc& doc);
    void empty(ReviewTableControl& table);

    ReviewTableControl m_upper;
    ReviewTableControl m_lower;
    ResultRows m_result;
    // The result's fields outside its criteria.
    std::vector<int> m_resultFaults;
    // The curve of the selected peak with its fit's figures (an LC result's curve, or a GPC result's
    // calibration curve), and its row.
    std::unique_ptr<CalCurveLC> m_curve;
    std::unique_ptr<CalCurveGPC> m_gpcCurve;
    std::unique_ptr<FullCurveLC> m_curveRow;
};
