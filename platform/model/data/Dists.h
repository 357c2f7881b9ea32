// What a GPC result found: its slices with the molar mass (and, with a viscometer or light scattering,
// the intrinsic viscosity and radius) at each, the molar-mass averages, and the differential and
// cumulative distributions the review plots. NaN marks a slice value the detectors could not give.
#pragma once

#include <QDataStream>
#include <framework/core/CString.h>
#include <memory>
#include <model/data/Dist.h>
#include <vector>

struct GpcSliceRow
{
    double time = 0.0;               // minutes
    double height = 0.0;             // baseline-corrected concentration signal
    double molarMass = 0.0;          // g/mol
    double intrinsicViscosity = 0.0; // mL/g, NaN without a viscometer
    double radius = 0.0;             // Rg in nm, NaN without multi-angle light scattering
    friend bool operator==(const GpcSliceRow&, const GpcSliceRow&) = default;
};

struct GpcDistPoint
{
    double log10M = 0.0;
    double differential = 0.0; // dW/dlog10M
    double cumulative = 0.0;   // weight fraction at or below
    friend bool operator==(const GpcDistPoint&, const GpcDistPoint&) = default;
};

class Dists
{
public:
    // The longest name a distribution takes.
    static constexpr int kMaxNameLength = 30;

    // The name the user gave the distribution, so that it can be found again among the project's; kept
    // beside the result's body (ResultContent), not in it.
    CString name;
    double mn = 0.0, mw = 0.0, mz = 0.0, mz1 = 0.0, mp = 0.0, polydispersity = 0.0;
    std::vector<GpcSliceRow> slices;
    std::vector<GpcDistPoint> points; // ascending molar mass

    bool IsEmpty() const { return slices.empty(); }
    friend bool operator==(const Dists&, const Dists&) = default;

    // The averages, slices and points; the name travels separately.
    void Write(QDataStream& out) const;
    bool Read(QDataStream& in);

    // Other slice lists of the same distribution, for the distribution table: the same averages, slices
    // interpolated from the stored ones (height and intrinsic viscosity and radius linearly in time, the
    // molar mass in log). N slices evenly spread in time from the first stored slice to the last (null
    // for fewer than two, or without two stored slices); the slices where the molar mass crosses the
    // markers 1, 2 and 5 × 10^k; the slices at Mn, Mw, Mz and Mz+1 of the stored slices.
    std::unique_ptr<Dists> Only100Slices() const { return OnlyNSlices(100); }
    std::unique_ptr<Dists> OnlyNSlices(int count) const;
    std::unique_ptr<Dists> OnlyMWMarkerSlices() const;
    std::unique_ptr<Dists> OnlyMomentSlices() const;

    // The slices as the distribution tables show them, with their weight fraction, differential and
    // cumulative distribution computed over this list.
    std::vector<Dist> TableRows() const;

    // The names of the project's distributions whose results are not superseded, in order; an unnamed
    // distribution gives an empty name, which then comes first.
    static int GetNamedDists(std::vector<CString>& names);
};
