/*
 * Shows "working" as a textless progress bar that switches between an idle range and Qt's busy
 * range. Open must be given a nonzero id before Play will run; Close stops the bar and forgets the
 * id.
 */
#include "CAnimateCtrl.h"

#include <QProgressBar>

IMPLEMENT_DYNAMIC(CAnimateCtrl, CWnd)

BOOL CAnimateCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("SysAnimate32", nullptr, dwStyle, rect, pParentWnd, nID);
}

QWidget* CAnimateCtrl::CreateWidget(QWidget* pParent, const CREATESTRUCT&)
{
    auto* bar = new QProgressBar(pParent);
    bar->setTextVisible(false);
    // A range of 0..1 at value 0 is an empty, still bar; Stop returns to this state.
    bar->setRange(0, 1);
    bar->setValue(0);
    return bar;
}

// An id of 0 is stored too, so a later Play fails.
BOOL CAnimateCtrl::Open(UINT nID)
{
    m_nOpened = nID;
    return nID != 0;
}

BOOL CAnimateCtrl::Play(UINT, UINT, UINT)
{
    if (m_nOpened == 0) {
        return FALSE;
    }
    // A range of 0..0 is Qt's running "busy" indicator.
    static_cast<QProgressBar*>(GetWidget())->setRange(0, 0);
    m_bPlaying = true;
    return TRUE;
}

BOOL CAnimateCtrl::Stop()
{
    auto* bar = static_cast<QProgressBar*>(GetWidget());
    bar->setRange(0, 1);
    bar->setValue(0);
    m_bPlaying = false;
    return TRUE;
}

BOOL CAnimateCtrl::Close()
{
    Stop();
    m_nOpened = 0;
    return TRUE;
}
