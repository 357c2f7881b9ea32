// How the universal calibration plot looks, as the review keeps it per user.
#pragma once

#include <views/VersionedDrawDef.h>

class DefGPCUnivCalPlot : public VersionedDrawDef<DefGPCUnivCalPlot, 1>
{
};
