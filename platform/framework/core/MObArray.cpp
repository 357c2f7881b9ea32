/*
 * Implements an object array that can delete what it holds. Destruction and loading both empty an
 * owning array through DeleteAll, which leaves the work to DeleteAt.
 */
#include "MObArray.h"

#include "CArchive.h"

#include <unordered_set>

IMPLEMENT_SERIAL(MObArray, CObArray, 0)

MObArray::~MObArray()
{
    if (m_ownsElements) {
        DeleteAll();
    }
}

void MObArray::DeleteAll()
{
    DeleteAt(0, GetSize());
}

void MObArray::DeleteAt(int index, int count)
{
    // Comparing with GetSize() - count avoids overflow in index + count. With 5 elements and index
    // 3, a count of 2 passes and 3 throws.
    if (index < 0 || count < 0 || index > GetSize() - count) {
        AfxThrowInvalidArgException();
    }
    // The pointers leave the array before any destructor runs, so a destructor that looks at the
    // array finds no dying element.
    std::vector<CObject*> removed(m_data.begin() + index, m_data.begin() + index + count);
    m_data.erase(m_data.begin() + index, m_data.begin() + index + count);
    // An object held twice is deleted once.
    std::unordered_set<CObject*> deleted;
    for (CObject* element : removed) {
        if (deleted.insert(element).second) {
            delete element;
        }
    }
}

bool MObArray::FindElement(const CObject* element, int* index, int start) const
{
    if (start < 0) {
        AfxThrowInvalidArgException();
    }
    for (int i = start; i < GetSize(); ++i) {
        if (m_data[static_cast<size_t>(i)] == element) {
            if (index != nullptr) {
                *index = i;
            }
            return true;
        }
    }
    // Also reached when start lies past the end; the caller's index stays unchanged.
    return false;
}

void MObArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CObArray::Serialize(ar);
        return;
    }
    if (m_ownsElements) {
        DeleteAll();
    } else {
        RemoveAll();
    }
    // Each object takes at least its two-byte tag; the array grows as objects arrive, not by the count.
    const size_t count = ar.ReadCount(SmallestElementBytes<CObject*>());
    for (size_t i = 0; i < count; ++i) {
        m_data.push_back(ar.ReadNewObject(nullptr));
    }
}
