// The 3D window's view of the review's current 3D data: a wireframe of PDA data, a surface (profile
// scans) or sticks (centroids) of MS data. It shares the review's zoom window with the contour and
// chromatogram plots, takes the contour's look and limits and hands its own back, and prints one page.
#pragma once

#include <memory>
#include <views/PlotView3D.h>

class CCmdUI;
class Chrom3D;
class DrawDef2D;
class Grob3D;
class MSChrom3D;
class MSStick3D;
class ReviewDoc;
class Wireframe;

class ReviewPlotView3D : public PlotView3D
{
    DECLARE_DYNCREATE(ReviewPlotView3D)
public:
    ReviewPlotView3D();
    ~ReviewPlotView3D() override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    // The MS profile switch changed: surface and sticks trade places; the contour hears of the edit.
    void PropertiesUpdate() override;
    // The whole of the data here, and in every other review plot.
    void ResetView() override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;

    const Chrom3D* GetShownData() const { return m_data; }
    const Grob3D* GetShownGraphic() const;

protected:
    // Printing waits while the review is busy.
    void OnUpdateIdle(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    ReviewDoc* review() const;
    // Shows the current entry's 3D data with the definition and graphic of its kind (none without).
    void attachCurrent();
    // The shared zoom window's set values into the view box.
    void takeZoomWindow();
    void followChromRange();
    void takeContourDefinition(const DrawDef2D& from);

    std::unique_ptr<Wireframe> m_wireframe;
    std::unique_ptr<MSChrom3D> m_surface;
    std::unique_ptr<MSStick3D> m_sticks;
    Chrom3D* m_data = nullptr;
};
