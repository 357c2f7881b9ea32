#include "FullCurveLC.h"

#include "FullCurveGPC.h"
#include "ReviewRowFields.h"

#include <model/data/CalCurveGPC.h>
#include <model/data/CalCurveLC.h>
#include <model/data/Calib.h>

namespace {

constexpr int kCalibrationIdField = 31447;

FieldDefs curveRowFields(const FieldDefs& curveFields)
{
    const FullCurveLC probe(nullptr, nullptr);
    FieldDefs out;
    reviewrows::AppendSupplied(out, curveFields, probe, &FullCurveLC::m_pCurve);
    reviewrows::AppendSupplied(out, Calib::GetFieldDefs(), probe, &FullCurveLC::m_pCalib,
                               {kCalibrationIdField});
    return out;
}

} // namespace

const FieldDefs& FullCurveLC::BuildFieldDefs()
{
    static const FieldDefs fields = curveRowFields(CalCurveLC::GetFieldDefs());
    return fields;
}

// A GPC curve is an LC curve with more fields, so the row keeps it where an LC row keeps its curve.
FullCurveGPC::FullCurveGPC(CalCurveGPC* curve, Calib* calib) : FullCurveLC(curve, calib) {}

const FieldDefs& FullCurveGPC::BuildFieldDefs()
{
    static const FieldDefs fields = curveRowFields(CalCurveGPC::GetFieldDefs());
    return fields;
}
