// The library-match form of the result window: a selector lists the result's peaks, three fields show
// the selected peak, and a table lists the library hits processing found for its spectrum, the best
// first. Choosing a hit makes it the entry's current hit for every view (hint 18). The form works on the
// main entry of the review's current entry; MS hits for MS results, UV hits for a PDA form.
#pragma once

#include "PeakChoiceFormView.h"

#include <model/data/PeakFieldRow.h>

class TableControl;
struct NMHDR;

class MatchFormView : public PeakChoiceFormView
{
    DECLARE_DYNCREATE(MatchFormView)
public:
    MatchFormView();
    ~MatchFormView() override;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;

    TableControl* GetHitTable() const;
    // The data kind whose hits the form lists: 4 MS, 3 PDA.
    int GetKind() const { return m_kind; }

protected:
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    // A named peak shows its retention time too.
    CString peakLabel(const Peak& peak) const override;
    void OnHitRowSelected(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

protected:
    int m_kind;

private:
    // The main entry's selected peak when its result holds it, else null.
    const Peak* selectedPeak() const;
    // The selected peak's hits of the form's kind (none for another kind or without hits).
    std::vector<void*> hitsOfPeak() const;
    int hitCount() const;
    void fillHits(bool resetLayout);
    void selectHitRow();
    void refresh(bool resetLayout);

    PeakFieldRow m_peak; // what the fields show
    bool m_hasPeak = false;
};
