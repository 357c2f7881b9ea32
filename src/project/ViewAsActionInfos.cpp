/*
 * Keeps the list of view-as steps together with the index of the step shown and the flags of a
 * move under way. Push and TruncateForward change entries and index together, and Clear returns to
 * the empty state with index -1. Copying and archiving carry the index and flags along with the
 * entries.
 */
#include "ViewAsActionInfos.h"

#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>

IMPLEMENT_SERIAL(ViewAsActionInfos, MObArray, 1)

void ViewAsActionInfos::Assign(const ViewAsActionInfos& other)
{
    // Deleting the entries first would otherwise empty the source as well.
    if (&other == this) {
        return;
    }
    DeleteAll();
    for (int i = 0; i < other.GetSize(); ++i) {
        Add(other[i]->Clone());
    }
    currentIndex = other.currentIndex;
    navigating = other.navigating;
    wentBack = other.wentBack;
    wentForward = other.wentForward;
}

void ViewAsActionInfos::Serialize(CArchive& ar)
{
    if (ar.IsLoading()) {
        // Drops the old steps before the archived ones are read.
        DeleteAll();
    }
    MObArray::Serialize(ar);
    ar.SerializeClass(RUNTIME_CLASS(ViewAsActionInfos));
    if (ar.IsStoring()) {
        ar << int32_t(currentIndex) << uint8_t(navigating) << uint8_t(wentBack) << uint8_t(wentForward);
        return;
    }
    int32_t index = -1;
    uint8_t flags[3] = {};
    ar >> index >> flags[0] >> flags[1] >> flags[2];
    currentIndex = index;
    navigating = flags[0] != 0;
    wentBack = flags[1] != 0;
    wentForward = flags[2] != 0;
}

// The index lands on the new entry only if it stood on the last one. With three entries, 2 becomes
// 3, the new step, but 0 becomes 1, an older one; calling TruncateForward first avoids that.
void ViewAsActionInfos::Push(ViewAsActionInfo* entry)
{
    Add(entry);
    ++currentIndex;
}

ViewAsActionInfo* ViewAsActionInfos::entryAt(int index) const
{
    // Covers the empty history, and GetPrevious on the first step, where the index asked for is
    // -1.
    if (index < 0 || index >= GetSize()) {
        AfxThrowInvalidArgException();
    }
    return (*this)[index];
}

ViewAsActionInfo* ViewAsActionInfos::GetCurrent() const
{
    return entryAt(currentIndex);
}

ViewAsActionInfo* ViewAsActionInfos::GetPrevious() const
{
    return entryAt(currentIndex - 1);
}

void ViewAsActionInfos::TruncateForward()
{
    // The number of entries to keep. With index 1 of four entries, two stay and two are deleted
    // from position 2; with index -1 nothing stays.
    const int keep = std::max(currentIndex + 1, 0);
    if (keep < GetSize()) {
        DeleteAt(keep, GetSize() - keep);
    }
    if (currentIndex == -1) {
        clearFlags();
    }
}

void ViewAsActionInfos::Clear()
{
    DeleteAll();
    currentIndex = -1;
    clearFlags();
}
