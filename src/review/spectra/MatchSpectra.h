// What the library-match views show of the selected peak: its spectrum read from the 3D data of the
// result's chromatogram, and its current library hit fetched from the library and scaled onto it.
#pragma once

#include <framework/core/CString.h>
#include <memory>
#include <model/data/MSMatch.h>
#include <model/data/UVMatch.h>

class Chrom3D;
class RvData;
class Spectrum;
struct Peak;

namespace matchspectra {

// The 3D data of `kind` (3 PDA, 4 MS) the entry's chromatogram was taken from, or null.
const Chrom3D* DataOf(const RvData& entry, int kind);
// The entry's selected peak, or null when its result does not hold it.
const Peak* SelectedPeak(const RvData& entry);
// The spectrum at the peak's apex in that data, or null.
std::unique_ptr<Spectrum> PeakSpectrum(const Chrom3D& data, const Peak& peak);
// The entry's current hit (its selected hit of its selected peak of a PDA result), or null.
const UVMatch* CurrentUvHit(const RvData& entry);
// The entry's current hit of its selected peak of an MS result, or null.
const MSMatch* CurrentMsHit(const RvData& entry);
// The number of hits of the entry's selected peak (UV hits of a PDA result, MS hits of an MS result).
int HitCount(const RvData& entry);
// The MS hit's library spectrum scaled so that its largest ion reaches the peak spectrum's (a hit
// without ions is left as stored); null when the library no longer holds it.
std::unique_ptr<Spectrum> ScaledHit(const MSMatch& hit, const Spectrum& peakSpectrum);
// The hit's library spectrum divided by the factor by which the search found it to exceed the peak
// (an unknown factor, 0, leaves it as stored); null when the library no longer holds it.
std::unique_ptr<Spectrum> ScaledHit(const UVMatch& hit);
// The peak by name and time, or by time alone when unnamed.
CString PeakTitle(const Peak& peak);

} // namespace matchspectra
