// A result pointed at a stored calibration version: every store of a calibration gives it and its curves
// new ids, so the results quantitated with it are linked again before they are stored themselves.
#pragma once

class Calib;
class ProcMeth;
class Result;

// Points the result at the calibration and each of its peaks at the curve that quantitates it; a result
// neither a standard nor an unknown loses any link it had.
void LinkResultToCalibration(Result& result, const Calib& calibration, const ProcMeth* method);
