/*
 * Holds the decoded parameters between the method and the pages. MethodChanged decodes the method,
 * chooses the tabs and refreshes the pages; leaving a page runs ValidateCurrentView, which reads
 * it and encodes the parameters back into the method.
 */
#include "PMTabWnd.h"

#include "GpcCalibFormView.h"
#include "LcCompFormView.h"
#include "LcCalibFormView.h"
#include "LcIntFormView.h"
#include "PMModFlags.h"
#include "PMTabFormView.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCreateContext.h>
#include <model/data/ProcMeth.h>
#include <resources/procforms_ids.h>

IMPLEMENT_DYNCREATE(PMTabWnd, MTabWnd)

PMTabWnd::PMTabWnd() = default;
PMTabWnd::~PMTabWnd() = default;

int PMTabWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (MTabWnd::OnCreate(lpcs) == -1)
        return -1;
    auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    CreateView(IDS_PM_TAB_INTEGRATION, RUNTIME_CLASS(LcIntFormView), context);
    CreateView(IDS_PM_TAB_COMPONENTS, RUNTIME_CLASS(LcCompFormView), context);
    CreateView(IDS_PM_TAB_CALIBRATION, RUNTIME_CLASS(LcCalibFormView), context);
    CreateView(IDS_PM_TAB_GPC_CALIBRATION, RUNTIME_CLASS(GpcCalibFormView), context);
    InitTabs(0);
    // Runs after the tabs exist, so that the loop inside can set their visibility for the
    // no-method state.
    MethodChanged(nullptr);
    return 0;
}

void PMTabWnd::MethodChanged(ProcMeth* method)
{
    // Nothing is read back from the current page here; to keep typed values, call
    // ValidateCurrentView before changing the method.
    m_method = method;
    m_params = ProcMethParams();
    // A block the program cannot read shows the defaults; storing then writes a readable one.
    if (method != nullptr)
        ProcMethParams::Decode(*method, m_params);
    // Without a method, tabs are chosen as for type 1.
    const int type = method != nullptr ? method->processingType : 1;
    for (int tab = 0; tab < GetTabCount(); ++tab) {
        auto* page = dynamic_cast<PMTabFormView*>(GetTabView(tab));
        if (page == nullptr)
            continue;
        ShowTab(tab, page->AppliesTo(type) ? TRUE : FALSE);
        page->ShowParams();
    }
    // The pages show the new method already: leaving a hidden page reads nothing back.
    m_changing = true;
    // Tabs are shown or hidden first, so this can tell whether the current one vanished and move
    // to the first.
    if (GetCurrentTab() >= 0 && !IsTabShown(GetCurrentTab()))
        SwitchToTab(0, FALSE);
    m_changing = false;
}

void PMTabWnd::MarkModified(int part)
{
    if (m_flags != nullptr && m_method != nullptr)
        m_flags->SetModified(part);
}

bool PMTabWnd::ValidateCurrentView()
{
    auto* page = dynamic_cast<PMTabFormView*>(GetCurrentView());
    if (m_method == nullptr || page == nullptr)
        return true;
    // A refused value returns before Encode, leaving the method as it was.
    if (!page->TakeParams())
        return false;
    m_params.Encode(*m_method);
    return true;
}

BOOL PMTabWnd::OKToSwitch(int, int)
{
    return m_changing || ValidateCurrentView() ? TRUE : FALSE;
}
