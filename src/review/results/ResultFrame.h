// The result window on the review document: a maximised MDI child split into two tab windows, the peak
// table and its companions above, the result and curve rows, plots and companion tables below; with the
// review's tool bar, the annotation bar, the pattern and 3D bars, the spectrum-navigation bar (whose
// visibility the document keeps for the next result window) and the acquisition bar.
#pragma once

#include <base/ui/AcquisitionBarFrame.h>
#include <base/ui/MToolBar.h>
#include <framework/ui/windows/CSplitterWnd.h>
#include <views/MAnnotateBar.h>

class BottomResultTabWnd;
class CCmdUI;
class TopResultTabWnd;
class ReviewDoc;
class RvData;

class ResultFrame : public AcquisitionBarFrame
{
    DECLARE_DYNCREATE(ResultFrame)
public:
    static constexpr UINT kMainToolBarId = 21290;
    static constexpr UINT k3DToolBarId = 21292;
    static constexpr UINT kPatternToolBarId = 21540;
    static constexpr UINT kSpectrumToolBarId = 21305;

    ResultFrame();
    ~ResultFrame() override;

    // Docks, shows and hides the bars by edition, project options and what the review has loaded.
    void ArrangeBars();

    // The tab windows; null before the window's panes exist.
    TopResultTabWnd* GetTopTabs() const;
    BottomResultTabWnd* GetBottomTabs() const;
    MToolBar& GetMainToolBar() { return m_wndToolBar; }
    MToolBar& GetSpectrumToolBar() { return m_wndSpectrumBar; }
    MAnnotateBar& GetAnnotateBar() { return m_wndAnnotateBar; }
    MToolBar& GetPatternToolBar() { return m_wndPatternBar; }
    MToolBar& Get3DToolBar() { return m_wnd3DBar; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnSize(UINT nType, int cx, int cy) override;
    LRESULT OnMDIActivate(WPARAM wParam, LPARAM lParam);
    void OnToggleSpectrumBar();
    void OnUpdateToggleSpectrumBar(CCmdUI* pCmdUI);
    void OnArrangeBars();
    // Spectrum and library-hit navigation of the selected peak (ResultFrameSpectra.cpp).
    void OnPreviousSpectrum();
    void OnNextSpectrum();
    void OnUpdatePreviousSpectrum(CCmdUI* pCmdUI);
    void OnUpdateNextSpectrum(CCmdUI* pCmdUI);
    void OnPreviousHit();
    void OnUpdatePreviousHit(CCmdUI* pCmdUI);
    // The active triple view says how many hits there are to step through.
    void OnNextHit();
    void OnUpdateNextHit(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    ReviewDoc* document();
    // The main entry of the current entry when it holds its selected peak and the review is not busy.
    RvData* navigatedEntry();
    bool createToolBar(MToolBar& bar, UINT id, UINT resource);
    bool createBars();
    // Hides a bar the project cannot use, so that it counts as absent and takes no input.
    void retire(CControlBar& bar);

    CSplitterWnd m_wndSplitter;
    MToolBar m_wndToolBar;
    MToolBar m_wnd3DBar;
    MToolBar m_wndPatternBar;
    MToolBar m_wndSpectrumBar;
    MAnnotateBar m_wndAnnotateBar;
    bool m_bCreated = false;
};
