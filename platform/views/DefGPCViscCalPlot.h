// How the GPC viscometry calibration plot looks, as the review keeps it per user.
#pragma once

#include <views/VersionedDrawDef.h>

class DefGPCViscCalPlot : public VersionedDrawDef<DefGPCViscCalPlot, 1>
{
};
