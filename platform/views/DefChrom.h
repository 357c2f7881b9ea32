// How the review's chromatogram plot looks, as the review keeps it per user.
#pragma once

#include <views/VersionedDrawDef.h>

class DefChrom : public VersionedDrawDef<DefChrom, 1>
{
};
