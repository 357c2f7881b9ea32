#include "MSpecRevTabWnd.h"

#include "CSpecRevTableView.h"
#include "MatchTableView.h"

#include <base/data/Environment.h>
#include <framework/ui/windows/CCreateContext.h>
#include <resources/contour_ids.h>
#include <resources/reviewlibraries_ids.h>
#include <resources/reviewspectra_ids.h>

IMPLEMENT_DYNCREATE(MSpecRevTabWnd, MTabWnd)

MSpecRevTabWnd::MSpecRevTabWnd() = default;
MSpecRevTabWnd::~MSpecRevTabWnd() = default;

int MSpecRevTabWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (MTabWnd::OnCreate(lpcs) == -1)
        return -1;
    CCreateContext context;
    if (auto* given = static_cast<CCreateContext*>(lpcs->lpCreateParams))
        context = *given;
    // The contour's legend lives with the review's views; it is found by name, as the review's panes are.
    if (CreateView(IDS_TAB_LEGEND, CRuntimeClass::FromName("CLegendView"), &context) == nullptr)
        return 0;
    if (CreateView(IDS_TAB_SPECTRA, RUNTIME_CLASS(CSpecRevTableView), &context) == nullptr)
        return 0;
    // The edition searches no libraries.
    if (!Environment::IsTolvane2() &&
        CreateView(IDS_TAB_LIBRARY_MATCHES, RUNTIME_CLASS(MatchTableView), &context) == nullptr)
        return 0;
    InitTabs(1);
    return 0;
}

void MSpecRevTabWnd::PostNcDestroy()
{
    delete this;
}
