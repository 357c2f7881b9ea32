// How the light-scattering conformation plot looks, as the review keeps it per user.
#pragma once

#include <views/VersionedDrawDef.h>

class DefGPCLSConformPlot : public VersionedDrawDef<DefGPCLSConformPlot, 1>
{
};
