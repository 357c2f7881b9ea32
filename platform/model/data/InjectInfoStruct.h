// The injector information of a sample-set line: settings the injector applies to that line's injections,
// written "name=value" and separated by ";" ("Air=2; Depth=3"). Volumes are in microlitres, the depth in
// millimetres. The air gap and the extra draw are taken from the vial besides the injection volume, so
// they lower the largest volume the syringe can inject.
#pragma once

#include <framework/core/CString.h>

class SampleSetLine;

struct InjectInfoStruct
{
    double airGap = 0.0;    // µL
    double extraDraw = 0.0; // µL
    double depth = 0.0;     // mm below the standard needle depth
    double drawSpeed = 0.0; // µL/s, 0 for the injector's own

    // What the injector draws besides the injection volume.
    double ExtraVolume() const { return airGap + extraDraw; }

    // Reads the line's injector information. An empty text is valid and sets nothing. False when a setting
    // is unknown, not a number or negative; `error` then names the setting. `normalised` is the text as
    // the table shows it: known names capitalised, one blank after each ";".
    static bool ParseInjectorInfo(const SampleSetLine& line, InjectInfoStruct& out, CString& error,
                                  CString& normalised);
};
