// The mass-analysis window on the review document. One of the main frame's work modes: a maximised MDI
// child whose client area holds the spectra above the traces' plot, with the review's row of bars (the
// standard, annotation, pattern and 3D bars), its own tool bar with the spectrum-view bar beside it, the
// extraction bar and the acquisition bar below. The window keeps the spectrum markers and is the one
// place that ties a marker's box in the plot to its spectra above. Project objects dropped on either
// pane load into the review.
#pragma once

#include "MSAExtractionBar.h"
#include "MSASpectrumViewBar.h"
#include "MassAnalysisSpectraMarker.h"

#include <QtGlobal>
#include <base/data/Ids.h>
#include <base/ui/MToolBar.h>
#include <review/ReviewDropTarget.h>
#include <review/ReviewSideFrame.h>
#include <views/DefMassAnalysis.h>
#include <views/DynSplitterWnd.h>

class MassAnalysisPlotView;
class ReviewDoc;
class SpectrumAnalysisPlotView;

// Posted by the frame to itself once a drop was accepted: the dropped ids load after the drag ended.
inline constexpr UINT WM_MSA_LOAD_DROPPED_IDS = WM_USER + 11;

class MassAnalysisFrame : public ReviewSideFrame, public ReviewDropSink
{
    DECLARE_DYNCREATE(MassAnalysisFrame)
public:
    static constexpr UINT kMassToolBarId = 21305;

    MassAnalysisFrame();
    ~MassAnalysisFrame() override;

    // The window shows its bar but takes no instrument commands.
    bool BarTakesInstrumentCommands() const override { return false; }

    // The bars take the active document: the spectrum-view bar its mode, the extraction bar its data.
    void RefreshBars();
    void RefreshExtractionBar();

    MassAnalysisPlotView* PlotView() const;
    SpectrumAnalysisPlotView* SpectrumView() const;
    MSAExtractionBar& ExtractionBar() { return m_wndExtractionBar; }
    MSASpectrumViewBar& SpectrumViewBar() { return m_wndSpectrumViewBar; }
    MToolBar& MassToolBar() { return m_wndMassToolBar; }
    const ClipBoardIds& DroppedIds() const { return m_droppedIds; }

    // A drag may drop here while the review is idle and the data is a readable id list of the review's
    // project; anything else is refused already while dragging.
    BOOL CanAcceptDrop(COleDataObject* data) const override;
    BOOL AcceptDroppedIds(COleDataObject* data) override;
    const MassAnalysisSpectraMarkerDatas& Markers() const { return m_markers; }

    // A marker at a time of a chromatogram (0: none), its spectra above; the marker is selected.
    void AddSpectrumMarker(double time, quint32 chromId);
    void SelectSpectrumMarker(MassAnalysisSpectraMarker* marker);
    // After the marker's time changed: its record takes its place again and its spectra are taken anew.
    void MoveSpectrumMarker(MassAnalysisSpectraMarker* marker);
    void RemoveSpectrumMarker(MassAnalysisSpectraMarker* marker);
    void RemoveAllSpectrumMarkers();
    void SelectMarkerOfExtraction(int extractionId);

    void RefreshPlotDefinition();
    void RefreshSpectrumDefinition();
    void SetSpectrumViewMode(int mode);
    void SetSpectrumTimeRange(double from, double to);
    void ExtractWavelengthChannel(double wavelength);
    // The mass of the MS data with that id (0: the first MS data of the entry).
    void ExtractMassChannel(double mass, quint32 msDataId);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnSize(UINT nType, int cx, int cy) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMDIActivate(WPARAM wParam, LPARAM lParam);
    // Back in the window, the calibration curve of the component the review last chose is offered again.
    void OnSetFocus(CWnd* pOldWnd) override;
    LRESULT OnLoadDroppedIds(WPARAM wParam, LPARAM lParam);
    void OnToggleMassToolBar();
    void OnUpdateMassToolBar(CCmdUI* ui);
    void OnToggleExtractionBar();
    void OnToggleSpectrumViewBar();
    void OnUpdateExtractionBar(CCmdUI* ui);
    void OnUpdateSpectrumViewBar(CCmdUI* ui);
    void OnPreviousSpectrum();
    void OnNextSpectrum();
    void OnUpdatePreviousSpectrum(CCmdUI* ui);
    void OnUpdateNextSpectrum(CCmdUI* ui);
    void OnPreviousGroup();
    void OnNextGroup();
    void OnUpdatePreviousGroup(CCmdUI* ui);
    void OnUpdateNextGroup(CCmdUI* ui);
    void OnShowUv();
    void OnShowMs();
    void OnShowPeakSpectra();
    void OnUpdateShowUv(CCmdUI* ui);
    void OnUpdateShowMs(CCmdUI* ui);
    void OnUpdateShowPeakSpectra(CCmdUI* ui);
    void OnAddMarker();
    void OnRefresh();
    void OnUpdateWithPlot(CCmdUI* ui);
    void OnUpdateExtractionInput(CCmdUI* ui);
    void OnUpdateExtract(CCmdUI* ui);
    void OnUpdateRemoveAllTraces(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    ReviewDoc* document() const;
    bool idle() const;
    void toggleBar(CControlBar& bar);
    void updateBarToggle(CControlBar& bar, CCmdUI* ui);
    void flipSwitch(bool DefMassAnalysis::*shown);
    void checkSwitch(bool DefMassAnalysis::*shown, CCmdUI* ui);
    MassAnalysisSpectraMarkerData* recordOf(const MassAnalysisSpectraMarker* marker) const;

    DynSplitterWnd m_wndSplitter;
    MToolBar m_wndMassToolBar;
    MSAExtractionBar m_wndExtractionBar;
    MSASpectrumViewBar m_wndSpectrumViewBar;
    int m_nWidth = 530;
    int m_nHeight = 530;
    bool m_bPanesCreated = false;
    MassAnalysisSpectraMarkerDatas m_markers;
    ClipBoardIds m_droppedIds;
};
