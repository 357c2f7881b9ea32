// The review window's bars: made in their fixed order when the window is created, then shown, hidden
// and docked for what is loaded and for the project's options.
#include "ExtractFrame.h"
#include "ReviewSpectralOptions.h"

#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <base/data/SysPolicyBase.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Result.h>
#include <resources/app_ids.h>
#include <resources/review_ids.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>

namespace {

constexpr int kSpectralResultPda = 3;
constexpr int kSpectralResultMs = 4;

// Hides a bar the project cannot use, so that it counts as absent and takes no input.
void retire(CFrameWnd& frame, CControlBar& bar)
{
    if (bar.GetSafeHwnd() == nullptr)
        return;
    frame.ShowControlBar(&bar, FALSE, FALSE);
    bar.SetWindowText("");
    bar.EnableWindow(FALSE);
}

} // namespace

int ExtractFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CMDIChildWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!createBars())
        return -1;
    // The main window re-docks the bars of the review-side windows once this one has its own.
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_COMMAND, ID_ARRANGE_REVIEW_BARS, 0);
    return 0;
}

bool ExtractFrame::createBars()
{
    EnableDocking(CBRS_ALIGN_ANY);
    const bool edition = Environment::IsTolvane2();
    if (!m_wndAnnotateBar.Create(this, CBRS_TOP, 0))
        return false;
    if (edition) {
        retire(*this, m_wndAnnotateBar);
    } else {
        m_wndAnnotateBar.EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_wndAnnotateBar, AFX_IDW_DOCKBAR_TOP);
    }
    if (!m_wndNavigator.CreateFor(this, m_pDoc))
        return false;
    DockControlBar(&m_wndNavigator, AFX_IDW_DOCKBAR_LEFT);
    ShowControlBar(&m_wndNavigator, FALSE, FALSE);
    if (!m_wndExpressBar.Create(this, true))
        return false;
    DockControlBar(&m_wndExpressBar, AFX_IDW_DOCKBAR_BOTTOM);
    m_wndExpressBar.LoadBarPrefs();
    if (!m_wndExtractionBar.Create(this, edition ? IDD_EXTRACTION_BAR_EDITION : IDD_EXTRACTION_BAR, CBRS_TOP,
                                   0))
        return false;
    m_wndExtractionBar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndExtractionBar, AFX_IDW_DOCKBAR_TOP);
    if (m_pDoc != nullptr)
        m_pDoc->SetNavigatorBar(&m_wndNavigator);
    return true;
}

bool ExtractFrame::createIntegrationBar()
{
    const ProjectContext* context = ProjectContext::Current();
    const bool oldStyle =
        SysPolicyBase::Use30XStylePwAndThreshold() && (context == nullptr || !context->AllowTarnwick());
    if (!m_wndIntegrationBar.Create(this, oldStyle ? IDD_INTEGRATION_BAR : IDD_INTEGRATION_BAR_WIDTH,
                                    CBRS_TOP, 0))
        return false;
    m_wndIntegrationBar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndIntegrationBar, AFX_IDW_DOCKBAR_TOP);
    m_wndIntegrationBar.SetDocument(m_pDoc);
    m_wndExtractionBar.SetDocument(m_pDoc);
    m_wndExtractionBar.DockToTheRightOf(&m_wndIntegrationBar);
    return true;
}

bool ExtractFrame::hasSpectralData() const
{
    if (m_pDoc == nullptr)
        return false;
    if (m_pDoc->m_rows3D.GetSize() > 0)
        return true;
    for (int i = 0; i < m_pDoc->m_entries.GetSize(); ++i) {
        const Result* result = m_pDoc->m_entries[i]->m_pResult;
        if (result != nullptr &&
            (result->resultType == kSpectralResultPda || result->resultType == kSpectralResultMs))
            return true;
    }
    return false;
}

void ExtractFrame::ArrangeBars()
{
    if (GetSafeHwnd() == nullptr || m_bArranging)
        return;
    m_bArranging = true;
    if (m_wndIntegrationBar.GetSafeHwnd() != nullptr && m_wndIntegrationBar.IsVisible())
        DockControlBar(&m_wndIntegrationBar, AFX_IDW_DOCKBAR_TOP);
    if (reviewpanes::HasSpectralOptions()) {
        const bool spectral = hasSpectralData();
        ShowControlBar(&m_wndExtractionBar, spectral ? TRUE : FALSE, FALSE);
        if (spectral && m_wndIntegrationBar.GetSafeHwnd() != nullptr)
            m_wndExtractionBar.DockToTheRightOf(&m_wndIntegrationBar);
    }
    RecalcLayout();
    m_bArranging = false;
}

void ExtractFrame::ApplyProjectOptionsToBars()
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (!reviewpanes::HasSpectralOptions()) {
        retire(*this, m_wndExtractionBar);
        if (m_wndIntegrationBar.GetSafeHwnd() != nullptr && m_wndIntegrationBar.IsVisible())
            DockControlBar(&m_wndIntegrationBar, AFX_IDW_DOCKBAR_TOP);
    }
    RecalcLayout();
}
