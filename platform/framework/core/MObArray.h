// The suite's object arrays. An owning array deletes its elements when it is destroyed; DeleteAll and
// DeleteAt delete whether it owns them or not, RemoveAll and RemoveAt never do.
#pragma once

#include "Arrays.h"

#include <algorithm>

class MObArray : public CObArray
{
    DECLARE_SERIAL(MObArray)
public:
    explicit MObArray(bool ownsElements = false) : m_ownsElements(ownsElements) {}
    ~MObArray() override;
    // Two arrays holding the same objects would both delete them.
    MObArray(const MObArray&) = delete;
    MObArray& operator=(const MObArray&) = delete;

    bool OwnsElements() const { return m_ownsElements; }
    void SetOwnsElements(bool owns) { m_ownsElements = owns; }

    void DeleteAll();
    void DeleteAt(int index, int count = 1);
    // Looks for the object from start on; true with its index when found.
    bool FindElement(const CObject* element, int* index = nullptr, int start = 0) const;
    // Stable sort by a less-than comparison of two elements.
    template <class Less> void Sort(Less less) { std::stable_sort(m_data.begin(), m_data.end(), less); }

    // CObArray's format. Loading replaces the contents (deleting them when owned) and takes only
    // objects that are new in the archive, since the array deletes what it holds.
    void Serialize(CArchive& ar) override;

private:
    bool m_ownsElements;
};

// A typed owning array: TPtr is the element pointer type, as in MTypedPtrArray<Peak*>.
template <class TPtr> class MTypedPtrArray : public CTypedPtrArray<MObArray, TPtr>
{
public:
    explicit MTypedPtrArray(bool ownsElements = false) : CTypedPtrArray<MObArray, TPtr>(ownsElements) {}

    // Looks for value from start on; true with its index (when asked for) when found. A negative
    // start is an invalid argument.
    bool FindKey(TPtr value, int* index = nullptr, int start = 0) const
    {
        return this->FindElement(value, index, start);
    }
};
