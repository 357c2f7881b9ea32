// The report window's layout mode: the page view of the report method in place of the report.
#include "ReportFrame.h"

#include "CPgVw.h"
#include "CRptDoc.h"
#include "ReportView.h"
#include <base/data/Environment.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CCreateContext.h>

namespace {
// The id of the view that is not shown; the frame lays out only AFX_IDW_PANE_FIRST.
constexpr UINT kHiddenViewId = AFX_IDW_PANE_FIRST + 1;
} // namespace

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

void ReportFrame::ShowLayout(bool layout)
{
    CRptDoc* document = report();
    CView* reportView = FindView(RUNTIME_CLASS(ReportView));
    CView* pageView = FindView(RUNTIME_CLASS(CPgVw));
    if (document == nullptr || reportView == nullptr || (!layout && pageView == nullptr))
        return;
    if (layout && pageView == nullptr) {
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CPgVw);
        context.m_pCurrentDoc = document;
        pageView = dynamic_cast<CView*>(CreateView(&context, kHiddenViewId));
        if (pageView == nullptr)
            return;
        pageView->ShowWindow(SW_HIDE);
        pageView->SendMessage(WM_INITIALUPDATE, 0, 0);
    }
    CView* shown = layout ? reportView : pageView;
    CView* wanted = layout ? pageView : reportView;
    if (wanted->IsWindowVisible() && wanted->GetDlgCtrlID() == int(AFX_IDW_PANE_FIRST))
        return;
    shown->SetDlgCtrlID(kHiddenViewId);
    wanted->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
    wanted->ShowWindow(SW_SHOW);
    shown->ShowWindow(SW_HIDE);
    SetActiveView(wanted);
    RecalcLayout();
    wanted->Invalidate();
    wanted->SetFocus();
}

void ReportFrame::OnLayoutView()
{
    if (!Environment::IsTolvane2())
        ShowLayout(true);
}

void ReportFrame::OnUpdateLayoutView(CCmdUI* pCmdUI)
{
    // Layout mode belongs to the edition without the second product's controls.
    const CView* pageView = FindView(RUNTIME_CLASS(CPgVw));
    pCmdUI->Enable(report() != nullptr && !Environment::IsTolvane2());
    pCmdUI->SetCheck(pageView != nullptr && pageView->IsWindowVisible());
}
