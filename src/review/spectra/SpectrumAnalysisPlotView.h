// The spectra pane of the mass-analysis window: the apex spectra of the main entry's peaks and the spectra
// taken at each spectrum marker's time, one row each, in time order. The user steps through them, picks a
// row (the marker or peak follows), and right-clicks a wavelength or mass to extract its trace.
#pragma once

#include "PlotLegendPrint.h"

#include <QtGlobal>
#include <memory>
#include <vector>
#include <views/PlotView2D.h>

class DefMassAnalysis;
class MassAnalysisFrame;
class ReviewDoc;
class ReviewDropTarget;
class SADrawable;

class SpectrumAnalysisPlotView : public PlotView2D
{
    DECLARE_DYNCREATE(SpectrumAnalysisPlotView)
public:
    SpectrumAnalysisPlotView();
    ~SpectrumAnalysisPlotView() override;

    SADrawable* Drawable() const;
    // The spectra at a time for a chromatogram (0: the main entry's data); answers the extraction's id,
    // -1 without a drawable.
    int AddExtraction(double time, quint32 chromId);
    int MoveExtraction(int extractionId, double time, quint32 chromId);
    void DeleteExtraction(int extractionId);
    void SelectExtraction(int extractionId);
    void SetVisibleRange(double from, double to);
    // The drawable takes the document's definition again (a switch or the mode changed).
    void ApplyDefinition();
    // The spectra take an edited look: the traces' plot and every MS table and plot follow its mass
    // decimals.
    void ApplyNewDefinition(const DrawDef2D& edited);
    // The properties sheet over a copy of the spectra's look; answers whether the user chose OK.
    bool EditSpectrumProperties();
    // The printed legend: the main entry's information in the axis pen, when the definition asks for a
    // legend and the entry has a result.
    std::vector<PlotLegendLine> PrintLegend() const;
    // The peaks' spectra of the main entry's result anew.
    void RefreshData();
    // Selects the row under the point; the marker or peak follows. False over no row.
    bool SelectAtPoint(CPoint point);
    // The previous (-1) or next (1) peak, or else extraction; false when there is none.
    bool Step(int direction);
    bool CanStep(int direction) const;
    // The earlier (-1) or later (1) group of spectra.
    void StepGroup(int direction);
    bool CanStepGroup(int direction) const;

    // What the last right press found under the pointer.
    bool wavelengthPicked = false;
    double pickedWavelength = 0.0;
    bool massPicked = false;
    double pickedMass = 0.0;
    quint32 pickedMsDataId = 0; // the MS data the picked mass's spectrum came from

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    int ExecutePopupMenu(CPoint screenPoint, CMenu& menu) override;
    // The page carries the window's title and the legend above the spectra; the paper shows every kind
    // of spectrum.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    DECLARE_MESSAGE_MAP()

private:
    ReviewDoc* review() const;
    bool busy() const;
    DefMassAnalysis* definition() const;
    MassAnalysisFrame* frame() const;

    std::vector<PlotLegendLine> m_legend;
    std::unique_ptr<ReviewDropTarget> m_dropTarget;
};
