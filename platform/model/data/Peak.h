// A peak of a result, as browsing and review read it. Its number orders it within the result.
#pragma once

#include <model/data/ModelDb.h>

#include <framework/core/CString.h>

#include <cmath>
#include <vector>

struct Peak
{
    int number = 0;
    CString name; // the component it was identified as, or ""
    double retentionTime = 0.0;
    double startTime = 0.0;
    double endTime = 0.0;
    double area = 0.0;
    double height = 0.0;
    double amount = std::nan(""); // NaN when not quantitated
    quint32 curveId = GetNULL_IDENT();
};

using Peaks = std::vector<Peak>;
