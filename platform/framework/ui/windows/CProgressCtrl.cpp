/*
 * Maps the progress bar calls of Win32 onto a QProgressBar, which holds range and position; only
 * the step is kept in the class.
 */
#include "CProgressCtrl.h"

#include <QProgressBar>

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

namespace {
QProgressBar* bar(const CWnd* w)
{
    return qobject_cast<QProgressBar*>(w->GetWidget());
}
} // namespace

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("PROGRESS", nullptr, dwStyle, rect, pParentWnd, nID);
}

QWidget* CProgressCtrl::CreateWidget(QWidget* pParent, const CREATESTRUCT&)
{
    auto* w = new QProgressBar(pParent);
    w->setRange(0, 100);
    w->setValue(0);
    w->setTextVisible(false);
    return w;
}

void CProgressCtrl::SetRange32(int nLower, int nUpper)
{
    // An upper bound below the lower one collapses the range to nLower.
    bar(this)->setRange(nLower, std::max(nLower, nUpper));
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    nLower = bar(this)->minimum();
    nUpper = bar(this)->maximum();
}

int CProgressCtrl::SetPos(int nPos)
{
    const int old = GetPos();
    bar(this)->setValue(std::clamp(nPos, bar(this)->minimum(), bar(this)->maximum()));
    return old;
}

int CProgressCtrl::GetPos() const
{
    const QProgressBar* b = bar(this);
    // Qt reports a value below the minimum after a reset; callers see the minimum instead.
    return b->value() < b->minimum() ? b->minimum() : b->value();
}

int CProgressCtrl::SetStep(int nStep)
{
    return std::exchange(m_nStep, nStep);
}

int CProgressCtrl::StepIt()
{
    const int old = GetPos();
    int next = old + m_nStep;
    // Win32 wraps round to the start when a step passes the end.
    if (next > bar(this)->maximum()) {
        // From 95 in a range of 0 to 100, a step of 10 gives 105 and wraps to 5.
        next = bar(this)->minimum() + (next - bar(this)->maximum());
    }
    SetPos(next);
    return old;
}
