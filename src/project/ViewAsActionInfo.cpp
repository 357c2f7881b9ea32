/*
 * Copies and archives one view-as step, including its filter, id sets and pages.
 */
#include "ViewAsActionInfo.h"

#include <framework/core/CArchive.h>

IMPLEMENT_SERIAL(ViewAsActionInfo, CObject, 1)

void ViewAsActionInfo::Assign(const ViewAsActionInfo& other)
{
    // Without this test, assigning a step to itself would delete the very pages it is about to
    // copy.
    if (&other == this) {
        return;
    }
    filter = other.filter;
    originType = other.originType;
    nextViewType = other.nextViewType;
    nextKey = other.nextKey;
    ownKey = other.ownKey;
    idSets = other.idSets;
    pages.DeleteAll();
    for (int i = 0; i < other.pages.GetSize(); ++i) {
        // Cloned so that the two steps do not share page objects.
        pages.Add(other.pages[i]->Clone());
    }
    rowsPerPage = other.rowsPerPage;
}

void ViewAsActionInfo::Serialize(CArchive& ar)
{
    ar.SerializeClass(RUNTIME_CLASS(ViewAsActionInfo));
    filter.Serialize(ar);
    idSets.Serialize(ar);
    pages.Serialize(ar);
    if (ar.IsStoring()) {
        // Loading reads these values in the same order and widths, so a change here must be made
        // in both branches.
        ar << int32_t(originType) << int32_t(nextViewType) << nextKey << ownKey << int32_t(rowsPerPage);
        return;
    }
    int32_t origin = 0;
    int32_t next = 0;
    int32_t rows = 0;
    ar >> origin >> next >> nextKey >> ownKey >> rows;
    originType = origin;
    nextViewType = next;
    rowsPerPage = rows;
}
