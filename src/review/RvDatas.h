// A list of review entries with its finders. The document owns the entries of its two lists and deletes
// an entry when it takes it out. Every finder looks from `start` to the end in order, answers true at the
// first match and stores its index when asked; a negative start is an invalid argument.
#pragma once

#include "RvData.h"

#include <framework/core/MObArray.h>
#include <functional>

class RvDatas : public MTypedPtrArray<RvData*>
{
public:
    explicit RvDatas(bool owns = true) : MTypedPtrArray<RvData*>(owns) {}

    // A null chromatogram matches an entry without one.
    bool FindByChrom(const ChromDB* chrom, int* index = nullptr, int start = 0) const;
    // Only a non-null chromatogram matches.
    bool FindByChromSet(const ChromDB* chrom, int* index = nullptr, int start = 0) const;
    bool IndexOf(const RvData* entry, int* index = nullptr, int start = 0) const;
    bool FindByDerivedChannel(const Chan2DDerived* channel, int* index = nullptr, int start = 0) const;
    // Either of the entry's two graphics.
    bool FindByGraphic(const GrChrom* graphic, int* index = nullptr, int start = 0) const;
    bool FindByWindow(const CWnd* window, int* index = nullptr, int start = 0) const;
    bool FindByChromDB(const ChromDB* chrom, int* index = nullptr, int start = 0) const;
    bool FindByChromDBId(quint32 id, int* index = nullptr, int start = 0) const;
    bool FindByChromObjectId(quint32 id, int* index = nullptr, int start = 0) const;
    bool FindByResult(const Result* result, int* index = nullptr, int start = 0) const;
    bool FindByResultId(quint32 id, int* index = nullptr, int start = 0) const;
    // The result's injection, or the stored chromatogram's.
    bool FindByInjectionId(quint32 id, int* index = nullptr, int start = 0) const;

    // The entry holding the result, or null.
    RvData* EntryOf(const Result* result) const;

private:
    bool findWhere(const std::function<bool(const RvData&)>& matches, int* index, int start) const;
};
