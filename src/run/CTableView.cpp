/*
 * Hosts the sample tables as tabs and remembers which one was shown. Creation builds the tabs in a
 * fixed order, the first update then switches to the stored index, and StoreTabSettings writes the
 * index for the next start. Because only a position is stored, the order of the tabs is part of
 * the saved format. Other code brings a table to the front through ShowTabOfView, which needs just
 * the view.
 */
#include "CTableView.h"

#include "TabRunningSampleTableView.h"
#include "TabSampleTableView.h"
#include "TabSetTableView.h"

#include <base/data/Environment.h>
#include <base/data/Pref.h>
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <framework/ui/windows/CCreateContext.h>
#include <resources/runqueue_ids.h>
#include <resources/sampletable_ids.h>

IMPLEMENT_DYNCREATE(CTableView, MTabView)

int CTableView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (MTabView::OnCreate(lpcs) == -1)
        return -1;
    // The creation parameters may be null; the tabs then get a default context.
    auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    CCreateContext tabs;
    if (context != nullptr)
        tabs = *context;
    // The queue tab belongs to the other edition only.
    if (GetTabWnd().CreateView(IDS_TAB_SAMPLE_TABLE, RUNTIME_CLASS(TabSampleTableView), &tabs) != nullptr &&
        (Environment::IsTolvane2() ||
         GetTabWnd().CreateView(IDS_TAB_QUEUE, RUNTIME_CLASS(TabSetTableView), &tabs) != nullptr) &&
        GetTabWnd().CreateView(IDS_TAB_RUNNING_SET, RUNTIME_CLASS(TabRunningSampleTableView), &tabs) !=
            nullptr)
        GetTabWnd().InitTabs(0);
    return 0;
}

void CTableView::OnInitialUpdate()
{
    MTabView::OnInitialUpdate();
    // Stays -1, meaning no switch, if the reader is never run.
    int index = -1;
    Pref::Load(kPrefOwner, kPrefName, [&index](CArchive& ar) {
        int32_t stored = -1;
        ar >> stored;
        index = stored;
    });
    // The number of tabs depends on the edition: a stored 2 is valid with three tabs, but with two
    // it fails the test and the current tab stays.
    if (index >= 0 && index < GetTabWnd().GetTabCount())
        GetTabWnd().SwitchToTab(index, FALSE);
}

void CTableView::StoreTabSettings()
{
    try {
        // With no tabs, -1 is written, which the reading side ignores.
        std::unique_ptr<CArchive> archive = Pref::CreateArchive();
        *archive << int32_t(GetTabWnd().GetTabCount() > 0 ? GetTabWnd().GetCurrentTab() : -1);
        Pref::StorePref(kPrefOwner, kPrefName, *archive);
    } catch (const CException&) {
        // The tab shown is a convenience: a start without it shows the first tab.
    }
}

bool CTableView::ShowTabOfView(CView* view)
{
    // Climbs from the view to the nearest enclosing tab window, which alone decides: if it does
    // not hold the view, the search ends with false. A null view skips the loop and also gives
    // false.
    for (CWnd* parent = view != nullptr ? view->GetParent() : nullptr; parent != nullptr;
         parent = parent->GetParent()) {
        if (auto* tabs = dynamic_cast<MTabWnd*>(parent)) {
            const int index = tabs->FindTabForView(view);
            return index >= 0 && tabs->SwitchToTab(index, FALSE);
        }
    }
    return false;
}
