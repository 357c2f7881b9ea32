// The values of a GPC calibration point. What it derives from a value typed into it: log M from M, the
// hydrodynamic volume M·[η] and its log from M with either the standard's intrinsic viscosity or its
// Mark-Houwink constants (typing one of them drops the other), and the retention time from the retention
// volume at the method's flow. A value whose inputs are missing or out of range (no flow, M or M·[η] not
// above zero) is not derived: its cell keeps what it held.
#pragma once

struct CalPoint;

namespace calibgpc {

// Derives the values that follow from an edit of field `fieldId` of `point` (a CalPointGPC field id);
// `flowRate` in mL/min, 0 when the method gives none.
void DeriveFromEdit(CalPoint& point, int fieldId, double flowRate);

// Whether editing the field changes what the point is, making it a point typed by hand: choosing which
// fits it takes part in does not.
bool EditMakesManual(int fieldId);

// The standard's intrinsic viscosity [η] (mL/g) as the viscosity law takes it: typed, else its
// hydrodynamic volume over M; 0 when it has none.
double IntrinsicViscosity(const CalPoint& point);

} // namespace calibgpc
