// Names a peak (template 23217): the component of the current LC processing method the peak belongs to,
// matched by the peak's name or else its time, is renamed; without one, a component of the typed name is
// added at the typed time. The same dialog shows or hides the component windows over the chromatogram and
// can calibrate or quantitate the injection on the new name at once. Every refusal leaves the dialog open
// on the faulty field, and the method changes only once all checks have passed.
#pragma once

#include <base/ui/MDialog.h>
#include <model/data/Peak.h>

class ReviewDoc;

class EditPeakNameDlg : public MDialog
{
public:
    // `windowsShown`: whether the chromatogram shows the component windows now; `windowsLocked`: the
    // naming lines are shown instead, so that choice stays as it is.
    EditPeakNameDlg(CWnd* parent, ReviewDoc* doc, const Peak& peak, bool windowsShown, bool windowsLocked);
    ~EditPeakNameDlg() override;

    // What OK did; `showWindows` is the choice the chromatogram takes.
    bool added = false;
    bool renamed = false;
    bool showWindows = false;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // The refusal of the typed name and time, 0 when they can be taken.
    int refusal(const CString& name, double time, int& field) const;
    // The matched component renamed, or a new one added; the views told. False without an LC method.
    bool changeComponents(const CString& name, double time);

    ReviewDoc* m_doc;
    int m_matched = -1; // the method's component the peak belongs to
    CString m_startName;
    double m_startTime = 0.0;
    bool m_windowsShown;
    bool m_windowsLocked;
    // Neither calibrating nor quantitating the current injection is possible now.
    bool m_noCalibration;
};
