// The report window's layout mode: the page view of the report method in place of the report.
#include "ReportFrame.h"

#include "CGrpVw.h"
#include "CPgVw.h"
#include "CRptDoc.h"
#include "ReportView.h"
#include <base/data/Environment.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CCreateContext.h>

namespace {
// The id of the window that is not shown; the frame lays out only AFX_IDW_PANE_FIRST.
constexpr UINT kHiddenViewId = AFX_IDW_PANE_FIRST + 1;
// The group tree's first width, in pixels.
constexpr int kGroupTreeWidth = 220;
} // namespace

// The document may have views in other frames, so the class alone is not enough. A view inside the
// splitter still counts, because GetParentFrame climbs past the splitter to this frame.
CView* ReportFrame::FindView(const CRuntimeClass* viewClass) const
{
    CRptDoc* document = report();
    if (document == nullptr)
        return nullptr;
    for (POSITION pos = document->GetFirstViewPosition(); pos != nullptr;) {
        CView* view = document->GetNextView(pos);
        if (view->IsKindOf(viewClass) && view->GetParentFrame() == this)
            return view;
    }
    return nullptr;
}

// Swaps the report view and the splitter by exchanging their control ids and visibility. The
// splitter is built on the first switch to layout mode and kept afterwards, so later switches find
// its views as they were left.
void ReportFrame::ShowLayout(bool layout)
{
    CRptDoc* document = report();
    CView* reportView = FindView(RUNTIME_CLASS(ReportView));
    CView* pageView = FindView(RUNTIME_CLASS(CPgVw));
    // Without a page view the layout was never shown, so there is nothing to switch back from.
    if (document == nullptr || reportView == nullptr || (!layout && pageView == nullptr))
        return;
    if (layout && pageView == nullptr) {
        CCreateContext context;
        context.m_pCurrentDoc = document;
        // Created without WS_VISIBLE and under the hidden id, so the report stays in place until
        // the swap below.
        if (!m_layoutSplitter.CreateStatic(this, 1, 2, WS_CHILD, kHiddenViewId) ||
            !m_layoutSplitter.CreateView(0, 0, RUNTIME_CLASS(CGrpVw), CSize(kGroupTreeWidth, 10), &context) ||
            !m_layoutSplitter.CreateView(0, 1, RUNTIME_CLASS(CPgVw), CSize(400, 10), &context))
            return;
        m_layoutSplitter.SetColumnInfo(0, kGroupTreeWidth, 0);
        // The frame's own initial update has already run, so panes created this late must be sent
        // theirs by hand.
        for (int column = 0; column < 2; ++column)
            m_layoutSplitter.GetPane(0, column)->SendMessage(WM_INITIALUPDATE, 0, 0);
        pageView = FindView(RUNTIME_CLASS(CPgVw));
        if (pageView == nullptr)
            return;
    }
    // `shown` is the window about to be hidden and `wanted` the one to take its place.
    CWnd* shown = layout ? static_cast<CWnd*>(reportView) : &m_layoutSplitter;
    CWnd* wanted = layout ? static_cast<CWnd*>(&m_layoutSplitter) : reportView;
    CView* active = layout ? pageView : reportView;
    if (wanted->IsWindowVisible() && wanted->GetDlgCtrlID() == int(AFX_IDW_PANE_FIRST))
        return;
    // The old window gives up AFX_IDW_PANE_FIRST first, so that two children never hold it at
    // once. RecalcLayout gives the client area to the holder of that id, so it must run after the
    // swap.
    shown->SetDlgCtrlID(kHiddenViewId);
    wanted->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
    wanted->ShowWindow(SW_SHOW);
    shown->ShowWindow(SW_HIDE);
    SetActiveView(active);
    RecalcLayout();
    if (layout)
        m_layoutSplitter.RecalcLayout();
    active->Invalidate();
    active->SetFocus();
}

BOOL ReportFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (m_layoutSplitter.m_hWnd != nullptr && m_layoutSplitter.IsWindowVisible()) {
        // Climbs from the focused window to the pane directly inside the splitter and makes it
        // active before the command is routed. If the focus is elsewhere, such as in the preview
        // bar, the active view stays as it is.
        for (CWnd* at = CWnd::GetFocus(); at != nullptr && at != this; at = at->GetParent()) {
            auto* view = dynamic_cast<CView*>(at);
            if (view != nullptr && at->GetParent() == &m_layoutSplitter) {
                SetActiveView(view, FALSE);
                break;
            }
        }
    }
    return AcquisitionBarFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void ReportFrame::OnLayoutView()
{
    if (!Environment::IsTolvane2())
        ShowLayout(true);
}

void ReportFrame::OnNewInLayout()
{
    if (Environment::IsTolvane2())
        return;
    // When layout mode is already on, this returns early and leaves the active view alone, so the
    // new item is made by whichever editor view is active.
    ShowLayout(true);
    if (auto* editor = dynamic_cast<CRptVw*>(GetActiveView()))
        editor->NewItem();
}

void ReportFrame::OnUpdateNewInLayout(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(report() != nullptr && !Environment::IsTolvane2());
}

void ReportFrame::OnUpdateLayoutView(CCmdUI* pCmdUI)
{
    // Layout mode belongs to the edition without the second product's controls.
    pCmdUI->Enable(report() != nullptr && !Environment::IsTolvane2());
    // The handle is tested first because the splitter has no window until layout mode is first
    // used.
    pCmdUI->SetCheck(m_layoutSplitter.m_hWnd != nullptr && m_layoutSplitter.IsWindowVisible());
}
