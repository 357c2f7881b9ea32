// The spectra of the mass-analysis window: one row for each peak's apex spectrum and each extraction (the
// spectra taken at a marker's time), each row a UV curve or a mass spectrum's sticks on its own scale.
// Rows are kept in time order; the selected one is drawn in the highlight pen. A point in a row answers
// the wavelength or mass it lies over. A pane a few rows high cannot show the spectra of a whole run, so
// the shown spectra are cut into groups of kGroupSize times in time order and one group shows at a time:
// selecting a peak or extraction shows its group, and the user pages from group to group.
#pragma once

#include "PlotDrawable2D.h"

#include <QtGlobal>
#include <memory>
#include <vector>

class GrCurve;

class SADrawable : public PlotDrawable2D
{
public:
    // The spectra of one time: a UV curve, a mass spectrum's sticks, either may be missing; and the id
    // of the MS data the mass spectrum was taken from.
    struct Spectra
    {
        std::unique_ptr<GrCurve> uv;
        std::unique_ptr<GrCurve> ms;
        quint32 msDataId = 0;
    };

    // The peaks and extractions whose spectra show together.
    static constexpr int kGroupSize = 4;

    SADrawable();

    // The peaks' apex spectra, in place of those shown before; extractions stay.
    void SetPeakSpectra(std::vector<std::pair<double, Spectra>> apexSpectra);
    // Adds the spectra taken at a time, titled with the time and name; answers the extraction's id.
    int AddExtraction(double time, Spectra spectra, const CString& name);
    // The extraction's spectra taken anew at another time; answers its new id (-1 when there is none).
    int MoveExtraction(int id, double time, Spectra spectra, const CString& name);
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

    // The group shown, counted from the earliest; groups only page while more than one selected
    // spectrum shows.
    int GetSpectraGroup() const { return m_group; }
    int GetSpectraGroupCount() const;
    bool HasPreviousSpectraGroup() const;
    bool HasNextSpectraGroup() const;
    void PreviousSpectraGroup();
    void NextSpectraGroup();

    // The wavelength of a UV row's point or the mass of a mass spectrum's nearest stick (within a few
    // pixels) under the point, with the id of the MS data it came from; false over anything else.
    bool WavelengthAtPoint(CPoint point, double& wavelength) const;
    bool MassAtPoint(CPoint point, double& mass, quint32& msDataId) const;

private:
    struct Row
    {
        int extractionId = -1; // -1 for a peak's row
        int peakIndex = -1;
        double time = 0.0;
        quint32 msDataId = 0;
        bool ms = false;
        GrCurve* graphic = nullptr;
    };
    void addRows(int extractionId, int peakIndex, double time, Spectra spectra, const CString& name);
    void removeRows(bool peaks, int extractionId);
    // Shows the rows of the current group; with `toSelected` the group becomes the selected row's.
    void applyShown(bool toSelected = false);
    // Whether the switches and the time range let the row show at all.
    bool eligible(const Row& row) const;
    bool isSelected(const Row& row) const;
    // The mode that shows the selected spectra alone, with something selected.
    bool showsOnlySelected() const;
    // The index of each eligible row's peak or extraction among the eligible ones in time order; -1 for
    // a row left out.
    std::vector<int> setIndices() const;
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
    int m_group = 0;
};
