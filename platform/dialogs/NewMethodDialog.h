// Asks which kind of processing method to make: liquid chromatography or gel permeation chromatography.
// On OK the dialog holds the new, empty method, which the caller takes over.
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

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDblClk();
    DECLARE_MESSAGE_MAP()

private:
    int m_processingType;
    int m_defaultDataProcType;
    CListBox m_kinds;
    std::unique_ptr<ProcMeth> m_method;
};
