// How the peak purity plot looks, as the review keeps it per user.
#pragma once

#include <views/VersionedDrawDef.h>

class DefPurity : public VersionedDrawDef<DefPurity, 1>
{
};
