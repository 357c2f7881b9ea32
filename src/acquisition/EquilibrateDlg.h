// Asks which instrument method the system is brought to, and how: set the instruments up once, or set
// them up and keep watching the detector baseline. The choice of method is remembered per project.
#pragma once

#include <base/ui/MDialog.h>
#include <framework/core/CString.h>

class EquilibrateDlg : public MDialog
{
public:
    static constexpr const char* kPrefName = "KestrawnEquilibratePrefs";
    enum Mode
    {
        kSetUp = 0,
        kMonitorBaseline = 1,
    };

    explicit EquilibrateDlg(CWnd* parent);

    CString MethodName() const { return m_methodName; }
    int GetMode() const { return m_mode; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnSetUp();
    void OnMonitorBaseline();
    DECLARE_MESSAGE_MAP()

private:
    void storeMethodName();

    CString m_methodName;
    int m_mode = kSetUp;
};
