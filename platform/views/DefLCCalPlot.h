// How the LC calibration curve plot looks, as the review keeps it per user.
#pragma once

#include <views/VersionedDrawDef.h>

class DefLCCalPlot : public VersionedDrawDef<DefLCCalPlot, 1>
{
};
