// How the GPC distribution plot looks, as the review keeps it per user.
#pragma once

#include <views/VersionedDrawDef.h>

class DefGPCDistPlot : public VersionedDrawDef<DefGPCDistPlot, 1>
{
};
