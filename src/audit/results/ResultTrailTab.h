// The audit trail page of the result audit viewer: the records of the current result, its result set
// and its injection dated on or after the viewer's from date, oldest first until a heading is clicked.
#pragma once

#include "AuditViewBaseTab.h"

#include <model/data/ResultTrail.h>

class TableControl;

class ResultTrailTab : public AuditViewBaseTab
{
public:
    ResultTrailTab(ReviewDoc* document, ResultTrailsTabCtrl* tabs);

    BOOL OnInitDialog() override;
    void LoadPage() override;
    void ResetPage() override;
    void SerializePage(CArchive& ar) override;

    const ResultTrails& Trails() const { return m_trails; }
    TableControl* Table() const;

protected:
    void OnSizePage(int cx, int cy) override;
    void OnHeadingClicked(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void showRows();
    void sortBy(int fieldId);

    ResultTrails m_trails;
    std::vector<ResultTrail*> m_rows;
    // Flips with every heading click: the first click sorts ascending, the next descending.
    bool m_ascending = false;
};
