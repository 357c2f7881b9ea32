// A spectrum marker: the time of the review's 3D data at which a spectrum was taken, drawn as a line
// in the contour plot and the chromatogram plot in the pen of its spectrum. The marker keeps the data's
// own time and the offset the entry shows it under; both plots draw it at time + offset, and the
// spectrum is read at the data's own time, so a marker lies where its spectrum came from.
#pragma once

class Spectrum;

class SpectraMarker
{
public:
    SpectraMarker(double dataTime, double offsetShown) : time(dataTime), offset(offsetShown) {}

    double ShownTime() const { return time + offset; }
    // Moves the marker to a time as the plots show it, under the same offset.
    void MoveToShown(double shown) { time = shown - offset; }

    double time;   // minutes on the 3D data's own axis
    double offset; // minutes the entry's chromatograms are shifted by
    Spectrum* spectrum = nullptr;
    int colourIndex = -1; // the pool pen of its spectrum, -1 until it has one
    int selectedColourIndex = -1;
    int shown = 1;  // whether its spectrum is shown
    int active = 1; // the current marker; an older one is drawn faint
};
