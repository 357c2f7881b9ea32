// What the mass-analysis window reads of the review: the main entry of the current entry, the 3D data it
// was taken from, and traces computed out of those data.
#pragma once

#include <QtGlobal>
#include <framework/core/CString.h>
#include <memory>
#include <vector>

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
// The MS data of the entry's sub-results shown in the review, each once in the sub-results' order;
// without any, the entry's own MS data. Empty when the entry has no MS data.
std::vector<Chrom3D*> MsSources(ReviewDoc& doc, const RvData* entry);
// The MS data a spectrum of a chromatogram (0: none) is taken from: that data when it is one of the
// sources, else the data of the review entry showing that chromatogram when it is MS data, else the
// first source; null without MS data.
Chrom3D* MsSourceOf(ReviewDoc& doc, const RvData* entry, quint32 chromId);
// The trace the definition takes out of the data; null when the data cannot give it.
std::unique_ptr<Chrom2DDerived> ComputeTrace(Chrom3D& data, const Chan2DDerived& definition);
// A graphic of a trace, with a copy of its points, titled.
std::unique_ptr<GrChrom> TraceGraphic(const Chrom2D& trace, const CString& title);

} // namespace massanalysis
