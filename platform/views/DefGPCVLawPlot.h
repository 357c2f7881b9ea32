// How the viscosity law plot looks, as the review keeps it per user.
#pragma once

#include <views/VersionedDrawDef.h>

class DefGPCVLawPlot : public VersionedDrawDef<DefGPCVLawPlot, 1>
{
};
