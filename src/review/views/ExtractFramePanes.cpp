// The review window's panes: in the spectral layout two columns, the chromatograms on the left (tabs,
// chromatogram, channel tabs) and the spectra on the right (spectrum plot, spectrum tabs), the right one
// collapsed at first; in the plain layout the left column alone, its tab row collapsed.
#include "CChromView.h"
#include "CContourView.h"
#include "ChannelTabWnd.h"
#include "ExtractFrame.h"
#include "ExtractTabWnd.h"
#include "ReviewSpectralOptions.h"

#include <framework/ui/windows/CCreateContext.h>
#include <review/ReviewDoc.h>
#include <review/spectra/CSpecRevPlotView.h>
#include <review/spectra/MSpecRevTabWnd.h>

namespace {

// Every view starts at this size; the splitter's sizes decide what it gets.
const CSize kInitialViewSize(200, 10);

} // namespace

BOOL ExtractFrame::CreatePanes(ReviewDoc* doc)
{
    if (ArePanesCreated() || doc == nullptr)
        return FALSE;
    m_pDoc = doc;
    CCreateContext context;
    context.m_pCurrentDoc = doc;
    context.m_pCurrentFrame = this;
    m_bSpectralLayout = reviewpanes::HasSpectralOptions();
    if (!(m_bSpectralLayout ? createSpectralPanes(context) : createPlainPanes(context)))
        return FALSE;
    if (auto* chrom = dynamic_cast<CView*>(m_wndLeftSplitter.GetPane(1, 0))) {
        SetActiveView(chrom, FALSE);
        registerDropTarget(chrom);
    }
    if (CView* contour = doc->FindViewOfClass(RUNTIME_CLASS(CContourView)))
        registerDropTarget(contour);
    if (!createIntegrationBar())
        return FALSE;
    m_bPanesCreated = 1;
    RecalcLayout();
    return TRUE;
}

LRESULT ExtractFrame::OnDocumentLoggedOn(WPARAM, LPARAM lParam)
{
    // Until the frame's own first update the panes come with it.
    if (!m_bInitialUpdateDone || ArePanesCreated())
        return 0;
    if (CreatePanes(reinterpret_cast<ReviewDoc*>(lParam)))
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return 0;
}

bool ExtractFrame::createLeftColumn(CWnd* parent, UINT id, DWORD style, CCreateContext& context)
{
    if (!m_wndLeftSplitter.CreateStatic(parent, 3, 1, style, id))
        return false;
    if (!m_wndLeftSplitter.CreateView(0, 0, RUNTIME_CLASS(ExtractTabWnd), kInitialViewSize, &context) ||
        !m_wndLeftSplitter.CreateView(1, 0, RUNTIME_CLASS(CChromView), kInitialViewSize, &context))
        return false;
    return CreateChannelTabs(m_wndLeftSplitter, 2, 0, kInitialViewSize, &context) != FALSE;
}

bool ExtractFrame::createSpectralPanes(CCreateContext& context)
{
    if (!m_wndOuterSplitter.CreateStatic(this, 1, 2))
        return false;
    const DWORD bordered = WS_CHILD | WS_VISIBLE | WS_BORDER;
    if (!createLeftColumn(&m_wndOuterSplitter, UINT(m_wndOuterSplitter.IdFromRowCol(0, 0)), bordered,
                          context))
        return false;
    if (!m_wndRightSplitter.CreateStatic(&m_wndOuterSplitter, 2, 1, bordered,
                                         UINT(m_wndOuterSplitter.IdFromRowCol(0, 1))) ||
        !m_wndRightSplitter.CreateView(0, 0, RUNTIME_CLASS(CSpecRevPlotView), kInitialViewSize, &context) ||
        !m_wndRightSplitter.CreateView(1, 0, RUNTIME_CLASS(MSpecRevTabWnd), kInitialViewSize, &context))
        return false;
    m_wndOuterSplitter.SetColumnInfo(0, 700, 0);
    m_wndOuterSplitter.SetColumnInfo(1, 0, 0);
    m_wndLeftSplitter.SetRowInfo(0, 100, 0);
    m_wndLeftSplitter.SetRowInfo(1, 225, 0);
    m_wndLeftSplitter.SetRowInfo(2, 125, 0);
    m_wndRightSplitter.SetRowInfo(0, 225, 0);
    m_wndRightSplitter.SetRowInfo(1, 225, 0);
    return true;
}

bool ExtractFrame::createPlainPanes(CCreateContext& context)
{
    if (!createLeftColumn(this, AFX_IDW_PANE_FIRST, WS_CHILD | WS_VISIBLE, context))
        return false;
    m_wndLeftSplitter.SetRowInfo(0, 0, 0);
    m_wndLeftSplitter.SetRowInfo(1, 250, 0);
    m_wndLeftSplitter.SetRowInfo(2, 150, 0);
    return true;
}

void ExtractFrame::registerDropTarget(CWnd* view)
{
    auto target = std::make_unique<ReviewDropTarget>(*this);
    if (target->Register(view))
        m_dropTargets.push_back(std::move(target));
}
