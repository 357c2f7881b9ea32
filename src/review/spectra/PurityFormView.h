// The purity tab of the result window: the spectral purity of a PDA result's peaks as processing
// measured it. A selector lists the result's peaks, three fields show the selected peak's retention time
// and purity angle and threshold, and a table lists its purity entries, one per spectrum. Choosing an
// entry makes its spectrum the current one (hint 17), which the purity plot marks. The form works on the
// main entry of the review's current entry and follows it through the document's hints.
#pragma once

#include <model/data/PeakPDA.h>
#include <views/MFormView.h>

class ReviewDoc;
class RvData;
class TableControl;
struct NMHDR;

class PurityFormView : public MFormView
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
    void OnSize(UINT nType, int cx, int cy) override;
    void OnPurityRowSelected(NMHDR* header, LRESULT* result);
    void OnPeakChosen();
    // The form was hidden while the window changed size: its table takes its room again.
    void OnTabSwitched(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    ReviewDoc* document() const;
    RvData* mainEntry() const;
    void fillPeaks();
    void fillLabel();
    // The selected peak of the main entry's result with its purity, when the result holds it.
    void takePeak();
    void fillPurity();
    void selectPurityRow();
    void refresh();
    // The table takes the room below the fields.
    void layoutTable();

    PeakPDA m_peak; // the table's rows point into its purity entries
    bool m_hasPeak = false;
};
