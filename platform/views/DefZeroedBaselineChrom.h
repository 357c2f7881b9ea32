// How the review's chromatogram plot drawn on a zeroed baseline looks, as the review keeps it per user.
#pragma once

#include <views/VersionedDrawDef.h>

class DefZeroedBaselineChrom : public VersionedDrawDef<DefZeroedBaselineChrom, 1>
{
};
