// Status codes of the processing façade. 0 is success; 1–99 are the core's kw::proc::Status values,
// handed on unchanged; the façade's own codes follow the data model's range.
#pragma once

#include <QString>

enum ProcStatus : int
{
    PROC_NO_DATA = 1501,        // the chromatogram has no values or no sample interval
    PROC_BAD_METHOD = 1502,     // the method's parameters cannot be read or name a missing component
    PROC_NOT_INTEGRATED = 1503, // the result has no peaks to work on
    PROC_NO_CALIBRATION = 1504, // quantitation without a calibration, or of another method
    PROC_BAD_MANUAL_TYPE = 1506,
    PROC_NO_MOLAR_MASS = 1507, // a narrow GPC standard's vial names no peak molar mass for each of its peaks
    PROC_NO_CLEAR_PEAK = 1508, // no peak stands clearly above the noise where a width is to be measured
    PROC_NO_PEAK_SIZE = 1509,  // the picked peak has no area or height to take a limit from
    PROC_NO_NAMED_PEAK = 1510, // no peak of the result where a component was named by hand
};

// The text of a status of this library or of the core, for logs and messages.
QString ProcStatusText(int code);
