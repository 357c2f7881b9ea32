// The pattern sweep of a result: how far and how much its chromatogram must be shifted and stretched to
// match the processing method's pattern reference, and the times the sweep marked on the chromatogram.
// The review keeps one with each result that has one; computing it belongs to the pattern-match window.
#pragma once

#include <framework/core/CString.h>
#include <model/data/ModelDb.h>
#include <vector>

class SweepTool
{
public:
    quint32 referenceChromId = GetNULL_IDENT();
    double shift = 0.0; // minutes
    double scale = 1.0;
    int error = 0; // 0 when the sweep was found
    CString message;
    std::vector<double> times; // minutes, in the order the sweep found them
};
