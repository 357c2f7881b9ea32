// How the three-dimensional plot of PDA or MS data looks, as the review keeps it per user.
#pragma once

#include <views/VersionedDrawDef.h>

class Def3D : public VersionedDrawDef<Def3D, 1>
{
};
