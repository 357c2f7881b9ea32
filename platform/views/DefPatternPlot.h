// How the pattern-match plot looks, as the review keeps it per user.
#pragma once

#include <views/VersionedDrawDef.h>

class DefPatternPlot : public VersionedDrawDef<DefPatternPlot, 1>
{
};
