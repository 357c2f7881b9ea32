// The small frame a floating bar lives in: a caption with the bar's name and a close box above the bar.
// A press on the caption drags the bar (docking it where it is let go over a side of its frame), a double
// click on the caption docks it where it was last docked, the close box hides it. The frame is owned by
// the bar's frame window and stays above it.
#pragma once

#include <framework/ui/windows/CWnd.h>

class CControlBar;
class CFrameWnd;

class CMiniDockFrameWnd : public CWnd
{
public:
    explicit CMiniDockFrameWnd(CControlBar& bar) : m_bar(bar) {}

    // The frame's size around the bar as it floats (across, as on the top side).
    static CSize SizeFor(CControlBar& bar);
    BOOL Create(CFrameWnd* pOwner);
    // Fits the frame to the bar and places the bar under the caption.
    void RecalcLayout();
    CControlBar& Bar() const { return m_bar; }
    // The caption's close box, in client coordinates.
    CRect CloseBox() const;

protected:
    QWidget* CreateWidget(QWidget* pParent, const CREATESTRUCT& cs) override;
    void OnPaint() override;
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CControlBar& m_bar;
};
