/*
 * Makes the tab views of one window half and keeps their visibility in step with a result. The
 * derived class supplies the views through Tabs and the rule through Changes; creation and both
 * public methods end in apply, which carries the rule out.
 */
#include "ResultTabWnd.h"

#include "ResultProjectOptions.h"

#include <framework/ui/windows/CCreateContext.h>
#include <review/ReviewDoc.h>

IMPLEMENT_DYNAMIC(ResultTabWnd, MTabWnd)

ResultTabWnd::ResultTabWnd() = default;
ResultTabWnd::~ResultTabWnd() = default;

void ResultTabWnd::PostNcDestroy()
{
    // The object must therefore come from new, and nothing may use its members after this call.
    delete this;
}

int ResultTabWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (MTabWnd::OnCreate(lpcs) == -1)
        return -1;
    auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    // A view that cannot be made leaves its tab out; the rest of the window still works.
    for (const Tab& tab : Tabs())
        if (tab.option == 0 || resultoptions::Has(tab.option))
            CreateView(tab.label, tab.view, context);
    // Without a review document, entry or result this default stays and is applied, whereas
    // UpdateTabsForEntry leaves the tabs alone in that case.
    resulttabs::ResultKind kind;
    if (auto* doc = context != nullptr ? dynamic_cast<ReviewDoc*>(context->m_pCurrentDoc) : nullptr)
        resulttabs::KindOfEntry(doc->GetMainEntry(doc->m_pCurrentEntry, doc->m_entries), kind);
    apply(kind);
    InitTabs(0);
    return 0;
}

void ResultTabWnd::ShowTabsForResult(int type, bool lightScattering, bool viscometry, bool broadSample,
                                     bool subResults)
{
    // Filled by position: the arguments must follow the member order of ResultKind, and the
    // compiler would not notice two swapped flags.
    apply({type, lightScattering, viscometry, broadSample, subResults});
}

void ResultTabWnd::UpdateTabsForEntry(RvData* entry)
{
    resulttabs::ResultKind kind;
    if (resulttabs::KindOfEntry(entry, kind))
        apply(kind);
}

// Asks for the MS option on each call. A tab marked Keep retains the state an earlier result gave
// it.
void ResultTabWnd::apply(const resulttabs::ResultKind& kind)
{
    for (const resulttabs::TabChange& change : Changes(kind, resultoptions::Has(resultoptions::kMs)))
        if (change.show != resulttabs::TabShow::Keep)
            ShowTabOfClass(change.view, change.show == resulttabs::TabShow::Show);
}
