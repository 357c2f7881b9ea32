// The integration form of the processing-method window; the processing-method window is found through it.
#pragma once

#include <framework/core/CString.h>
#include <framework/ui/windows/CView.h>

struct IntParam;

class CComboBox;

class LcIntFormView : public CView
{
    DECLARE_DYNCREATE(LcIntFormView)
public:
    LcIntFormView();
    ~LcIntFormView() override;

    void OnDraw(CDC* pDC) override;

    // The timed-event check: whether the parameters' events can be used; when not, `message` (when
    // given) says which event and why. With exchange the view's fields are read into the parameters
    // first (the form keeps no fields of its own yet, so there is nothing to read).
    static bool CheckEvents(IntParam* params, CString* message, bool exchange, LcIntFormView* view);
    // Fills the peak-width list with the widths a peak spans at the data's point interval (minutes; 1.0
    // when unknown) times `factor`: from the fewest points a peak can be told by to a very broad one. The
    // typed text stays.
    static void CalculatePeakWidths(CComboBox& box, double interval, double factor);
};
