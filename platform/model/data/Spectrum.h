// One spectrum taken out of 3D data: absorbance over wavelength (UV) or ion counts over mass (MS), as
// read (the raw points) and as shown after the display settings (smoothing, derivative, MS threshold).
// A spectrum may carry a display record of the screen that lists it; the spectrum owns that record, so
// whoever deletes a spectrum leaves no record behind.
#pragma once

#include <QtGlobal>
#include <framework/core/CString.h>
#include <memory>
#include <vector>

class Chrom3D;

// What a screen keeps about a spectrum it lists; the screen derives its own record from it.
class SpectrumDisplay
{
public:
    virtual ~SpectrumDisplay() = default;
};

class Spectrum
{
public:
    enum Type
    {
        kUV = 1,
        kMS = 2
    };
    enum FilterKind
    {
        kNoFilter = 0,
        kSavitzkyGolay = 1,
        kBoxcar = 2
    };
    // A retention time with this value is not known.
    static constexpr double kNoTime = -50000.0;
    static constexpr int kMinWidth = 5;
    static constexpr int kMaxWidth = 31;
    static constexpr int kMaxDerivative = 4;

    virtual ~Spectrum() = default;
    virtual int GetType() const = 0;
    // A copy of the points and settings, without the display record.
    virtual std::unique_ptr<Spectrum> Clone() const = 0;
    // Computes the shown points from the raw ones under the current settings.
    virtual void ReCalc() = 0;

    // Spectrum arithmetic on the raw points, point by point over this spectrum's axis (a reference
    // over another axis is read by linear interpolation; outside its axis it counts as 0):
    // this * factor (no reference) or this * reference * factor.
    void Product(const Spectrum* reference, double factor);
    // this * factor + reference * value.
    void Merge(const Spectrum* reference, double factor, double value);
    // this * factor / reference; where the reference is 0 the point becomes 0.
    void Quotient(const Spectrum* reference, double factor);

    // The raw y of the axis position x, interpolated; 0 outside the axis.
    double RawAt(double x) const;

    double retentionTime = kNoTime; // minutes, as the plots show it (data time + offset)
    double timeOffset = 0.0;
    quint32 sourceId = 0; // the 3D data it was taken from
    CString description;
    // A library spectrum's name, its library and its entry there (null ids for a spectrum of the data).
    CString name;
    quint32 libraryId = 0;
    quint32 libraryEntryId = 0;
    std::vector<double> x;   // wavelength (nm) or mass (m/z), ascending
    std::vector<double> raw; // as read
    std::vector<double> y;   // as shown

    // Display switch A: the shown points scaled to a maximum of 1 (for comparing shapes).
    int switchA = 0;
    // Display switch B: the shown points less their minimum (a baseline at 0).
    int switchB = 0;

    std::unique_ptr<SpectrumDisplay> display;

protected:
    Spectrum() = default;
    Spectrum(const Spectrum& other);
    // The switches applied to y.
    void applySwitches();
    // Reads the data's spectrum nearest to dataTime (minutes on the data's own axis) as the raw points,
    // shown at dataTime + offset; false when the data hold none there.
    bool readFrom(const Chrom3D& data, double dataTime, double offset);
};
