#include "MSpecRevTabWnd.h"

#include "CSpecRevTableView.h"

#include <framework/ui/windows/CCreateContext.h>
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
    if (CreateView(IDS_TAB_SPECTRA, RUNTIME_CLASS(CSpecRevTableView), &context) != nullptr)
        InitTabs(0);
    return 0;
}

void MSpecRevTabWnd::PostNcDestroy()
{
    delete this;
}
