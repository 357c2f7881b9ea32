// An up-down control: two arrows. A click by the user sends UDN_DELTAPOS first; a parent that answers
// non-zero refuses the step (and typically moves something itself).
#pragma once

#include <framework/ui/windows/CWnd.h>
#include <framework/ui/windows/ControlNotify.h>

struct NMUPDOWN
{
    NMHDR hdr;
    int iPos;
    int iDelta;
};

class CSpinButtonCtrl : public CWnd
{
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }
    void SetRange32(int nLower, int nUpper);
    void GetRange32(int& nLower, int& nUpper) const;
    int SetPos(int nPos);
    int GetPos() const { return m_nPos; }

    // What a click on an arrow does: nDelta +1 for the up arrow, -1 for the down one.
    void Step(int nDelta);

protected:
    QWidget* CreateWidget(QWidget* pParent, const CREATESTRUCT& cs) override;

private:
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nPos = 0;
};
