// How the mass analysis plot looks, as the review keeps it per user.
#pragma once

#include <views/VersionedDrawDef.h>

class DefMassAnalysis : public VersionedDrawDef<DefMassAnalysis, 1>
{
};
