// The page view's mouse and keyboard: selecting, tracking, nudging, Tab, Delete and scrolling.
#include "CPgVw.h"

#include "CRptDoc.h"
#include "ReportHints.h"
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/CRectTracker.h>
#include <resources/common_ids.h>
#include <resources/report_ids.h>
#include <framework/ui/windows/Input.h>
#include <framework/ui/windows/ScrollBars.h>

namespace {

bool held(int key)
{
    // GetKeyState sets the high bit while a key is down, which makes the result negative.
    return GetKeyState(key) < 0;
}

} // namespace

void CPgVw::OnLButtonDown(UINT, CPoint point)
{
    const CRptDoc* document = report();
    // Focus is taken first, so that the keyboard works here even when the click itself does
    // nothing.
    if (GetFocus() != this)
        SetFocus();
    if (!m_editor || document == nullptr || !document->IsIdle())
        return;
    RefreshRights();
    // A handle of a selected group lies just outside it: it sizes that group.
    if (m_editor->EditRight())
        for (const GroupRef& ref : m_editor->Selected()) {
            CRect rect = m_editor->DeviceRect(ref);
            // The rectangle is in page coordinates and the mouse in client ones: scrolled down by
            // 300, a top of 340 becomes 40.
            rect.OffsetRect(-GetDeviceScrollPosition().x, -GetDeviceScrollPosition().y);
            const CRectTracker tracker(&rect, CRectTracker::solidLine | CRectTracker::resizeOutside);
            const int hit = tracker.HitTest(point);
            // A hit in the middle is left to the code below, which toggles or moves the group.
            if (hit != CRectTracker::hitNothing && hit != CRectTracker::hitMiddle) {
                TrackGroup(ref, point);
                // Leaves at once, because tracking can change the selection this loop runs over.
                return;
            }
        }
    const GroupRef group = m_editor->GroupAt(ToPage(point));
    if (!group.IsValid()) {
        if (!m_editor->EditRight())
            return;
        CRectTracker band;
        // The band may be drawn in any direction, so it is normalised, then shifted back to page
        // coordinates. A click without a drag returns false and clears the selection.
        if (band.TrackRubberBand(this, point, TRUE)) {
            CRect rect = band.m_rect;
            rect.NormalizeRect();
            rect.OffsetRect(GetDeviceScrollPosition().x, GetDeviceScrollPosition().y);
            m_editor->SelectInBand(rect);
        } else {
            m_editor->DeselectAll();
        }
        Refresh();
        return;
    }
    if (!m_editor->EditRight()) {
        m_editor->DeselectAll();
        Refresh();
        return;
    }
    // With Shift or Ctrl the click only toggles the group and starts no drag.
    if (held(VK_SHIFT) || held(VK_CONTROL)) {
        m_editor->SetSelected(group, !m_editor->Group(group).selected);
        Refresh();
        return;
    }
    // A group that is already selected keeps the others selected, so that they can be dragged
    // together.
    if (!m_editor->Group(group).selected)
        m_editor->DeselectOthers(group);
    m_editor->SetSelected(group, true);
    Refresh();
    // Paints the new selection now, before the tracker's own loop takes over the mouse.
    UpdateWindow();
    TrackGroup(group, point);
}

void CPgVw::TrackGroup(GroupRef ref, CPoint point)
{
    CRect before = m_editor->DeviceRect(ref);
    before.OffsetRect(-GetDeviceScrollPosition().x, -GetDeviceScrollPosition().y);
    CRectTracker tracker(&before, CRectTracker::solidLine | CRectTracker::resizeOutside);
    if (!tracker.Track(this, point, FALSE)) {
        // A click without a drag: this group alone is selected.
        m_editor->DeselectOthers(ref);
        m_editor->SetSelected(ref, true);
        Refresh();
        return;
    }
    CRect after = tracker.m_rect;
    after.NormalizeRect();
    // An unchanged size means a move, and it applies to the whole selection: from (40, 60) to (55,
    // 50) is an offset of (15, -10). The scroll position cancels out in that difference. A resize
    // concerns this group alone and needs its place on the page, so the scroll position is added
    // back.
    if (after.Size() == before.Size()) {
        m_editor->MoveGroups(m_editor->Selected(), after.TopLeft() - before.TopLeft(), true);
    } else {
        after.OffsetRect(GetDeviceScrollPosition().x, GetDeviceScrollPosition().y);
        m_editor->ResizeGroup(ref, after, true);
    }
    Refresh();
}

void CPgVw::OnLButtonDblClk(UINT, CPoint point)
{
    // Asks the view for the right directly, as the editor's copy is not refreshed here.
    if (m_editor && !m_editor->GroupAt(ToPage(point)).IsValid() && HasEditRight())
        ShowMethodProperties(false);
}

void CPgVw::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CRptVw::OnKeyDown(nChar, nRepCnt, nFlags);
    CRptDoc* document = report();
    if (!m_editor || document == nullptr || !document->IsIdle())
        return;
    RefreshRights();
    const bool shift = held(VK_SHIFT);
    const bool ctrl = held(VK_CONTROL);
    // A held key can arrive as one message with a count: 3 acts three times, and 0 counts as once.
    for (UINT i = 0; i < std::max(1u, nRepCnt); ++i) {
        switch (nChar) {
        case VK_TAB:
            // SelectNext returns false when there is no further group in that direction; the focus
            // is then offered to the other views.
            if (!m_editor->SelectNext(shift))
                document->UpdateAllViews(this, reporthint::kPassFocus);
            break;
        case VK_RETURN:
            OnProperties();
            // Returns instead of breaking, so a repeat count does not open the settings again.
            // Delete does the same.
            return;
        case VK_PRIOR:
            SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
            break;
        case VK_NEXT:
            SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
            break;
        case VK_END:
            ScrollToDevicePosition(CPoint(GetDeviceScrollPosition().x, GetTotalSize().cy));
            break;
        case VK_HOME:
            ScrollToDevicePosition(CPoint(0, 0));
            break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            // With Shift or Ctrl the arrows act on the selected groups; alone they scroll.
            if (shift || ctrl)
                m_editor->Nudge(nChar, shift, ctrl);
            else if (nChar == VK_LEFT || nChar == VK_RIGHT)
                SendMessage(WM_HSCROLL, nChar == VK_LEFT ? SB_LINEUP : SB_LINEDOWN, 0);
            else
                SendMessage(WM_VSCROLL, nChar == VK_UP ? SB_LINEUP : SB_LINEDOWN, 0);
            break;
        case VK_DELETE:
            OnDelete();
            return;
        default:
            return;
        }
    }
    Refresh();
}

void CPgVw::OnRButtonDown(UINT, CPoint point)
{
    if (GetFocus() != this)
        SetFocus();
    const CRptDoc* document = report();
    if (!m_editor || document == nullptr || !document->IsIdle())
        return;
    RefreshRights();
    const GroupRef group = m_editor->GroupAt(ToPage(point));
    if (!group.IsValid() || !m_editor->EditRight())
        return;
    if (held(VK_SHIFT) || held(VK_CONTROL)) {
        m_editor->SetSelected(group, !m_editor->Group(group).selected);
    } else {
        // Without a modifier the group under the mouse becomes the whole selection, so the context
        // menu's commands act on it.
        m_editor->DeselectOthers(group);
        m_editor->SetSelected(group, true);
    }
    Refresh();
}

void CPgVw::OnContextMenu(CWnd*, CPoint point)
{
    const CRptDoc* document = report();
    if (document == nullptr || !document->IsIdle())
        return;
    // Windows sends (-1, -1) when the menu is called from the keyboard; it then opens just inside
    // the view's corner.
    if (point == CPoint(-1, -1)) {
        point = CPoint(5, 5);
        ClientToScreen(&point);
    }
    CMenu menu;
    if (!menu.LoadMenu(IDR_REPORT_POPUPS))
        return;
    CMenu* popup = menu.GetSubMenu(1);
    if (popup == nullptr)
        return;
    bool any = false;
    for (const UINT id : {UINT(ID_EDIT_CUT), UINT(ID_EDIT_COPY), UINT(ID_EDIT_PASTE), UINT(ID_EDIT_CLEAR)}) {
        CTestCmdUI state;
        state.m_nID = id;
        // Runs the command's usual update handler, so the popup offers what the other menus would
        // enable. Disabled entries are removed, and with none left no menu appears.
        state.DoUpdate(this, TRUE);
        if (!state.m_bEnabled)
            popup->RemoveMenu(id, MF_BYCOMMAND);
        else
            any = true;
    }
    if (any)
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}
