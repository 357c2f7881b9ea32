// How the light-scattering data plot looks, as the review keeps it per user.
#pragma once

#include <views/VersionedDrawDef.h>

class DefGPCLSDataPlot : public VersionedDrawDef<DefGPCLSDataPlot, 1>
{
};
