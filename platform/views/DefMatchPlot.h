// How the library match plot looks, as the review keeps it per user.
#pragma once

#include <views/VersionedDrawDef.h>

class DefMatchPlot : public VersionedDrawDef<DefMatchPlot, 1>
{
};
