// The pattern-match plot of a result: its chromatogram with a mark at each time the pattern sweep found
// a region of the reference, named after the region. The plot knows no result: its caller hands it the
// chromatogram's points and the marks. A picked time is annotated by a line of its own.
#pragma once

#include "PlotDrawable2D.h"

#include <framework/core/CString.h>
#include <memory>
#include <vector>

class CurveDecimator;
class GrCurve;
struct PlotPen;

class PatternDrawable : public PlotDrawable2D
{
public:
    struct Mark
    {
        double time = 0.0;
        CString name;
    };

    // Shows the chromatogram (pen 5) and the marks; null points show nothing.
    void SetSweep(std::shared_ptr<const CurveDecimator> chrom, std::vector<Mark> marks);
    bool HasData() const { return GetGrobCount() > 0; }
    const std::vector<Mark>& GetMarks() const { return m_marks; }
    // The mark whose time lies in [x0, x1], the first of them; -1 for none.
    int MarkIn(double x0, double x1) const;
    // A vertical line at the time across the plot in the pen, with the time written at its top.
    static void AnnotatePickedTime(MDC& mdc, double time, const PlotPen& pen);

protected:
    void DrawViewport(MDC& mdc) override;

private:
    std::vector<Mark> m_marks;
};
