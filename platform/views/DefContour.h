// How the contour plot of PDA or MS data (and its legend) looks, as the review keeps it per user.
#pragma once

#include <views/VersionedDrawDef.h>

class DefContour : public VersionedDrawDef<DefContour, 1>
{
};
