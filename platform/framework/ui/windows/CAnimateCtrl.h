// A busy animation: Play runs an indeterminate indicator until Stop. Open accepts any animation id,
// since every animation the programs show means "working".
#pragma once

#include <framework/ui/windows/CWnd.h>

class CAnimateCtrl : public CWnd
{
    DECLARE_DYNAMIC(CAnimateCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL Open(UINT nID);
    // nRepeat -1 plays until Stop; the frame arguments are accepted for compatibility.
    BOOL Play(UINT nFrom, UINT nTo, UINT nRep);
    BOOL Stop();
    BOOL Close();
    BOOL IsPlaying() const { return m_bPlaying; }

protected:
    QWidget* CreateWidget(QWidget* pParent, const CREATESTRUCT& cs) override;

private:
    UINT m_nOpened = 0;
    bool m_bPlaying = false;
};
