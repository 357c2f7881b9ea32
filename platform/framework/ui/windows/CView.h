// A view: a child window of a frame that shows a document.
#pragma once

#include <framework/ui/windows/CWnd.h>

class CDC;
class CDocument;
class CPrintInfo;
struct CPageSetup;

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    // Called once the frame and the document are ready, before the view is first shown.
    virtual void OnInitialUpdate();
    // The document changed; the default redraws the view.
    virtual void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint);
    // Draws the document; pDC is the view's painting surface.
    virtual void OnDraw(CDC* pDC) = 0;
    // Sets the context up (mapping mode, origin) before drawing or printing.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    // Printing: OnPreparePrinting sets the page range (and chooses the output), then OnBeginPrinting,
    // per page OnPrepareDC and OnPrint, and OnEndPrinting. The same calls draw the preview pages.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    // Draws one page into pInfo->m_rectDraw; the default draws the view as on screen.
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // The paper printing and preview use: the application's page setup unless the view has its own.
    virtual CPageSetup GetPageSetup() const;
    // The handlers of ID_FILE_PRINT and ID_FILE_PRINT_PREVIEW for views that print.
    void OnFilePrint();
    void OnFilePrintPreview();

    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);

    // Routing: the view, then its document.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnPaint() override;
    void OnDestroy() override;
    void PostNcDestroy() override;
    LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

protected:
    CDocument* m_pDocument = nullptr;

private:
    friend class CDocument;
};
