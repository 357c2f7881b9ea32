// Asks which kind of processing method to make: liquid chromatography or gel permeation chromatography,
// and whether the processing-method wizard is to build it (for an LC method, also for results on several
// channels). On OK the dialog holds the new, empty method, which the caller takes over.
#pragma once

#include <framework/ui/windows/CDialog.h>
#include <framework/ui/windows/CListBox.h>
#include <memory>

class ProcMeth;

class NewMethodDialog : public CDialog
{
public:
    // The kind offered first follows the current method's processing type, else the project's default.
    NewMethodDialog(CWnd* parent, int processingType, int defaultDataProcType);
    ~NewMethodDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    std::unique_ptr<ProcMeth> TakeMethod();

    // The wizard choice, preset by the caller; without a chromatogram the wizard has nothing to work on,
    // so the choice is off and cannot be made.
    BOOL m_bWizard = FALSE;
    bool m_bNoChromatogram = false;
    // 1 when the wizard is to build the method for results on several channels.
    int m_nSeries = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDblClk();
    void OnChoiceChanged();
    DECLARE_MESSAGE_MAP()

private:
    bool gpcPicked() const;
    void enableSeries();

    int m_processingType;
    int m_defaultDataProcType;
    CListBox m_kinds;
    std::unique_ptr<ProcMeth> m_method;
};
