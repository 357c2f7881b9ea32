// How the review's chromatogram plot drawn on a zeroed baseline looks, as the review keeps it per user.
#pragma once

#include <views/VersionedDrawDef.h>

class DefZeroedBaselineChrom : public VersionedDrawDef<DefZeroedBaselineChrom, 2>
{
public:
    // Printed together with the chromatogram, the share of the page height (percent) the zeroed plot
    // takes at the top (version 2).
    int splitPercent = 50;

protected:
    void serializeOwn(CArchive& ar, int version) override
    {
        if (ar.IsStoring())
            ar << int32_t(splitPercent);
        else if (version >= 2) {
            int32_t value = 50;
            ar >> value;
            splitPercent = value;
        }
    }
};
