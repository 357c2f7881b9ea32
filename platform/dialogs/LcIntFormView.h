// The integration page of the processing-method form: the classic integration's settings at the start
// of the run. The processing-method window of the review is found through it.
#pragma once

#include "PMTabFormView.h"

#include <framework/core/CString.h>

struct IntParam;

class CComboBox;

class LcIntFormView : public PMTabFormView
{
    DECLARE_DYNCREATE(LcIntFormView)
public:
    LcIntFormView();
    ~LcIntFormView() override;

    // The timed-event check: whether the parameters' events can be used; when not, `message` (when
    // given) says which event and why. With exchange and a view, the view's fields are read into the
    // parameters first.
    static bool CheckEvents(IntParam* params, CString* message, bool exchange, LcIntFormView* view);
    // Fills the peak-width list with the widths a peak spans at the data's point interval (minutes; 1.0
    // when unknown) times `factor`: from the fewest points a peak can be told by to a very broad one. The
    // typed text stays.
    static void CalculatePeakWidths(CComboBox& box, double interval, double factor);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnFieldChanged(UINT id);
    DECLARE_MESSAGE_MAP()
};
