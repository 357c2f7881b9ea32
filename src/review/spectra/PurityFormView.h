// The purity tab of the result window: the spectral purity of a PDA result's peaks as processing
// measured it. A selector lists the result's peaks, three fields show the selected peak's retention time
// and purity angle and threshold, and a table lists its purity entries, one per spectrum. Choosing an
// entry makes its spectrum the current one (hint 17), which the purity plot marks. The form works on the
// main entry of the review's current entry and follows it through the document's hints.
#pragma once

#include "PeakChoiceFormView.h"

#include <model/data/PeakPDA.h>

class TableControl;
struct NMHDR;

class PurityFormView : public PeakChoiceFormView
{
    DECLARE_DYNCREATE(PurityFormView)
public:
    PurityFormView();
    ~PurityFormView() override;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;

    TableControl* GetPurityTable() const;
    // The selected peak as the form shows it: its fields and purity entries (none without one).
    const PeakPDA* GetShownPeak() const { return m_hasPeak ? &m_peak : nullptr; }

protected:
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    void OnPurityRowSelected(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    // The selected peak of the main entry's result with its purity, when the result holds it.
    void takePeak();
    void fillPurity();
    void selectPurityRow();
    void refresh();

    PeakPDA m_peak; // the table's rows point into its purity entries
    bool m_hasPeak = false;
};
