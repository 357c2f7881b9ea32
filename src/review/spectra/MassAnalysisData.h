// What the mass-analysis window reads of the review: the main entry of the current entry, the 3D data it
// was taken from, and traces computed out of those data.
#pragma once

#include <framework/core/CString.h>
#include <memory>

class Chan2DDerived;
class Chrom2D;
class Chrom2DDerived;
class Chrom3D;
class GrChrom;
class ReviewDoc;
class RvData;

namespace massanalysis {

// The main entry of the document's current entry, or null.
RvData* MainEntry(ReviewDoc& doc);
// The 3D data an entry shows or was taken from, or null.
Chrom3D* DataOf(const ReviewDoc& doc, const RvData* entry);
// The trace the definition takes out of the data; null when the data cannot give it.
std::unique_ptr<Chrom2DDerived> ComputeTrace(Chrom3D& data, const Chan2DDerived& definition);
// A graphic of a trace, with a copy of its points, titled.
std::unique_ptr<GrChrom> TraceGraphic(const Chrom2D& trace, const CString& title);

} // namespace massanalysis
