// How the spectral-index plot of PDA or MS data looks, as the review keeps it per user. It draws its
// chromatogram as the review's chromatogram plot does, so it keeps that definition beside its own.
#pragma once

#include <views/VersionedDrawDef.h>

class DefChrom;

class DefSpecIndex : public VersionedDrawDef<DefSpecIndex, 1>
{
public:
    // The chromatogram plot's definition (not owned); the second argument is kept for its callers.
    void SetDefChrom(DefChrom* chrom, int = 0) { m_defChrom = chrom; }
    DefChrom* GetDefChrom() const { return m_defChrom; }

private:
    DefChrom* m_defChrom = nullptr;
};
