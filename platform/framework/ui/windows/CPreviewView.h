// The print preview pane: shows a view's pages as the printer of the page setup would print them,
// hosted by the main frame in place of its client while the frame is in preview mode.
#pragma once

#include <framework/ui/drawing/CDC.h> // PrintJob.h keeps a CDC by value
#include <framework/ui/drawing/PrintJob.h>
#include <framework/ui/windows/CView.h>
#include <framework/ui/windows/ViewPrintAdapter.h>
#include <map>
#include <memory>

class CPreviewView : public CView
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

    void OnDraw(CDC* pDC) override;

protected:
    void OnDestroy() override;
    void OnPreviewClose();
    DECLARE_MESSAGE_MAP()

private:
    // The page as the printer would print it, drawn once per preview; null past the view's last page.
    HENHMETAFILE PageImage(UINT page);

    ViewPrintAdapter m_adapter;
    CPrintInfo m_info;
    std::unique_ptr<CPreviewRenderer> m_renderer;
    std::map<UINT, HENHMETAFILE> m_pages;
    UINT m_nCurrentPage = 1;
};
