/*
 * Searches a list of review entries from front to back. Each public finder only supplies a test,
 * and findWhere does the start check, the loop and the reporting of the index. The tests compare
 * pointers by identity or ids by value, and those that read through a pointer check it for null
 * first. A caller walks through several matches by passing the last index plus one as the next
 * start.
 */
#include "RvDatas.h"

#include <framework/core/Exceptions.h>
#include <model/data/ChromDB.h>
#include <model/data/Result.h>

bool RvDatas::findWhere(const std::function<bool(const RvData&)>& matches, int* index, int start) const
{
    if (start < 0)
        AfxThrowInvalidArgException();
    // A start at or past the end gives false and leaves *index unchanged. With matches at 0 and 2
    // in a list of three, start 1 finds 2 and start 3 finds nothing. Entries are dereferenced
    // unchecked, so the list must hold no null.
    for (int i = start; i < GetSize(); ++i) {
        if (matches(*GetAt(i))) {
            if (index != nullptr)
                *index = i;
            return true;
        }
    }
    return false;
}

bool RvDatas::FindByChrom(const ChromDB* chrom, int* index, int start) const
{
    return findWhere([chrom](const RvData& e) { return e.m_pChrom == chrom; }, index, start);
}

bool RvDatas::FindByChromSet(const ChromDB* chrom, int* index, int start) const
{
    return findWhere([chrom](const RvData& e) { return e.m_pChrom != nullptr && e.m_pChrom == chrom; }, index,
                     start);
}

bool RvDatas::IndexOf(const RvData* entry, int* index, int start) const
{
    return findWhere([entry](const RvData& e) { return &e == entry; }, index, start);
}

bool RvDatas::FindByDerivedChannel(const Chan2DDerived* channel, int* index, int start) const
{
    return findWhere([channel](const RvData& e) { return e.m_pDerivedChan == channel; }, index, start);
}

bool RvDatas::FindByGraphic(const GrChrom* graphic, int* index, int start) const
{
    // A null graphic matches the first entry that lacks either of its two.
    return findWhere(
        [graphic](const RvData& e) { return e.m_pGraphic == graphic || e.m_pGraphic2 == graphic; }, index,
        start);
}

bool RvDatas::FindByWindow(const CWnd* window, int* index, int start) const
{
    return findWhere([window](const RvData& e) { return e.m_pWindow == window; }, index, start);
}

bool RvDatas::FindByChromDB(const ChromDB* chrom, int* index, int start) const
{
    return findWhere([chrom](const RvData& e) { return e.m_pChromDB == chrom; }, index, start);
}

bool RvDatas::FindByChromDBId(quint32 id, int* index, int start) const
{
    return findWhere([id](const RvData& e) { return e.m_pChromDB != nullptr && e.m_pChromDB->id == id; },
                     index, start);
}

bool RvDatas::FindByChromObjectId(quint32 id, int* index, int start) const
{
    return findWhere([id](const RvData& e) { return e.m_pChrom != nullptr && e.m_pChrom->id == id; }, index,
                     start);
}

bool RvDatas::FindByResult(const Result* result, int* index, int start) const
{
    return findWhere([result](const RvData& e) { return e.m_pResult == result; }, index, start);
}

bool RvDatas::FindByResultId(quint32 id, int* index, int start) const
{
    return findWhere([id](const RvData& e) { return e.m_pResult != nullptr && e.m_pResult->id == id; }, index,
                     start);
}

bool RvDatas::FindByInjectionId(quint32 id, int* index, int start) const
{
    // Either side is enough, so an entry without a result is still found through its stored
    // chromatogram.
    return findWhere(
        [id](const RvData& e) {
            return (e.m_pResult != nullptr && e.m_pResult->injId == id) ||
                   (e.m_pChromDB != nullptr && e.m_pChromDB->injId == id);
        },
        index, start);
}

RvData* RvDatas::EntryOf(const Result* result) const
{
    int index = -1;
    // Null is turned away first, because FindByResult would match it with an entry that has no
    // result.
    return result != nullptr && FindByResult(result, &index) ? GetAt(index) : nullptr;
}
