// A 2D channel computed from 3D data (a wavelength of PDA data, a mass range of MS data) instead of read
// from a stored row of its own. It goes by the id of the 3D chromatogram it comes from and refers to that
// chromatogram without owning it: the review's 3D row or entry does, and lets the derived channel go
// before it deletes its source.
#pragma once

#include <model/data/Chrom2D.h>

class Chrom3D;

class Chrom2DDerived : public Chrom2D
{
    DECLARE_DYNCREATE(Chrom2DDerived)

public:
    Chrom2DDerived() { derived = 1; }

    // The 3D chromatogram the values were computed from; null once it has let go.
    Chrom3D* GetChromL3D() const { return m_pChromL3D; }
    void SetChromL3D(Chrom3D* source) { m_pChromL3D = source; }

private:
    Chrom3D* m_pChromL3D = nullptr;
};
