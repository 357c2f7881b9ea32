// The pattern sweep of a result for the pattern-match window: the processing method's pattern reference,
// found among the review's loaded chromatograms, laid over the result's chromatogram; its marked times
// are the method's region times, the first of which sets the pattern window.
#pragma once

#include <framework/core/CString.h>

class Chrom2D;
class FullChrom;
class ReviewDoc;
class RvData;
class SweepTool;

namespace reviewsweep {

// The loaded 2D row that the current method names as its pattern reference, or null.
FullChrom* FindReferenceRow(const ReviewDoc& doc);
// The entry's result gets the sweep when it has none yet. 0, or the id of the message that says why there
// is no sweep; `why` then gets its text.
int Ensure(ReviewDoc& doc, RvData* entry, CString* why = nullptr);
// The chromatogram of the sweep's reference with its data, or null.
Chrom2D* Reference(const ReviewDoc& doc, const SweepTool& sweep);
// The entry's sweep when the views may use it (it exists and was found), else null.
const SweepTool* Usable(const ReviewDoc& doc);

// The pattern window of the method's region `index` in chromatogram time: the region laid over by the
// sweep; a region without an end, or a method without regions, gets a tenth of the reference's span
// centred on its time (the reference's middle). `time` is where the sweep put the region's time.
struct Window
{
    double start;
    double width;
    double time;
};
Window PatternWindow(const ReviewDoc& doc, const SweepTool& sweep, int index = 0);

// The views of the pattern-match window follow the document's pattern region when a view of the result
// window moves it: the alignment is made again, the full view brings the region into sight.
class RegionFollower
{
public:
    virtual ~RegionFollower() = default;
    virtual void FollowRegion() = 0;
};
// Moves the pattern region to the window of region `index` and lets the followers know; false, changing
// nothing, without a usable sweep or such a region.
bool ActivateRegion(ReviewDoc& doc, int index, Window* window = nullptr);

} // namespace reviewsweep
