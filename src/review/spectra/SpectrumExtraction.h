// The review's spectra as the review window keeps them: spectra taken at spectrum markers and times,
// shown and hidden, removed by kind, given display settings and combined arithmetically. Every change
// goes through the review document's hints, so the spectrum plot, the spectrum table and the marker
// lines of the contour and chromatogram plots follow.
#pragma once

#include <QtGlobal>
#include <framework/core/CString.h>
#include <memory>

class Chrom3D;
class ReviewDoc;
class SpectraMarker;
class Spectrum;
struct BlendSpectraData;

class SpectrumExtraction
{
public:
    explicit SpectrumExtraction(ReviewDoc& doc) : m_doc(doc) {}

    // The current entry's 3D data, null without.
    Chrom3D* CurrentData() const;

    // A spectrum marker at a time as the plots show it, and its spectrum. The visible time range of
    // the contour plot must overlap the data (else the user is told); a view may refuse. Answers
    // whether a marker was made.
    bool ExtractSpectrumAt(double shownTime, double visibleFrom, double visibleTo);
    // The spectrum at a marker's time, shown or not.
    void ExtractMarkerSpectrum(SpectraMarker& marker, bool shown);
    // Removes the marker's spectrum when it came from `identity` (the null id: any); answers whether
    // it was shown.
    bool RemoveMarkerSpectrum(SpectraMarker& marker, quint32 identity);
    void ExtractAllMarkerSpectra();
    void RemoveAllMarkerSpectra(quint32 identity);
    // Removes the spectra of a kind, from `identity` (null id: any) and sample `name` (null: any).
    // Library spectra only leave the list: their library owns them.
    void RemoveSpectraOfKind(int kind, quint32 identity, const CString* name);

    void ShowAll();
    void HideAll();
    // Every spectrum but the libraries' and every spectrum marker go.
    void RemoveAll();
    // The current spectrum marker goes, with its spectrum.
    void RemoveCurrentMarker();
    // Shows or hides one listed spectrum.
    void SetShown(Spectrum& spectrum, bool shown);
    // One listed spectrum goes; the marker it was taken at goes with it.
    void Delete(Spectrum* spectrum);

    // Display settings of the shown spectra; -1 (-50000.0 for the MS threshold) leaves one as it is.
    // `filter`: 0 none, 1..99 a Savitzky-Golay width, 100 + width a boxcar.
    void SetDisplayOptions(int switchA, int filter, int order, int switchB, double msThreshold);
    // The blend dialog's settings and arithmetic: each shown spectrum's result joins the list, shown,
    // and the spectrum itself is hidden. Answers the number of spectra made.
    int Blend(const BlendSpectraData& data);

private:
    // Appends a spectrum with its record; shown ones are drawn.
    void append(std::unique_ptr<Spectrum> spectrum);
    void hide(Spectrum& spectrum);
    void show(Spectrum& spectrum);
    // Takes the spectrum out of the list and deletes it (a library's only leaves the list).
    void remove(Spectrum* spectrum);
    // UV and MS spectra never share the list: those of the other type go.
    void removeOtherType(int type);
    void eraseMarker(SpectraMarker* marker);
    void refreshPlot();
    void repaintMarkerPlots();
    double entryOffset() const;

    ReviewDoc& m_doc;
};
