// How the spectrum review plot looks, as the review keeps it per user.
#pragma once

#include <views/VersionedDrawDef.h>

class DefSpectraPlot : public VersionedDrawDef<DefSpectraPlot, 1>
{
};
