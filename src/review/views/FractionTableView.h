// The fraction table: the fractions cut from the current entry's channel, one line each. Choosing a line
// marks that fraction's bounds in both chromatogram views.
#pragma once

#include "ReviewTableView.h"

#include <base/data/FieldDefs.h>
#include <model/data/FractionDB.h>
#include <vector>

class ReviewDoc;
class RvData;

class FractionTableView : public ReviewTableView
{
    DECLARE_DYNCREATE(FractionTableView)
public:
    ReviewDoc* GetDocument() const;
    // Selects the line of the fraction the entry's graphics mark; without an entry, nothing.
    void SelectEntryFraction(const RvData* entry, bool scroll);

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    void RowSelected(int row) override;
    void RowDeselected(int row) override;

private:
    void reloadRows();

    FieldDefs m_fields;
    std::vector<FractionDB> m_fractions;
};
