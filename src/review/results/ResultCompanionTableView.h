// The base of the result window's companion tables (viscometry, sub-result and light-scattering peaks and
// results): a layout the review keeps, and rows collected from the main entry of the current entry on
// every change of the entry's results or of the current entry.
#pragma once

#include <views/TableView.h>

class ReviewDoc;
class RvData;

class ResultCompanionTableView : public TableView
{
    DECLARE_DYNAMIC(ResultCompanionTableView)
public:
    ~ResultCompanionTableView() override;

    ReviewDoc* GetDocument() const;
    void OnInitialUpdate() override;
    bool CellHasData(int fieldId, int row) override;

protected:
    explicit ResultCompanionTableView(const char* tableName);
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;

    // The main entry of the current entry, or null.
    RvData* MainEntry() const;
    // The rows for the main entry (null without one), kept by the view until the next collection.
    virtual std::vector<void*> CollectRows(RvData* main) = 0;
    // Whether the table empties when the result window shows no result.
    virtual bool EmptiesWithoutResult() const { return false; }
    // Empties the table and fills it again.
    void Refill();

private:
    const char* m_tableName;
};
