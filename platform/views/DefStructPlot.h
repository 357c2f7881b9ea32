// How the structure plot of library spectra looks, as the review keeps it per user.
#pragma once

#include <views/VersionedDrawDef.h>

class DefStructPlot : public VersionedDrawDef<DefStructPlot, 1>
{
};
