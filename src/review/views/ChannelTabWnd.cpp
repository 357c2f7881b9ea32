/*
 * Fills the tab window with its tables while the window is being created. OnCreate runs the base
 * class first, then adds the tabs from left to right, which fixes the index used to choose the
 * opening tab.
 */
#include "ChannelTabWnd.h"

#include "Chan2DTableView.h"
#include "Chan3DTableView.h"
#include "FractionTableView.h"

#include <base/data/ProjectContext.h>
#include <framework/ui/windows/CCreateContext.h>
#include <resources/project_ids.h>
#include <resources/reviewtables_ids.h>
#include <review/results/CPeakTableView.h>

IMPLEMENT_DYNCREATE(ChannelTabWnd, MTabView)

BEGIN_MESSAGE_MAP(ChannelTabWnd, MTabView)
END_MESSAGE_MAP()

namespace {

// The project options that bring PDA (1) and MS (5) data into the review.
bool hasSpectralOption()
{
    // Without a current project there is no 3D tab.
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && (context->HasOption(1) || context->HasOption(5));
}

} // namespace

void ChannelTabWnd::OnUpdate(CView*, uint32_t, CObject*) {}

int ChannelTabWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    MTabView::OnCreate(lpcs);
    // Stays at its defaults when the window is created without a context.
    CCreateContext tabs;
    if (auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams))
        tabs = *context;
    MTabWnd& tabWnd = GetTabWnd();
    // Decides both the tabs and the opening index: with the 3D tab the peaks are tab 2, counted
    // from 0, without it tab 1.
    const bool spectral = hasSpectralOption();
    // A tab that cannot be made ends the row of tabs, and none is chosen.
    if ((!spectral ||
         tabWnd.CreateView(IDS_TAB_3D_CHANNELS, RUNTIME_CLASS(Chan3DTableView), &tabs) != nullptr) &&
        tabWnd.CreateView(IDS_TAB_2D_CHANNELS, RUNTIME_CLASS(Chan2DTableView), &tabs) != nullptr &&
        tabWnd.CreateView(IDS_TAB_PEAKS, RUNTIME_CLASS(CPeakTableView), &tabs) != nullptr &&
        tabWnd.CreateView(IDS_TAB_FRACTIONS, RUNTIME_CLASS(FractionTableView), &tabs) != nullptr)
        tabWnd.InitTabs(spectral ? 2 : 1);
    return 0;
}
