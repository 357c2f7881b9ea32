// The report window: a maximised MDI child showing the report view under the preview bar. It keeps the
// report's zoom, shows which page is on screen, and keeps the window's choices in its preference record.
#pragma once

#include "PreviewBar.h"
#include <base/ui/AcquisitionBarFrame.h>
#include <framework/ui/windows/CSplitterWnd.h>

class CRptDoc;

class ReportFrame : public AcquisitionBarFrame
{
    DECLARE_DYNCREATE(ReportFrame)
public:
    ReportFrame();
    ~ReportFrame() override;

    // The zoom a typed text stands for: a percentage held to 5..1000 %, 100 % for none or 0.
    static double ZoomOfText(const CString& text);

    double GetReportZoom() const { return m_reportZoom; }
    // Selects the zoom's entry (or writes its percentage); with `notify` the views take it.
    void ShowReportZoom(double zoom, bool notify);
    // The tool chosen in the annotation tool box; back to AT_NORMAL after an object was made.
    MAnnotateCombo& GetAnnotateCombo() { return m_wndPreviewBar.ToolBox(); }
    PreviewBar& GetPreviewBar() { return m_wndPreviewBar; }

    // Reads the record once per window: 1 when it was read now, 0 when it was read before or is missing.
    int RestorePreferences();
    bool StorePreferences();
    // The page indicator's text now (what the timer writes).
    void UpdatePageIndicator();

    // In layout mode the view holding the keyboard focus (the group tree or the page) takes the
    // commands first, as the view a click last went to.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    void OnTimer(UINT_PTR id);
    void OnReportView();
    void OnCloseReport();
    void OnZoomCommand(UINT id);
    void OnUpdateZoomCommand(CCmdUI* pCmdUI);
    void OnReportZoomSelect();
    void OnReportZoomEdit();
    void OnUpdateLayoutView(CCmdUI* pCmdUI);
    void OnLayoutView();
    // New from the report: the layout mode, where the editor makes the new method or group.
    void OnNewInLayout();
    void OnUpdateNewInLayout(CCmdUI* pCmdUI);
    void OnToolChosen();
    DECLARE_MESSAGE_MAP()

private:
    CRptDoc* report() const;
    // Shows the report method's page layout in place of the report, or the report again; the view that
    // is not shown stays hidden with its state.
    void ShowLayout(bool layout);
    CView* FindView(const CRuntimeClass* viewClass) const;
    void SetReportZoom(double zoom);

    PreviewBar m_wndPreviewBar;
    // Layout mode: the group tree beside the page view.
    CSplitterWnd m_layoutSplitter;
    double m_reportZoom = -1.0;
    bool m_preferencesRestored = false;
};
