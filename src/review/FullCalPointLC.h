// A row of the review's calibration-point information tables: a point of a curve with the result of the
// standard it came from. The row borrows the point and the result row's parts.
#pragma once

#include "FullResult.h"

struct CalPointLC;
struct CalPointGPC;

class FullCalPointLC : public FullResult
{
public:
    FullCalPointLC(CalPointLC* point, SampleSetDB* sampleSet, VialDB* vial, InjectionDB* injection,
                   ChromDB* chrom, Result* result)
        : FullResult(sampleSet, vial, injection, chrom, result), m_pPoint(point)
    {
    }

    CalPointLC* m_pPoint;

    // The point's fields, then the result row's; without 30000, 30566 and 28764. Built once and shared.
    static const FieldDefs& BuildFieldDefs();
    const FieldDefs& VGetFieldDefs() const override { return BuildFieldDefs(); }
};

// The same for a point of a GPC curve, which the row keeps where an LC row keeps its point.
class FullCalPointGPC : public FullCalPointLC
{
public:
    FullCalPointGPC(CalPointGPC* point, SampleSetDB* sampleSet, VialDB* vial, InjectionDB* injection,
                    ChromDB* chrom, Result* result);

    static const FieldDefs& BuildFieldDefs();
    const FieldDefs& VGetFieldDefs() const override { return BuildFieldDefs(); }
};
