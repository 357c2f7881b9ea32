// How the peak purity plot looks, as the review keeps it per user.
#pragma once

#include <views/VersionedDrawDef.h>

class DefPurity : public VersionedDrawDef<DefPurity, 2>
{
public:
    // Stepping to another spectrum of the peak keeps the zoomed range (version 2).
    int keepZoom = 1;

protected:
    void serializeOwn(CArchive& ar, int version) override
    {
        if (ar.IsStoring())
            ar << int32_t(keepZoom);
        else if (version >= 2) {
            int32_t value = 1;
            ar >> value;
            keepZoom = value;
        }
    }
};
