// The library-match tab under the review window's spectrum plot: the hits of the review's last library
// search, best first. Its columns follow the kind of the current entry's 3D data (UV hits for PDA, MS hits
// for MS); other data shows no hits. A change of the current entry forgets the hits, so they never stand
// beside data they were not searched for.
#pragma once

#include <views/TableView.h>

class ReviewDoc;

class MatchTableView : public TableView
{
    DECLARE_DYNCREATE(MatchTableView)
public:
    MatchTableView();
    ~MatchTableView() override;

    ReviewDoc* GetDocument() const;
    void OnInitialUpdate() override;
    // The data kind whose hits the table lists now (3 PDA, 4 MS, else none).
    int GetKind() const { return m_kind; }

protected:
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;

private:
    // Columns and layout for the hits of data of `kind`; no rows.
    void setKind(int kind);
    // The kind of the current entry's 3D data, PDA without any; the document's hits become the rows.
    void showMatches();

    int m_kind = 0;
};
