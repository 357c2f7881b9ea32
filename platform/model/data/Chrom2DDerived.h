// A 2D channel computed from other data instead of read from a stored row of its own: a wavelength of PDA
// data or a mass range of MS data (it goes by the id of its 3D source), or a stored 2D channel smoothed
// and moved by a processing method's smoothing-and-offset set. It refers to its 3D source without owning
// it: the review's 3D row or entry does, and lets the derived channel go before it deletes its source.
// A 2D source it may own (ownsSource): the channel it replaces in a row lives on inside it.
#pragma once

#include <model/data/Chan2DDerived.h>
#include <model/data/Chrom2D.h>
#include <model/data/SmoothAndOffsetParams.h>

class Chrom3D;

class Chrom2DDerived : public Chrom2D
{
    DECLARE_DYNCREATE(Chrom2DDerived)

public:
    Chrom2DDerived() { derived = 1; }
    ~Chrom2DDerived() override;
    Chrom2DDerived(const Chrom2DDerived&) = delete;
    Chrom2DDerived& operator=(const Chrom2DDerived&) = delete;

    // The 3D chromatogram the values were computed from; null once it has let go.
    Chrom3D* GetChromL3D() const { return m_pChromL3D; }
    void SetChromL3D(Chrom3D* source) { m_pChromL3D = source; }
    // Computes the values again from the 3D source under the definition (null: the one it was last
    // computed with, which a given one replaces). The channel takes the source's id, injection, sample
    // set and time axis and the definition's name. MODEL_NOT_FOUND without a source or for a
    // wavelength outside it, MODEL_WRONG_KIND for a source it cannot take a channel from; the values
    // are then empty.
    int ReCompute(const Chan2DDerived* definition);
    // The trace of a definition of any kind from 3D data (Chrom2DDerivedTrace.cpp): MODEL_NOT_FOUND for a
    // wavelength or mass outside the data's axis, MODEL_WRONG_KIND for data it cannot take a channel
    // from, MODEL_CORRUPT for a formula outside the grammar. A point where a formula divides by zero is
    // NaN (unset).
    static int ComputeTrace(const Chrom3D& source, const Chan2DDerived& definition, std::vector<double>& out);
    // 1 when the definition cannot be computed from the data (a term outside its axis), else 0.
    static int TestForValidRange(const Chrom3D* source, const Chan2DDerived& definition);
    // Writes the values as a chromatogram row of their own (derived, with its data), which the channel
    // then goes by; on failure it keeps the id it had (Chrom2DDerivedStore.cpp).
    int StoreToDisk();
    // What a channel of 3D data was taken out of it with.
    Chan2DDerived definition;

    // The stored 2D channel that was smoothed and moved into this one, or null.
    Chrom2D* GetSource2D() const { return m_pSource2D; }
    void SetSource2D(Chrom2D* source, bool owns);
    bool OwnsSource2D() const { return m_bOwnsSource2D; }
    // Hands the 2D source over (to the next channel made from it or back to its row): this one no
    // longer deletes it.
    Chrom2D* ReleaseSource2D();

    // The smoothing and offset the values were made with (offset 0, kind 0, width 0 for a channel of
    // 3D data). A result processed on this channel carries them.
    SmoothAndOffsetParams madeWith;

private:
    Chrom3D* m_pChromL3D = nullptr;
    Chrom2D* m_pSource2D = nullptr;
    bool m_bOwnsSource2D = false;
};
