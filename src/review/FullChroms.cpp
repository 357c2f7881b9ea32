/*
 * Searches the rows by chromatogram object or by id, leaving the scan to FindRow.
 */
#include "FullChroms.h"

#include "ReviewRowFind.h"

#include <model/data/ChromDB.h>

bool FullChroms::FindChrom(const ChromDB* chrom, int* index, int start) const
{
    // A null chromatogram is refused; otherwise it would match rows that hold none.
    return chrom != nullptr &&
           reviewrows::FindRow(
               *this, [chrom](const FullChrom& r) { return r.m_pChrom == chrom; }, index, start);
}

bool FullChroms::FindChromId(quint32 id, int* index, int start) const
{
    return reviewrows::FindRow(
        *this, [id](const FullChrom& r) { return r.m_pChrom != nullptr && r.m_pChrom->id == id; }, index,
        start);
}
