// The distribution tab of the result window: the slices of a GPC result's molar-mass distribution. A
// selector chooses the peak, another the slice list (the stored slices, a hundred, a chosen count, the
// molar-mass markers or the averages) with the count for its third list, and the table lists the slices
// in the layout that suits the result. The slice list chosen is the review document's, so that the next
// result window opens on it.
#pragma once

#include <memory>
#include <model/data/DefGPCDistTable.h>
#include <model/data/Dists.h>
#include <review/spectra/PeakChoiceFormView.h>

class TableControl;
struct NMHDR;

class DistributionFormView : public PeakChoiceFormView
{
    DECLARE_DYNCREATE(DistributionFormView)
public:
    DistributionFormView();
    ~DistributionFormView() override;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;

    TableControl* GetSliceTable() const;
    // The rows the table lists (the slices of the chosen list).
    const std::vector<Dist>& GetShownRows() const { return m_rows; }

protected:
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    // The peak chosen is the current entry's, which may be a detector of the main entry's result.
    RvData* choosingEntry() const override;
    void OnModeChosen();
    void OnApplyCount();
    DECLARE_MESSAGE_MAP()

private:
    // The mode selector holds the lists the current result offers; a mode it lacks falls back to the
    // stored slices.
    void fillModes();
    void enableCount();
    void recompute();

    DefGPCDistTable m_record;
    std::vector<Dist> m_rows; // the table's rows point into them
};
