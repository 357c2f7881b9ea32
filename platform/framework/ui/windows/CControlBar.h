// A bar along an edge of a frame (status bar, tool bar, dialog bar). Bars are usually members of their
// frame: the framework destroys their windows but never deletes them. A bar whose docking is enabled is
// dragged by a press on it (not on one of its buttons or controls): let go over a side of the frame that
// takes it, it docks there; elsewhere it floats in a small frame of its own (CMiniDockFrameWnd), from which
// it is dragged back the same way. A double click floats a docked bar or docks a floating one where it
// last was.
#pragma once

#include <framework/ui/windows/CWnd.h>
#include <memory>

// Bar styles
inline constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
inline constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
inline constexpr DWORD CBRS_BORDER_TOP = 0x0200;
inline constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
inline constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
inline constexpr DWORD CBRS_TOOLTIPS = 0x0010;
inline constexpr DWORD CBRS_FLYBY = 0x0020;
inline constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0040;
inline constexpr DWORD CBRS_SIZE_FIXED = 0x0002;
inline constexpr DWORD CBRS_HIDE_INPLACE = 0x0008;
inline constexpr DWORD CBRS_NOALIGN = 0x00000000;
inline constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
inline constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
inline constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
inline constexpr DWORD CBRS_FLOAT_MULTI = 0x0080;
// A grip at the bar's leading end to drag it by (a bar without one is dragged by its edges and gaps).
inline constexpr DWORD CBRS_GRIPPER = 0x00400000;

// The dock bars: the four sides a bar docks on
inline constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;
inline constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;
inline constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;
inline constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;
// The sides in the order they take room: top and bottom rows span the whole width, the left and right
// columns the height between them.
inline constexpr UINT kDockSidesInOrder[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                             AFX_IDW_DOCKBAR_RIGHT};

// CalcDynamicLayout modes
inline constexpr DWORD LM_STRETCH = 0x01;
inline constexpr DWORD LM_HORZ = 0x02;
inline constexpr DWORD LM_MRUWIDTH = 0x04;
inline constexpr DWORD LM_HORZDOCK = 0x08;
inline constexpr DWORD LM_VERTDOCK = 0x10;
inline constexpr DWORD LM_LENGTHY = 0x20;
inline constexpr DWORD LM_COMMIT = 0x40;

class CFrameWnd;
class CMiniDockFrameWnd;

// The CBRS_ALIGN_* bit of a side (AFX_IDW_DOCKBAR_*); 0 for none.
constexpr DWORD AlignOfDockSide(UINT nDockBarID)
{
    return nDockBarID == AFX_IDW_DOCKBAR_TOP      ? CBRS_ALIGN_TOP
           : nDockBarID == AFX_IDW_DOCKBAR_BOTTOM ? CBRS_ALIGN_BOTTOM
           : nDockBarID == AFX_IDW_DOCKBAR_LEFT   ? CBRS_ALIGN_LEFT
           : nDockBarID == AFX_IDW_DOCKBAR_RIGHT  ? CBRS_ALIGN_RIGHT
                                                  : 0;
}

class CControlBar : public CWnd
{
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override;

    DWORD GetBarStyle() const { return m_dwBarStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwBarStyle = dwStyle; }
    CFrameWnd* GetDockingFrame() const { return m_pDockSite; }
    BOOL IsVisible() const;
    // The size the bar takes along its edge.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // The size for a docked or resizable bar; nLength is the wanted length (-1: the bar's choice).
    // The default is the fixed layout.
    virtual CSize CalcDynamicLayout(int nLength, DWORD dwMode);
    // The sides the bar may dock on (CBRS_ALIGN_* bits); 0 keeps it where its style puts it.
    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }
    DWORD GetDockStyle() const { return m_dwDockStyle; }
    // The dock bar id of the side the bar is docked on; 0 while it is not docked.
    UINT GetDockSide() const { return m_nDockSide; }
    BOOL IsHorzDocked() const;
    // A bar whose caption is empty counts as absent: it is left out of the frame's bar list.
    BOOL IsPresent() const { return GetWindowTextLength() > 0; }
    // Out of the frame's rows, in a small frame of its own.
    BOOL IsFloating() const { return m_bFloating; }
    // Whether a press on the bar drags it: its docking is enabled in a frame that docks bars.
    BOOL IsDockable() const;
    // The small frame the bar floats in; null before it first floated.
    CMiniDockFrameWnd* GetFloatFrame() const { return m_pFloatFrame.get(); }
    // Runs the update handlers of the bar's items, routed through pTarget.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;

    BOOL m_bAutoDelete = FALSE;

protected:
    // Registers with the frame that lays the bar out.
    BOOL CreateBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    void OnDestroy() override;
    void PostNcDestroy() override;
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    // A press on the bar itself drags it, when its docking is enabled; a bar that must not be dragged
    // maps these messages to handlers of its own.
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

protected:
    friend class CFrameWnd;
    friend class ::CMiniDockFrameWnd;
    DWORD m_dwBarStyle = 0;
    DWORD m_dwDockStyle = 0;
    CFrameWnd* m_pDockSite = nullptr;
    // Where the frame docked the bar: side, row on that side and position within the row.
    UINT m_nDockSide = 0;
    int m_nDockRow = 0;
    int m_nDockPos = 0;
    // Where it was last docked and last floated (the floating frame's top left on the screen; x -1
    // before it ever floated): a double click takes it back there.
    UINT m_nMRUDockSide = 0;
    CPoint m_floatPos{-1, -1};
    bool m_bFloating = false;
    // Made when the bar first floats and kept, hidden while the bar is docked.
    std::unique_ptr<CMiniDockFrameWnd> m_pFloatFrame;
};
