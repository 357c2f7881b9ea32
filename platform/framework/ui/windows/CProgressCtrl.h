// A progress bar.
#pragma once

#include <framework/ui/windows/CWnd.h>

// Keeps only the step size, 10 unless SetStep changes it; range and position live in the widget.
// SetPos, SetStep and StepIt each return the value from before the call.
class CProgressCtrl : public CWnd
{
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    int SetPos(int nPos);
    int GetPos() const;
    int SetStep(int nStep);
    int StepIt();

protected:
    QWidget* CreateWidget(QWidget* pParent, const CREATESTRUCT& cs) override;

private:
    int m_nStep = 10;
};
