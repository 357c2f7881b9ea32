/*
 * Wraps a QTabBar as a child window and passes the tab the user picks on to the owning tab window.
 * The bar's currentChanged signal runs through SwitchView to MTabWnd::SwitchToTab, while the
 * methods that add, mark or hide tabs block the bar's signals, so that their changes do not come
 * back as switches. Until the bar exists the queries answer 0, -1, false or an empty text.
 */
#include "MTabBeam.h"

#include "MTabWnd.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <framework/ui/windows/ExceptionBarrier.h>

IMPLEMENT_DYNCREATE(MTabBeam, CWnd)

MTabBeam::MTabBeam() = default;
MTabBeam::~MTabBeam() = default;

BOOL MTabBeam::Create(MTabWnd* tabs, UINT nID)
{
    m_pTabs = tabs;
    CRect rect;
    if (tabs != nullptr) {
        tabs->GetClientRect(&rect);
    }
    return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, tabs, nID);
}

QWidget* MTabBeam::CreateWidget(QWidget* pParent, const CREATESTRUCT&)
{
    auto* strip = new QTabBar(pParent);
    strip->setDrawBase(true);
    const Guard self(this);
    // The lambda holds a guard instead of a bare this, so a signal that arrives after the beam is
    // gone finds null and does nothing.
    QObject::connect(strip, &QTabBar::currentChanged, strip, [self](int index) {
        kw::ui::callGuarded(nullptr, [&] {
            if (auto* beam = static_cast<MTabBeam*>(self.get())) {
                beam->SwitchView(index);
            }
        });
    });
    return strip;
}

QTabBar* MTabBeam::bar() const
{
    return static_cast<QTabBar*>(GetWidget());
}

void MTabBeam::SwitchView(int nIndex)
{
    if (m_pTabs != nullptr) {
        m_pTabs->SwitchToTab(nIndex, TRUE);
    }
}

int MTabBeam::AddTab(const CString& title)
{
    if (bar() == nullptr) {
        return -1;
    }
    const QSignalBlocker block(bar()); // adding the first tab makes it current: not a switch
    const int current = bar()->currentIndex();
    const int index = bar()->addTab(title.toQString());
    // An empty bar reports -1, so the first tab ends up current as max(-1, 0) = 0; with tab 2
    // current, a further tab leaves 2 current.
    bar()->setCurrentIndex(std::max(current, 0));
    return index;
}

int MTabBeam::GetTabCount() const
{
    return bar() != nullptr ? bar()->count() : 0;
}

void MTabBeam::SetCurrent(int nIndex)
{
    if (bar() != nullptr && bar()->currentIndex() != nIndex) {
        // MTabWnd::SwitchToTab calls this in mid-switch; unblocked, the signal would enter
        // SwitchToTab again through SwitchView.
        const QSignalBlocker block(bar());
        bar()->setCurrentIndex(nIndex);
    }
}

int MTabBeam::GetCurrent() const
{
    return bar() != nullptr ? bar()->currentIndex() : -1;
}

void MTabBeam::ShowTab(int nIndex, bool bShow)
{
    if (bar() != nullptr && nIndex >= 0 && nIndex < bar()->count()) {
        // Hiding the current tab moves the strip's mark: that is no user's switch either.
        const QSignalBlocker block(bar());
        bar()->setTabVisible(nIndex, bShow);
    }
}

bool MTabBeam::IsTabShown(int nIndex) const
{
    return bar() != nullptr && nIndex >= 0 && nIndex < bar()->count() && bar()->isTabVisible(nIndex);
}

CString MTabBeam::GetTabText(int nIndex) const
{
    return bar() != nullptr ? CString(bar()->tabText(nIndex)) : CString();
}

int MTabBeam::GetHeight() const
{
    return bar() != nullptr ? bar()->sizeHint().height() : 0;
}
