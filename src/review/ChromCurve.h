// The points a chromatogram's graphic draws: the channel's own samples at their sampling times. A review
// keeps many long channels open, so the curve reads the samples where they are rather than a copy; it
// goes blank (and is made anew when next plotted) once the channel is deleted or its samples move.
#pragma once

#include <memory>

class Chrom2D;
class CurveDecimator;

std::shared_ptr<const CurveDecimator> ChromCurve(const Chrom2D& chrom);
