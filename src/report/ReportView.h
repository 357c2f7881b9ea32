// The report window's view: shows the current page of the generated report, fitted into the window
// with its proportions kept.
#pragma once

#include <framework/ui/windows/CView.h>

class CRptDoc;

class ReportView : public CView
{
    DECLARE_DYNCREATE(ReportView)
public:
    ReportView();
    ~ReportView() override;

    void OnDraw(CDC* pDC) override;
    int GetCurrentPage() const { return m_page; }
    // The rectangle a page of the method's proportions fills in a client area, centred with a margin.
    static CRect FitPage(const CRect& client, int pageWidth, int pageHeight);

protected:
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;

private:
    CRptDoc* report() const;

    int m_page = 0;
};
