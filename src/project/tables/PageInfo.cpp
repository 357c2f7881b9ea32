/*
 * Stores and reloads a paging state; both branches must keep the same field order.
 */
#include "PageInfo.h"

#include <framework/core/CArchive.h>

IMPLEMENT_SERIAL(PageInfo, CObject, VERSIONABLE_SCHEMA | 1)

void PageInfo::Serialize(CArchive& ar)
{
    ar.SerializeClass(RUNTIME_CLASS(PageInfo));
    if (ar.IsStoring()) {
        ar << name << int32_t(rowsShown) << int32_t(firstRow) << int32_t(clampedFirst)
           << int32_t(runningCount) << firstStatement << secondStatement << int32_t(firstCount);
        return;
    }
    // The numbers are read into fixed-width locals and assigned last, so a read that throws leaves
    // the integer members as they were.
    int32_t shown = 0;
    int32_t first = 0;
    int32_t clamped = 0;
    int32_t running = 0;
    int32_t count = 0;
    ar >> name >> shown >> first >> clamped >> running >> firstStatement >> secondStatement >> count;
    rowsShown = shown;
    firstRow = first;
    clampedFirst = clamped;
    runningCount = running;
    firstCount = count;
}
