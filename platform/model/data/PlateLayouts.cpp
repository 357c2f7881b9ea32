#include "PlateLayouts.h"

#include <algorithm>
#include <framework/core/CArchive.h>

namespace {

// A layout's smallest stored form: an empty name (1 byte), the flag, an empty plate name and four ints.
constexpr size_t kSmallestLayoutBytes = 1 + 1 + 1 + 4 * 4;

} // namespace

PlateLayout* PlateLayouts::Find(const CString& layoutName)
{
    const auto it = std::find_if(begin(), end(), [&](const PlateLayout& l) { return l.name == layoutName; });
    return it == end() ? nullptr : &*it;
}

const PlateLayout* PlateLayouts::Find(const CString& layoutName) const
{
    return const_cast<PlateLayouts*>(this)->Find(layoutName);
}

void PlateLayouts::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(size());
        for (PlateLayout& layout : *this)
            layout.Serialize(ar);
        return;
    }
    const size_t count = ar.ReadCount(kSmallestLayoutBytes);
    PlateLayouts read;
    read.resize(count);
    for (PlateLayout& layout : read)
        layout.Serialize(ar);
    swap(read);
}
