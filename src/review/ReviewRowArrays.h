// The lists of the review's result, calibration-point and curve rows, each owned by its list, with the
// finders the result and calibration views ask for the row of a result, a point or a curve.
#pragma once

#include "FullCalPointLC.h"
#include "FullCurveGPC.h"
#include "ReviewRowFind.h"

#include <framework/core/MObArray.h>

class FullResults : public MTypedPtrArray<FullResult*>
{
public:
    FullResults() : MTypedPtrArray<FullResult*>(true) {}

    bool FindResult(const Result* result, int* index = nullptr, int start = 0) const
    {
        return reviewrows::FindRow(
            *this, [result](const FullResult& row) { return row.m_pResult == result; }, index, start);
    }
};

// Rows of LC or GPC calibration points; both keep their point in the same member.
template <class Row> class FullCalPointRows : public MTypedPtrArray<Row*>
{
public:
    FullCalPointRows() : MTypedPtrArray<Row*>(true) {}

    bool FindPoint(const CalPointLC* point, int* index = nullptr, int start = 0) const
    {
        return reviewrows::FindRow(
            *this, [point](const Row& row) { return row.m_pPoint == point; }, index, start);
    }
};
using FullCalPointLCs = FullCalPointRows<FullCalPointLC>;
using FullCalPointGPCs = FullCalPointRows<FullCalPointGPC>;

// Rows of LC or GPC calibration curves; both keep their curve in the same member.
template <class Row> class FullCurveRows : public MTypedPtrArray<Row*>
{
public:
    FullCurveRows() : MTypedPtrArray<Row*>(true) {}

    bool FindCurve(const CalCurveLC* curve, int* index = nullptr, int start = 0) const
    {
        return reviewrows::FindRow(
            *this, [curve](const Row& row) { return row.m_pCurve == curve; }, index, start);
    }
};
using FullCurveLCs = FullCurveRows<FullCurveLC>;
using FullCurveGPCs = FullCurveRows<FullCurveGPC>;
