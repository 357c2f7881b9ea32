// The processing-method wizard: builds a processing method, or changes one, page by page on the review's
// current chromatogram. It ends with Finish (ID_WIZFINISH) when the user accepts the method, which the
// review document then makes current; the pages that set the method's parts come before its last page,
// which says what Finish does.
#pragma once

#include <base/ui/MPropertyPage.h>
#include <base/ui/MPropertySheet.h>

class ProcMeth;
class ReviewDoc;

class ProcMethWizardFinishPage : public MPropertyPage
{
public:
    ProcMethWizardFinishPage();
    BOOL OnSetActive() override;
};

class ProcMethWizard : public MPropertySheet
{
public:
    // The wizard works on `method`, which stays the caller's.
    ProcMethWizard(ProcMeth* method, ReviewDoc* doc, bool keepCalibration, bool series, bool lightScatteringOnly);
    ~ProcMethWizard() override;

    // Whether the review's current entry holds a channel the wizard can preview on; tells why not.
    static bool CanRunOn(ReviewDoc* doc);

    std::intptr_t DoModal() override;

    ProcMeth* m_pMethod;
    ReviewDoc* m_pDoc;
    bool m_bKeepCalibration;
    bool m_bSeries;
    bool m_bLightScatteringOnly;
    bool m_bEditing;          // the method is a stored one being changed
    bool m_bFirstPass = true; // cleared by the review for the later passes of a run
    // The two channels a series method measures on, as the pages chose them (empty while none).
    CString m_seriesChannel1;
    CString m_seriesChannel2;

private:
    ProcMethWizardFinishPage m_finishPage;
};
