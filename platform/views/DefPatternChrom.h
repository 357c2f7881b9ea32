// How the pattern-match chromatogram and alignment plots looks, as the review keeps it per user.
#pragma once

#include <views/VersionedDrawDef.h>

class DefPatternChrom : public VersionedDrawDef<DefPatternChrom, 1>
{
};
