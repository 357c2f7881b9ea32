// The print preview pane: shows a view's pages as the printer of the page setup would print them,
// hosted by the main frame in place of its client while the frame is in preview mode. Its bar above
// the pane carries the preview commands: print, next and previous page, one or two pages, zoom in and
// out, close. While zoomed, one page is shown and the arrow keys scroll it.
#pragma once

#include <framework/ui/drawing/CDC.h> // PrintJob.h keeps a CDC by value
#include <framework/ui/drawing/PrintJob.h>
#include <framework/ui/windows/CDialogBar.h>
#include <framework/ui/windows/CScrollView.h>
#include <framework/ui/windows/ViewPrintAdapter.h>
#include <map>
#include <memory>

class CCmdUI;

class CPreviewView : public CScrollView
{
    DECLARE_DYNAMIC(CPreviewView)
public:
    // Begins the preview run at once (the printed view's OnBeginPrinting); the run ends with this pane.
    CPreviewView(CView* pPrintView, const CPrintInfo& info, const CPageSetup& setup);
    ~CPreviewView() override;

    CView* GetPrintView() const { return m_adapter.GetView(); }
    const CPrintInfo& GetPrintInfo() const { return m_info; }
    // The first page shown.
    UINT GetCurrentPage() const { return m_nCurrentPage; }
    // 1 or 2 pages side by side.
    UINT GetPagesShown() const { return m_nZoomState == 0 ? m_info.m_nNumPreviewPages : 1; }
    // 0 shows whole pages; each step in doubles their size.
    int GetZoomState() const { return m_nZoomState; }
    // The bar made once the frame shows the preview; FALSE when it cannot be made.
    BOOL CreateToolBar(CFrameWnd* pFrame);
    CDialogBar& GetToolBar() { return m_toolBar; }

    void OnDraw(CDC* pDC) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnDestroy() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnPreviewClose();
    void OnPreviewPrint();
    void OnNumPageChange();
    void OnNextPage();
    void OnPrevPage();
    void OnZoomIn();
    void OnZoomOut();
    void OnUpdateNumPageChange(CCmdUI* pCmdUI);
    void OnUpdateNextPage(CCmdUI* pCmdUI);
    void OnUpdatePrevPage(CCmdUI* pCmdUI);
    void OnUpdateZoomIn(CCmdUI* pCmdUI);
    void OnUpdateZoomOut(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // The page as the printer would print it, drawn once per preview; null past the view's last page.
    HENHMETAFILE PageImage(UINT page);
    // Screen pixels per printer pixel: whole pages fit the pane, each zoom step doubles that.
    double PageScale() const;
    void SetCurrentPage(UINT page);
    void SetZoomState(int state);
    // The scrolled size: the pane itself while whole pages show, the enlarged page while zoomed.
    void UpdateScrollSizes();

    ViewPrintAdapter m_adapter;
    CPrintInfo m_info;
    std::unique_ptr<CPreviewRenderer> m_renderer;
    std::map<UINT, HENHMETAFILE> m_pages;
    UINT m_nCurrentPage = 1;
    int m_nZoomState = 0;
    CDialogBar m_toolBar;
};
