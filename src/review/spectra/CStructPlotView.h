// The structure view of the result window: the structure of the library compound that identifies the
// selected peak of the review's current entry (see HitStructure.h), titled by the compound's name. It
// follows the current entry and its selected peak; its look is the review's structure definition, edited
// in the "Structure Properties" sheet (double click or the view's right-click menu), whose Apply shows the
// edited look at once and whose Cancel takes it back; its printout carries the chromatogram's information
// line above the structure.
#pragma once

#include <memory>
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
    // The sheet's preview: while it is open, the edited copy's values are shown at once.
    LRESULT OnPreviewDefinition(WPARAM wParam, LPARAM lParam);
    int GetLastPropertyPage() const { return m_lastPropertyPage; }

    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    // The right-click menu: the structure's properties and printing.
    void BuildPopupMenu(CMenu& menu) override;
    void OnPrintCommand();
    void OnPropertiesCommand();
    void OnUpdateNotBusy(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    ReviewDoc* document() const;
    void takeDefinition();
    void showPeak();

    void takeLook(const DrawDef2D& look);

    std::vector<CString> m_legend;
    int m_lastPropertyPage = -1;
    // The structure definition while the sheet edits a copy of it, and its look before the sheet opened.
    DrawDef2D* m_editedDef = nullptr;
    std::unique_ptr<DrawDef2D> m_lookBefore;
};
