// The review window's chromatogram view; the review frame is found through it. It makes the review entries:
// for every chromatogram or result the document announces it makes the entry, its two chromatogram
// graphics (this view's and the zeroed-baseline view's, which it keeps) and the 2D table row, and it
// drops the graphics when the entry leaves.
#pragma once

#include <framework/ui/windows/CView.h>
#include <memory>
#include <vector>
#include <views/ChromDrawable.h>

class ChromDB;
class GrChrom;
class ReviewDoc;
class Result;
class RvData;

class CChromView : public CView
{
    DECLARE_DYNCREATE(CChromView)
public:
    CChromView();
    ~CChromView() override;

    void OnDraw(CDC* pDC) override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;

    // The graphics this view holds for the entries.
    int GetGraphicCount() const { return int(m_graphics.size()); }
    // The graphics the plot draws, one per entry with a 2D chromatogram, in entry order.
    const std::vector<GrChrom*>& GetPlotted() const { return m_plotted; }
    // The plot, null before anything was shown.
    ChromDrawable* GetPlot() const { return m_plot.get(); }

protected:
    // Print (Ctrl+P) and print preview are the framework's.
    DECLARE_MESSAGE_MAP()
    // The plot properties dialog on the review's chromatogram plot definition, which the user's saved
    // review preferences keep.
    void OnPlotProperties();

private:
    ReviewDoc* review() const;
    RvData* makeChromEntry(ChromDB* chrom);
    RvData* makeResultEntry(Result* result, bool familyMember);
    void showResultInRow(Result* result);
    void attachGraphicsAndRow(RvData& entry, bool rowOwnsChrom);
    void noteAcquisitionState(RvData& entry);
    void dropGraphics(RvData* entry);
    // Draws every entry's chromatogram from now on, the current one highlighted.
    void plotEntries();
    // Each curve's number and, when the definition asks for curve labels, its information text.
    void labelCurves();
    // The processing method for the entry now current, in the mode its flags and stored result give.
    void chooseMethodFor(RvData* previous);
    void unplotAll();
    // The plot draws as the review's chromatogram plot definition says.
    void useReviewDrawDef();

    std::vector<std::unique_ptr<GrChrom>> m_graphics;
    std::unique_ptr<ChromDrawable> m_plot;
    std::vector<GrChrom*> m_plotted; // owned by m_graphics; the plot only draws them
};
