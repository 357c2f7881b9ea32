// The structure view of the result window: the structure of the library compound that identifies the
// selected peak of the review's current entry (see HitStructure.h), titled by the compound's name. It
// follows the current entry and its selected peak; its look is the review's structure definition, edited
// in the "Structure Properties" sheet (double click or the plot menu); its printout carries the
// chromatogram's information line above the structure.
#pragma once

#include <vector>
#include <views/PlotView2D.h>

class ReviewDoc;
class StructDrawable;

class CStructPlotView : public PlotView2D
{
    DECLARE_DYNCREATE(CStructPlotView)
public:
    CStructPlotView();
    ~CStructPlotView() override;

    void OnInitialUpdate() override;
    StructDrawable* GetStructDrawable() const;
    // The lines the printout's legend holds, while printing.
    const std::vector<CString>& GetPrintLegend() const { return m_legend; }
    // The properties sheet over a copy of the structure definition; after OK the copy is taken and the
    // plot redrawn. The sheet opens at the page that was active when it last closed, even after Cancel.
    bool EditStructProperties();
    int GetLastPropertyPage() const { return m_lastPropertyPage; }

    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    void OnPrintCommand();
    void OnPropertiesCommand();
    void OnUpdateNotBusy(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    ReviewDoc* document() const;
    void takeDefinition();
    void showPeak();

    std::vector<CString> m_legend;
    int m_lastPropertyPage = -1;
};
