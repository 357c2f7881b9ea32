// The spectra of the mass-analysis window: one row for each peak's apex spectrum and each extraction (the
// spectra taken at a marker's time), each row a UV curve or a mass spectrum's sticks on its own scale.
// Rows are kept in time order; the selected one is drawn in the highlight pen. A point in a row answers
// the wavelength or mass it lies over.
#pragma once

#include "PlotDrawable2D.h"

#include <QtGlobal>
#include <memory>
#include <vector>

class GrCurve;

class SADrawable : public PlotDrawable2D
{
public:
    // The spectra of one time: a UV curve, a mass spectrum's sticks, either may be missing.
    struct Spectra
    {
        std::unique_ptr<GrCurve> uv;
        std::unique_ptr<GrCurve> ms;
    };

    SADrawable();

    // The peaks' apex spectra, in place of those shown before; extractions stay.
    void SetPeakSpectra(std::vector<std::pair<double, Spectra>> apexSpectra);
    // Adds the spectra taken at a time for a chromatogram; answers the extraction's id.
    int AddExtraction(double time, Spectra spectra, const CString& name, quint32 chromId);
    // The extraction's spectra taken anew at another time; answers its new id (-1 when there is none).
    int MoveExtraction(int id, double time, Spectra spectra, const CString& name, quint32 chromId);
    void DeleteExtraction(int id);
    // Which spectra rows show: UV, MS and the peaks'; and whether every row shows or only the selected one.
    void SetShown(bool uv, bool ms, bool peaks, bool onlySelected);
    // Rows outside the time range are left out; an empty range (from >= to) shows all.
    void SetVisibleRange(double from, double to);

    void SelectViewportByExtractionId(int id);
    void SelectViewportByRealPeakIndex(int index);
    int GetSelectedExtractionId() const;
    int GetSelectedPeakIndex() const;
    // The extraction or peak of the row under the point, -1 for none.
    int FindExtractionId(CPoint point) const;
    int FindRealPeakIndex(CPoint point) const;
    // The neighbours of the selected row among the shown extractions or peaks, -1 for none.
    int FindPreviousExtractionId() const;
    int FindNextExtractionId() const;
    int FindPreviousRealPeakIndex() const;
    int FindNextRealPeakIndex() const;
    int GetExtractionCount() const;

    // The wavelength of a UV row's point or the mass of a mass spectrum's nearest stick (within a few
    // pixels) under the point; false over anything else.
    bool WavelengthAtPoint(CPoint point, double& wavelength) const;
    bool MassAtPoint(CPoint point, double& mass, quint32& chromId) const;

private:
    struct Row
    {
        int extractionId = -1; // -1 for a peak's row
        int peakIndex = -1;
        double time = 0.0;
        quint32 chromId = 0;
        bool ms = false;
        GrCurve* graphic = nullptr;
    };
    void addRows(int extractionId, int peakIndex, double time, Spectra spectra, const CString& name,
                 quint32 chromId);
    void removeRows(bool peaks, int extractionId);
    void applyShown();
    // The shown row whose stack holds the point.
    const Row* rowAt(CPoint point, int* stack = nullptr) const;
    const Row* selectedRow() const;
    int neighbour(bool extraction, int direction) const;

    std::vector<Row> m_rows;
    int m_nextId = 0;
    int m_selectedExtraction = -1;
    int m_selectedPeak = -1;
    bool m_showUv = true, m_showMs = true, m_showPeaks = true, m_onlySelected = false;
    double m_from = 0.0, m_to = 0.0;
};
