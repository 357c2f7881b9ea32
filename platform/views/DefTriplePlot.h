// How the triple plot of spectra (PDA, MS, or combined MS) looks, as the review keeps it per user.
#pragma once

#include <views/VersionedDrawDef.h>

class DefTriplePlot : public VersionedDrawDef<DefTriplePlot, 1>
{
};
