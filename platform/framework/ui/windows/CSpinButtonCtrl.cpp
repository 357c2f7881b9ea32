/*
 * Builds an up-down control from two arrow buttons and keeps its range and position as plain
 * integers. A click goes to Step, which asks the parent first and then moves the position within
 * the range. SetRange32 and SetPos clamp as well, so the position stays between the two limits
 * whichever way round they were given.
 */
#include "CSpinButtonCtrl.h"

#include <QToolButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("SPIN", nullptr, dwStyle, rect, pParentWnd, nID);
}

QWidget* CSpinButtonCtrl::CreateWidget(QWidget* pParent, const CREATESTRUCT&)
{
    auto* w = new QWidget(pParent);
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* up = new QToolButton(w);
    auto* down = new QToolButton(w);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    up->setAutoRepeat(true);
    down->setAutoRepeat(true);
    for (QToolButton* b : {up, down}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The arrows take no focus, so clicking them leaves it where the user was working.
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
    }
    // The widget is the connection's context, so the connection ends when the widget is destroyed.
    QObject::connect(up, &QToolButton::clicked, w, [this] { Step(+1); });
    QObject::connect(down, &QToolButton::clicked, w, [this] { Step(-1); });
    return w;
}

void CSpinButtonCtrl::Step(int nDelta)
{
    NMUPDOWN nm{};
    nm.iPos = m_nPos;
    nm.iDelta = nDelta;
    const Guard self(this);
    // The parent's handler may destroy this control, so the guard is checked before any member is
    // touched. The delta is read back from the structure afterwards, which lets the handler change
    // the size of the step.
    if (kw::ui::SendControlNotify(*this, nm.hdr, UDN_DELTAPOS) != 0 || !self) {
        return;
    }
    const int lo = std::min(m_nLower, m_nUpper);
    const int hi = std::max(m_nLower, m_nUpper);
    // A range given upside down (upper below lower) turns the arrows round, as in Win32.
    const int direction = m_nUpper < m_nLower ? -1 : 1;
    // With a range from 100 down to 0 and a position of 40, the up arrow gives 40 + 1 * -1 = 39.
    m_nPos = std::clamp(m_nPos + nm.iDelta * direction, lo, hi);
}

void CSpinButtonCtrl::SetRange32(int nLower, int nUpper)
{
    m_nLower = nLower;
    m_nUpper = nUpper;
    m_nPos = std::clamp(m_nPos, std::min(nLower, nUpper), std::max(nLower, nUpper));
}

void CSpinButtonCtrl::GetRange32(int& nLower, int& nUpper) const
{
    nLower = m_nLower;
    nUpper = m_nUpper;
}

int CSpinButtonCtrl::SetPos(int nPos)
{
    // Returns the position held before the call, while the new one is clamped: 150 in a range of 0
    // to 100 stores 100.
    return std::exchange(m_nPos, std::clamp(nPos, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper)));
}
