// The calibration window on the review document: a maximised MDI child whose client area is a stack of
// the fit form with the curve selector, the curve plots and the point tables; with the review's tool
// bar, the annotation bar, the pattern and 3D bars and the acquisition bar.
#pragma once

#include <base/ui/AcquisitionBarFrame.h>
#include <base/ui/MToolBar.h>
#include <views/DynSplitterWnd.h>
#include <views/MAnnotateBar.h>

class ReviewDoc;

class CalibFrame : public AcquisitionBarFrame
{
    DECLARE_DYNCREATE(CalibFrame)
public:
    static constexpr UINT kMainToolBarId = 21290;
    static constexpr UINT k3DToolBarId = 21292;
    static constexpr UINT kPatternToolBarId = 21540;

    // The heights of the form, the plots and the tables in a client area that high: the form takes
    // 40 %, the plots 27 % (both cut, not rounded) and the tables the rest.
    struct PaneHeights
    {
        int form;
        int plots;
        int tables;
    };
    static PaneHeights HeightsFor(int clientHeight);

    CalibFrame();
    ~CalibFrame() override;

    // Docks, shows and hides the bars by edition, project options and what the review has loaded.
    void ArrangeBars();
    DynSplitterWnd& GetSplitter() { return m_wndSplitter; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnClose() override;
    void OnArrangeBars();
    DECLARE_MESSAGE_MAP()

private:
    ReviewDoc* document();
    bool createToolBar(MToolBar& bar, UINT id, UINT resource);
    bool createBars();
    // Hides a bar the project cannot use, so that it counts as absent and takes no input.
    void retire(CControlBar& bar);

    DynSplitterWnd m_wndSplitter;
    MToolBar m_wndToolBar;
    MToolBar m_wnd3DBar;
    MToolBar m_wndPatternBar;
    MAnnotateBar m_wndAnnotateBar;
    int m_nWidth = 530;
    int m_nHeight = 530;
    bool m_bPanesCreated = false;
};
