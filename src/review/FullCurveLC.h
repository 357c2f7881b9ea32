// A row of the review's calibration-curve tables: one curve with the calibration it belongs to. The row
// borrows both.
#pragma once

#include <base/data/FieldDefs.h>
#include <framework/core/CObject.h>

class Calib;
struct CalCurveLC;

class FullCurveLC : public CObject
{
public:
    FullCurveLC(CalCurveLC* curve, Calib* calib) : m_pCurve(curve), m_pCalib(calib) {}

    CalCurveLC* m_pCurve;
    Calib* m_pCalib;

    // The curve's fields, then the calibration's without its id (31447). Built once and shared.
    static const FieldDefs& BuildFieldDefs();
    // The fields of this row's kind, for a table that holds rows of several kinds.
    virtual const FieldDefs& VGetFieldDefs() const { return BuildFieldDefs(); }
};
