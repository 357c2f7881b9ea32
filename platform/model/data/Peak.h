// A peak of a result, as browsing and review read it. Its number orders it within the result.
#pragma once

#include <model/data/Criteria.h>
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
    // What the processing method asks of the peak's values (its component's criteria); not stored with
    // the peak but given again from the method whenever the result is made or read for review.
    Criteria criteria;

    // The value of one of the peak's own fields by its field id; false for a field the peak does not hold.
    bool ValueOf(int fieldId, double& value) const;
    // Appends the ids of the peak's fields whose values lie outside its criteria.
    void CheckFaults(std::vector<int>& faulted) const;
    // Whether the value of `fieldId` lies outside the peak's criteria.
    bool IsFaulted(int fieldId) const;
};

using Peaks = std::vector<Peak>;
