// Names a peak (template 23217): the component of the current LC processing method the peak belongs to,
// matched by the peak's name or else its time, is renamed; without one, a component of the typed name is
// added at the typed time. Every refusal leaves the dialog open on the faulty field, and the method
// changes only once all checks have passed.
#pragma once

#include <base/ui/MDialog.h>
#include <model/data/Peak.h>

class ReviewDoc;

class EditPeakNameDlg : public MDialog
{
public:
    EditPeakNameDlg(CWnd* parent, ReviewDoc* doc, const Peak& peak);
    ~EditPeakNameDlg() override;

    // What OK did.
    bool added = false;
    bool renamed = false;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // The refusal of the typed name and time, 0 when they can be taken.
    int refusal(const CString& name, double time, int& field) const;

    ReviewDoc* m_doc;
    int m_matched = -1; // the method's component the peak belongs to
    CString m_startName;
    double m_startTime = 0.0;
};
