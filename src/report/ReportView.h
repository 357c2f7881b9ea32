// The report window's view: one page of the generated report, scaled by the report zoom, with the
// annotations drawn on it. The user pages through pages and entries, prints, copies pages and areas,
// pastes objects to report, and draws, moves, edits and deletes annotations.
#pragma once

#include <base/data/Ids.h>
#include <framework/ui/windows/CScrollView.h>
#include <framework/ui/windows/Input.h>
#include <views/AnnotateObj.h>

#include <memory>

class CRptDoc;
class MDC;
class ReportFrame;
namespace audit {
class SignOffDlg;
class SignOffReport;
} // namespace audit

class ReportView : public CScrollView
{
    DECLARE_DYNCREATE(ReportView)
public:
    ReportView();
    ~ReportView() override;

    void OnDraw(CDC* pDC) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    CPageSetup GetPageSetup() const override;

    unsigned GetCurrentPage() const { return m_page; }
    double GetZoom() const { return m_zoom; }
    int GetTool() const { return m_tool; }
    // The zoom in force: the report zoom, or the factor that fits the whole page into the window.
    double EffectiveZoom() const;
    const Ids& GetResultIds() const { return m_resultIds; }
    // The sign-off window, once the first sign-off command made it.
    audit::SignOffDlg* GetSignOffDlg() const { return m_signOff.get(); }
    // Whether the results of the report now shown may be signed off: outside the edition without
    // sign-off, in a project that has it, for a report of results whose every page was shown.
    bool IsSignOffAvailable();

    // World (page) point of a client point, and the client rectangle an object covers (5 pixels around).
    FPoint ClientToPage(CPoint point);
    CRect PageToClient(const FRect& rect);

    // Copy: the page as pictures and text, and the current page's selected annotations. False when
    // there was nothing to copy.
    bool CopyToClipboard();
    // Cut: copies the current page's selected annotations and deletes exactly those.
    void Cut();
    // Every selected annotation of every page (the Delete key).
    void DeleteSelectedAnnotations();
    // Pastes annotations from the clipboard onto the current page; false when it holds none.
    bool PasteAnnotations();
    // The tool chosen in the frame's annotation tool box becomes the view's.
    void OnToolChosen();

protected:
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnSize(UINT nType, int cx, int cy) override;

    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    LRESULT OnAnnotationEdited(WPARAM wParam, LPARAM lParam);

    void OnFileOpen();
    void OnFilePrint();
    void OnUpdateFilePrint(CCmdUI* pCmdUI);
    void OnNextPage();
    void OnUpdateNextPage(CCmdUI* pCmdUI);
    void OnPrevPage();
    void OnUpdatePrevPage(CCmdUI* pCmdUI);
    void OnPrevEntry();
    void OnUpdatePrevEntry(CCmdUI* pCmdUI);
    void OnNextEntry();
    void OnUpdateNextEntry(CCmdUI* pCmdUI);
    void OnUpdateNotBuilt(CCmdUI* pCmdUI);
    void OnSignOff();
    void OnUpdateSignOff(CCmdUI* pCmdUI);
    LRESULT OnResultsSigned(WPARAM wParam, LPARAM lParam);
    void OnExport();
    void OnSendMail();
    void OnCut();
    void OnUpdateCut(CCmdUI* pCmdUI);
    void OnCopy();
    void OnUpdateCopy(CCmdUI* pCmdUI);
    void OnPaste();
    void OnUpdatePaste(CCmdUI* pCmdUI);
    void OnCopyArea();
    void OnUpdateCopyArea(CCmdUI* pCmdUI);
    void OnDeleteAnnotations();
    void OnUpdateDeleteAnnotations(CCmdUI* pCmdUI);
    void OnProperties();
    DECLARE_MESSAGE_MAP()

private:
    CRptDoc* report() const;
    ReportFrame* frame() const;
    CSize PageSize() const;
    // The screen mapping: page units in logical units, y down from the page's top.
    void PrepareScreen(CDC* dc);
    // The world drawing context over the client area of a prepared context.
    MDC MakeMDC(CDC* dc);
    void UpdateScrollSizes();
    bool OnPage(const FPoint& p) const;
    // The current page's annotation list, or null when the lists do not reach it.
    class AnnotateObjs* PageAnnotations() const;
    bool PageHasSelection() const;
    bool CanCopy() const;
    void Regenerate();
    void ReloadResultIds();
    void GoToEntry(int entry);
    void SetPage(unsigned page);
    void SelectAt(const FPoint& p);
    void InvalidateObject(const AnnotateObj& object);
    // Ends a gesture: the press and last points forgotten.
    void ResetGesture();
    // Draws or erases (XOR) the outline of the object being drawn from the press point to `to`.
    void DrawRubberShape(const FPoint& to);
    void FinishDrawing(const FPoint& release);
    // The sheet on the object: changes show at once, OK keeps them, Cancel puts the object back.
    void EditProperties(AnnotateObj& object);
    void FinishRubberBand();
    double HitTolerance();

    double m_zoom = -1.0;
    unsigned m_page = 0;
    Ids m_resultIds;
    bool m_rubberBand = false;
    bool m_tracking = false;
    CPoint m_bandStart;
    CRect m_bandRect;
    HCURSOR m_previousCursor = nullptr;
    FPoint m_press{-1.0, -1.0};
    FPoint m_last{-1.0, -1.0};
    CPoint m_rightClick{-1, -1};
    bool m_shiftHeld = false;
    bool m_ctrlHeld = false;
    AnnotateSelType m_selKind = AST_NONE;
    int m_tool = AT_NORMAL;
    AnnotateObj* m_pressed = nullptr;
    AnnotateObj* m_edited = nullptr;
    std::unique_ptr<audit::SignOffReport> m_signOffReport;
    std::unique_ptr<audit::SignOffDlg> m_signOff;
};
