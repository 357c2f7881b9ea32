/*
 * Fills a tab window while it is being created. Once the base window exists, pairs of title and
 * view class are gathered for the kind of project, and each becomes a view made with the creation
 * context handed down by the parent.
 */
#include "ExtractTabWnd.h"

#include "CChromView2.h"
#include "CContourView.h"
#include "ReviewSpectralOptions.h"

#include <framework/ui/windows/CCreateContext.h>
#include <resources/review_ids.h>
#include <review/spectra/CSIView.h>

IMPLEMENT_DYNCREATE(ExtractTabWnd, MTabWnd)

ExtractTabWnd::ExtractTabWnd() = default;
ExtractTabWnd::~ExtractTabWnd() = default;

void ExtractTabWnd::PostNcDestroy()
{
    // The object frees itself here, so it must live on the heap and no member may be touched
    // afterwards.
    delete this;
}

int ExtractTabWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (MTabWnd::OnCreate(lpcs) == -1)
        return -1;
    auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    struct Tab
    {
        UINT title;
        const CRuntimeClass* view;
    };
    std::vector<Tab> tabs;
    if (reviewpanes::HasSpectralOptions()) {
        tabs.push_back({IDS_REVIEW_TAB_CONTOUR, RUNTIME_CLASS(CContourView)});
        tabs.push_back({IDS_REVIEW_TAB_SPECTRAL_INDEX, RUNTIME_CLASS(CSIView)});
    }
    tabs.push_back({IDS_REVIEW_TAB_CHROMATOGRAM, RUNTIME_CLASS(CChromView2)});
    // Returning 0 and not -1 matters, since -1 would make the creation of the whole window fail.
    for (const Tab& tab : tabs)
        if (CreateView(tab.title, tab.view, context) == nullptr)
            return 0;
    InitTabs(0);
    return 0;
}
