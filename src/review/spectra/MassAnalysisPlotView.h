// The traces' plot of the mass-analysis window: the main entry's chromatogram with its peaks, the total
// traces of its data and the traces the user extracted, stacked one above the other. A right click on a
// trace offers a spectrum marker at the clicked time; the markers' boxes sit above the plot. The
// mass-analysis frame is found through this view.
#pragma once

#include "PlotLegendPrint.h"

#include <QtGlobal>
#include <framework/core/CString.h>
#include <memory>
#include <vector>
#include <views/MDC.h>
#include <views/PlotView2D.h>

class DefMassAnalysis;
class MassAnalysisDrawable;
class MassAnalysisFrame;
class MassAnalysisSpectraMarker;
struct MassAnalysisSpectraMarkerData;
class ReviewDoc;
class ReviewDropTarget;

class MassAnalysisPlotView : public PlotView2D
{
    DECLARE_DYNCREATE(MassAnalysisPlotView)
public:
    // Room above the plot area for the markers' boxes.
    static constexpr int kMarkerRoomAbove = 24;
    // The menu ids of the total traces when a pick was on another trace: 100 + the trace's place.
    static constexpr unsigned kTotalTraceItems = 100;

    MassAnalysisPlotView();
    ~MassAnalysisPlotView() override;

    MassAnalysisDrawable* Drawable() const;
    // The drawable takes the document's definition again (after a switch or mode changed).
    void ApplyDocumentDefinition();
    MassAnalysisSpectraMarker* CreateMarker(MassAnalysisSpectraMarkerData* record);
    void DeleteMarker(MassAnalysisSpectraMarkerData* record);
    void SelectMarker(MassAnalysisSpectraMarkerData* record);
    MassAnalysisSpectraMarker* MarkerOf(const MassAnalysisSpectraMarkerData* record) const;
    // The time range shown (left, right); zero without a drawable.
    WorldRect GetVisibleTimeRange() const;
    // Shows the main entry's traces, or nothing without one.
    void ShowMainEntry();

    // What the last press picked.
    struct Pick
    {
        bool picked = false;
        bool total = false;
        bool extracted = false;
        const void* graphic = nullptr;
        quint32 chromId = 0;
        double time = 0.0;
        CString label;
    };
    const Pick& GetPick() const { return m_pick; }
    // Takes the pick at a point of the view as a press does; answers whether a trace was hit.
    bool PickAt(CPoint point);
    struct Item
    {
        unsigned command = 0;
        CString text;
    };
    // The items the menu offers for the pick, top down; none without a pick.
    std::vector<Item> MenuItems() const;
    // Carries out a chosen item for the pick; false for a command that is not one of them.
    bool RunMenuCommand(unsigned command);

    // The lines the printed legend carries: the main entry's information once per visible trace of the
    // review's data, each in that trace's pen; none when the definition has no legend.
    std::vector<PlotLegendLine> PrintLegend() const;

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;
    // The page carries the window's title and the legend above the traces; the curve labels and the
    // on-screen marks stay off the paper.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void ViewUpdate(int reason) override;
    // The spectra take the traces' new look, as far as a spectrum plot shares it.
    void PropertiesUpdate() override;
    int ExecutePopupMenu(CPoint screenPoint, CMenu& menu) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnSize(UINT type, int cx, int cy) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnWholeRange();
    void OnUpdateWholeRange(CCmdUI* ui);
    void OnFullViewCommand();
    void OnZoomOutCommand();
    void OnUpdatePrint(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    ReviewDoc* review() const;
    bool busy() const;
    DefMassAnalysis* definition() const;
    MassAnalysisFrame* frame() const;
    void placeMarkers();
    void drawPeakLimits(CDC* dc) const;

    Pick m_pick;
    std::vector<std::unique_ptr<MassAnalysisSpectraMarker>> m_markers;
    std::vector<PlotLegendLine> m_legend;
    bool m_savedCurveLabels = false;
    std::unique_ptr<ReviewDropTarget> m_dropTarget;
};
