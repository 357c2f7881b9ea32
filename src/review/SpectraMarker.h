// A spectrum marker: the time of the review's 3D data at which a spectrum was taken, drawn as a line
// in the contour plot and the chromatogram plot in the pen of its spectrum, with a box under the contour
// plot that shows the time. The marker keeps the data's own time and the offset the entry shows it under;
// both plots draw it at time + offset, and the spectrum is read at the data's own time, so a marker lies
// where its spectrum came from.
//
// Dragging the box, or typing or stepping its time in the box's editor, moves the marker; the review
// then takes its spectrum again at the new time (at every step of a drag while the review's marker
// tracking is on, else once the mouse is released). Moves and the box's menu are refused while a view
// keeps an edit open, and moves for MS data unless a view grants the new spectrum.
#pragma once

#include "MarkerEdit.h"

#include <memory>
#include <views/PlotMarkerBox.h>

class Chrom3D;
class ReviewDoc;
class Spectrum;

class SpectraMarker : public PlotMarkerBox, public EditedMarker
{
    DECLARE_DYNCREATE(SpectraMarker)
public:
    // The box's size until it is made; made, it fits the widest time it shows.
    static constexpr int kWidth = 60;
    static constexpr int kHeight = 20;
    // What a step past either end of the data's scans gives: no time of the data.
    static constexpr double kNoScan = -1.0;

    SpectraMarker();
    SpectraMarker(double dataTime, double offsetShown, ReviewDoc* doc);
    ~SpectraMarker() override;

    // Makes the box under the contour plot `plot`, and places it.
    BOOL Create(PlotView2D* plot);
    // The other plot whose line moves with the marker (the chromatogram plot); null without.
    void SetSecondPlot(CWnd* plot) { m_second = CWnd::Guard(plot); }

    double ShownTime() const { return time + offset; }
    // Moves the marker to a time as the plots show it, under the same offset.
    void MoveToShown(double shown) { time = shown - offset; }
    double GetSavedTime() const { return m_saved; }

    // Moves the box under the contour plot at the shown time; hides it outside the plot's time range.
    void UpdatePosition();
    // The marker becomes the review's current one, drawn solid; the one before is drawn faint.
    void Select() override;
    // Moves the marker to a shown time, and its spectrum with it; outside the data's times the user is
    // told (false). False too without current data, while the review is busy, or when a view refuses.
    bool SetValue(double shownTime);
    // The shown time of the scan `steps` scans after the one nearest to the marker (ties to the earlier
    // scan); kNoScan past either end of the data.
    double SteppedTime(int steps) const;
    // Opens the in-place editor over the box.
    void EditInPlace();

    // The box's text and its editor's: the shown time, three decimals.
    CString ValueText() const override;
    bool ApplyTyped(double typed) override { return SetValue(typed); }
    bool StepBy(int steps) override;
    PlotMarkerBox& Box() override { return *this; }

    void BeginDrag(CPoint pressInBox) override;
    void DragTo(int centreX) override;
    void EndDrag() override;

    double time = 0.0;   // minutes on the 3D data's own axis
    double offset = 0.0; // minutes the entry's chromatograms are shifted by
    Spectrum* spectrum = nullptr;
    int colourIndex = -1; // the pool pen of its spectrum, -1 until it has one
    int selectedColourIndex = -1;
    int shown = 1;  // whether its spectrum is shown
    int active = 1; // the current marker; an older one is drawn faint

protected:
    bool RefusesInput() const override;
    // Not while a view keeps an edit open.
    bool MenuAllowed() override;
    CString BoxText() const override { return ValueText(); }
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRemove();
    void OnEdit();
    DECLARE_MESSAGE_MAP()

private:
    Chrom3D* data() const;
    bool isMass() const;
    // Whether a shown time lies within the data's scans.
    bool insideData(double shownTime) const;
    void tellOutside() const;
    // For MS data, whether a view other than the contour plot asks for the spectrum at a dragged time;
    // PDA spectra are always wanted.
    bool massSpectrumWanted() const;
    // The plots show the marker's new place: the box moves, both lines are drawn anew.
    void showMoved();
    // The review takes the marker's spectrum again.
    void announceMove();

    ReviewDoc* m_doc = nullptr;
    CWnd::Guard m_second;
    double m_saved = 0.0;
    std::unique_ptr<MarkerEdit> m_editor;
};
