// The pattern-match form of the result window: the current result's pattern sweep (its reference, shift
// and stretch) and the processing method's regions where the sweep found them. Choosing a region's row
// moves the review's pattern region there, and with it the pattern-match window and plot.
#pragma once

#include <model/data/PatMatchRegionResult.h>
#include <vector>
#include <views/MFormView.h>

class ReviewDoc;
class TableControl;

class PatMatchFormView : public MFormView
{
    DECLARE_DYNCREATE(PatMatchFormView)
public:
    PatMatchFormView();
    ~PatMatchFormView() override;

    void OnInitialUpdate() override;
    TableControl* GetRegionTable() const;
    const std::vector<PatMatchRegionResult>& Rows() const { return m_rows; }
    // Moves the pattern region to the row's region and centres the plot's picked time in it.
    void ActivateRow(int row);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnRowSelected(NMHDR* header, LRESULT* result);
    void OnTabSwitched(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    ReviewDoc* document() const;
    void fillTable();

    std::vector<PatMatchRegionResult> m_rows;
    CString m_reference;
    CString m_shift;
    CString m_stretch;
};
