// How the GPC calibration curve plot looks, as the review keeps it per user.
#pragma once

#include <views/VersionedDrawDef.h>

class DefGPCCalPlot : public VersionedDrawDef<DefGPCCalPlot, 1>
{
};
