#include "FullChroms.h"

#include <framework/core/Exceptions.h>
#include <model/data/ChromDB.h>

namespace {

template <class Matches> bool findRow(const FullChroms& rows, Matches matches, int* index, int start)
{
    if (start < 0)
        AfxThrowInvalidArgException();
    for (int i = start; i < rows.GetSize(); ++i) {
        if (matches(*rows[i])) {
            if (index != nullptr)
                *index = i;
            return true;
        }
    }
    return false;
}

} // namespace

bool FullChroms::FindChrom(const ChromDB* chrom, int* index, int start) const
{
    return chrom != nullptr &&
           findRow(
               *this, [chrom](const FullChrom& r) { return r.m_pChrom == chrom; }, index, start);
}

bool FullChroms::FindChromId(quint32 id, int* index, int start) const
{
    return findRow(
        *this, [id](const FullChrom& r) { return r.m_pChrom != nullptr && r.m_pChrom->id == id; }, index,
        start);
}
