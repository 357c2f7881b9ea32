// Every point of the current calibration curve with the sample set, vial, injection and result of the
// standard it came from. The dialog only shows: nothing is written back. Results of review entries are
// borrowed; every record fetched or made for a row is the dialog's and goes with it.
#pragma once

#include <base/ui/MDialog.h>
#include <memory>
#include <review/ReviewRowArrays.h>
#include <vector>

struct CalPointGPC;
class ReviewDoc;
class TableControl;
struct CalCurve;

class FullCalPointDialog : public MDialog
{
public:
    // `curve` is the curve whose points the rows show; `gpc` says whether it is a GPC method's curve.
    FullCalPointDialog(ReviewDoc* document, CalCurve* curve, bool gpc, CWnd* parent);
    ~FullCalPointDialog() override;

    BOOL OnInitDialog() override;

    TableControl* GetTable() const;
    int RowCount() const { return m_bGpc ? m_gpcRows.GetSize() : m_lcRows.GetSize(); }
    FullCalPointLC* Row(int index) const;

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    DECLARE_MESSAGE_MAP()

private:
    // The records of one point's row: the result's own when the review holds it, else fetched; empty
    // records for a point made by hand or whose result is gone.
    FullCalPointLC* makeRow(const CalPoint& point);
    template <class T> T* keep(std::unique_ptr<T> object);

    ReviewDoc* m_pDoc;
    CalCurve* m_pCurve;
    bool m_bGpc;
    std::vector<std::unique_ptr<CObject>> m_owned;
    // The rows show copies of the points, which the rows' point fields read.
    std::vector<std::unique_ptr<CalPointGPC>> m_points;
    FullCalPointLCs m_lcRows;
    FullCalPointGPCs m_gpcRows;
};
