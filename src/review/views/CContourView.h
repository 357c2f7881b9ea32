// The contour plot of the review's current 3D data: time against wavelength for PDA data, against mass
// for MS data. It follows the chromatogram view's time axis and zoom, draws the chromatogram markers of
// the derived channels over its cached picture, and its context menu makes a channel or a spectrum at the
// clicked point, or marks broken-off data complete.
#pragma once

#include <framework/core/CString.h>
#include <memory>
#include <vector>
#include <views/PlotView2D.h>

class Chan2DDerived;
class Chrom3D;
class ChromMarker;
class Contour;
class MSContour;
class ReviewDoc;
class RvData;

class CContourView : public PlotView2D
{
    DECLARE_DYNCREATE(CContourView)
public:
    // Room beside the plot area for the markers' boxes: at the right for chromatogram markers, below for
    // spectrum markers.
    static constexpr int kMarkerRoomRight = 64;
    static constexpr int kMarkerRoomBelow = 24;

    CContourView();
    ~CContourView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;
    // One page: the data's name and information line at the top, the contour in the rest.
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    // After this plot zoomed: the document's zoom window takes the visible times (full view: all six
    // values unset) and the chromatogram views follow, unless the zoom came from them.
    void ViewUpdate(int reason) override;
    // The PDA and MS definitions share the information settings; the 3D window hears of the change.
    void PropertiesUpdate() override;
    // Adds the extraction items for the clicked point above the plot's own; no menu (-1) while busy, when a
    // view keeps an edit open, outside the plot area, without 3D data or with results loaded.
    int ExecutePopupMenu(CPoint screenPoint, CMenu& menu) override;

    // The items the menu offers at a point of the plot (time, wavelength or mass), top down, as (command,
    // text) pairs; empty when no menu is due.
    struct Item
    {
        unsigned command = 0; // 0 a separator
        CString text;
    };
    std::vector<Item> MenuItemsAt(double time, double y) const;
    // Carries out a chosen extraction item for the point.
    void RunMenuCommand(unsigned command, double time, double y);

    // The graphic that shows the current data, or null.
    const Contour* GetShownContour() const { return m_shown; }
    const Chrom3D* GetShownData() const { return m_data; }
    // The chromatogram marker of an entry whose single-value derived channel it shows; made with its box
    // on this plot when missing.
    ChromMarker* MarkerFor(RvData& entry);

    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnUpdateIdle(CCmdUI* ui);
    void OnUpdateZoomOutIdle(CCmdUI* ui);
    void OnFullViewCommand();
    void OnZoomOutCommand();
    DECLARE_MESSAGE_MAP()

private:
    ReviewDoc* review() const;
    bool busy() const;
    // The current entry's data shown by its graphic, unless it shows already (`force` attaches again).
    void showCurrentData(bool force);
    void detach();
    // The definition of the data's kind in use: PDA or MS.
    DrawDef2D* definitionFor(const Chrom3D* data) const;
    void updateInformationText();
    // Another view zoomed (hint 30): the same times here, without telling anyone.
    void applyZoom(int reason);
    // The chromatogram plot's time range without a zoom (hint 16).
    void followChromRange();
    // The 3D plot's limits and look (hint 32).
    void takePlot3DDefinition(const DrawDef2D& def);
    void positionMarkers();
    void drawMarkers(CDC* dc);
    bool completeData(RvData& entry);

    std::unique_ptr<Contour> m_pda;
    std::unique_ptr<MSContour> m_ms;
    Contour* m_shown = nullptr; // the graphic in the plot, one of the two
    Chrom3D* m_data = nullptr;  // the data it shows
    bool m_zoomSyncActive = false;
};
