// The current LC curve's points averaged per level: how well the injections of one standard agree. A GPC
// calibration has no levels to average, and its tab is hidden.
#pragma once

#include <model/data/CalAvg.h>
#include <views/TableView.h>

#include <vector>

class ReviewDoc;

class CAPTableView : public TableView
{
    DECLARE_DYNCREATE(CAPTableView)
public:
    CAPTableView();
    ~CAPTableView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    void RowSelected(int row) override;

private:
    ReviewDoc* document() const;
    void reload();

    std::vector<CalAvg> m_levels;
    bool m_bSelecting = false;
};
