// The mass-analysis window on the review document. One of the main frame's work modes: a maximised MDI
// child whose client area holds the spectra above the traces' plot, with the review tool bar, the
// extraction and spectrum-view bars and the acquisition bar. The window keeps the spectrum markers and
// is the one place that ties a marker's box in the plot to its spectra above.
#pragma once

#include "MSAExtractionBar.h"
#include "MSASpectrumViewBar.h"
#include "MassAnalysisSpectraMarker.h"

#include <QtGlobal>
#include <base/ui/AcquisitionBarFrame.h>
#include <base/ui/MToolBar.h>
#include <views/DefMassAnalysis.h>
#include <views/DynSplitterWnd.h>

class MassAnalysisPlotView;
class ReviewDoc;
class SpectrumAnalysisPlotView;

class MassAnalysisFrame : public AcquisitionBarFrame
{
    DECLARE_DYNCREATE(MassAnalysisFrame)
public:
    static constexpr UINT kReviewToolBarId = 21290;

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
    void ExtractMassChannel(double mass, quint32 chromId);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnSize(UINT nType, int cx, int cy) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnToggleExtractionBar();
    void OnToggleSpectrumViewBar();
    void OnUpdateExtractionBar(CCmdUI* ui);
    void OnUpdateSpectrumViewBar(CCmdUI* ui);
    void OnPreviousSpectrum();
    void OnNextSpectrum();
    void OnUpdatePreviousSpectrum(CCmdUI* ui);
    void OnUpdateNextSpectrum(CCmdUI* ui);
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
    ReviewDoc* document();
    void toggleBar(CControlBar& bar);
    void updateBarToggle(CControlBar& bar, CCmdUI* ui);
    void flipSwitch(bool DefMassAnalysis::*shown);
    void checkSwitch(bool DefMassAnalysis::*shown, CCmdUI* ui);
    MassAnalysisSpectraMarkerData* recordOf(const MassAnalysisSpectraMarker* marker) const;

    DynSplitterWnd m_wndSplitter;
    MToolBar m_wndToolBar;
    MSAExtractionBar m_wndExtractionBar;
    MSASpectrumViewBar m_wndSpectrumViewBar;
    int m_nWidth = 530;
    int m_nHeight = 530;
    bool m_bPanesCreated = false;
    MassAnalysisSpectraMarkerDatas m_markers;
};
