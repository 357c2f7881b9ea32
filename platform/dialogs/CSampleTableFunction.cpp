#include "CSampleTableFunction.h"

void CSampleTableFunction::Merge(const CSampleTableFunction& other)
{
    if (other.flagB && !flagB) {
        flagB = true;
        kind = other.kind;
        takeValues(other);
    } else if (other.flagB && flagB && other.kind == kind) {
        const bool differs = other.low != low || other.high != high;
        // Only a range inside the listed one narrows it: every proxy can then serve the values.
        if (differs && low <= other.low && high >= other.high)
            takeValues(other);
    }
    if (other.flagA)
        flagA = true;
    if (other.count > count)
        count = other.count;
}

void CSampleTableFunction::takeValues(const CSampleTableFunction& other)
{
    low = other.low;
    high = other.high;
    third = other.third;
    secondText = other.secondText;
}
