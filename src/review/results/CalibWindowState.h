// What the views of the calibration window share about the review's calibration: its kind, whether the
// current curve is one of its curves, the right to change points, and the refit after a point changed.
#pragma once

class CView;
class ProcMethGPC;
class ReviewDoc;
struct CalCurve;

namespace calibwindow {

// The right to include, exclude, add, edit and delete calibration points.
inline constexpr int kPrivilegeEditPoints = 116;

// A GPC method's calibration (its one curve), else an LC one (a curve per component).
bool IsGpc(const ReviewDoc& doc);
// The review's GPC method, null for any other.
const ProcMethGPC* GpcMethod(const ReviewDoc& doc);
// The document's current curve when it is a curve of the current calibration, else null.
CalCurve* CurrentCurve(const ReviewDoc& doc);
// Whether the logged-on user holds the right to change calibration points.
bool MayEditPoints();
// A point of the current curve was included, excluded, added, edited or deleted: the curve is fitted
// again at once and every view but `sender` hears of it (all views when `notify` says so).
void RefitCurrentCurve(ReviewDoc& doc, CView* sender, bool notify = true);

} // namespace calibwindow
