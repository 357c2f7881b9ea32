// What the result window's forms that work on one peak share: a selector filled with the current
// result's peaks, which snaps back while the review is busy and otherwise makes the chosen peak the
// selected one for every view (hint 8); an optional position field ("Peak 2 of 3"); a table below the
// fields that takes the rest of the form; and a table row chosen by the user that becomes the entry's
// current row once, with its hint. The forms list the main entry's peaks.
#pragma once

#include <views/MFormView.h>

class Peak;
class ReviewDoc;
class RvData;
struct NMHDR;

class PeakChoiceFormView : public MFormView
{
    DECLARE_DYNAMIC(PeakChoiceFormView)
public:
    ~PeakChoiceFormView() override;

    // The controls the shared behaviour works on; a position of 0 means the form has none.
    struct Controls
    {
        UINT peaks = 0;
        UINT position = 0;
        UINT table = 0;
        UINT tableAnchor = 0; // the table starts below it
    };

protected:
    PeakChoiceFormView(UINT templateId, const Controls& controls);

    ReviewDoc* document() const;
    RvData* mainEntry() const;
    // The entry whose selected peak the selector sets.
    virtual RvData* choosingEntry() const;
    // A peak's line in the selector: its name, or its retention time when it has none.
    virtual CString peakLabel(const Peak& peak) const;

    void fillPeaks();
    void fillPosition();
    // Puts the selector on the peak a selected-peak hint names, else on the main entry's.
    void followSelectedPeak(uint32_t lHint, CObject* pHint);
    // Selects `row` of the table (none when outside 0..count-1) without telling anybody.
    void showRow(int row, int count);
    // A table notice of a row the user selected: when it differs from the entry's `chosen` index it
    // becomes it and `hint` goes to every view, once.
    void takeChosenRow(const NMHDR* header, int RvData::*chosen, uint32_t hint);
    void layoutTable();

    void OnPeakChosen();
    void OnSize(UINT nType, int cx, int cy) override;
    // The form was hidden while the window changed size: its table takes its room again.
    void OnTabSwitched(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    Controls m_controls;
};
