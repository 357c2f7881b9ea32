// A row of the review's GPC calibration-curve table: the GPC curve with its calibration. The row
// borrows both.
#pragma once

#include "FullCurveLC.h"

struct CalCurveGPC;

class FullCurveGPC : public FullCurveLC
{
public:
    FullCurveGPC(CalCurveGPC* curve, Calib* calib);

    // The GPC curve's fields, then the calibration's without its id (31447). Built once and shared.
    static const FieldDefs& BuildFieldDefs();
    const FieldDefs& VGetFieldDefs() const override { return BuildFieldDefs(); }
};
