/*
 * Finds columns by a linear search on the field id, taking the first match, and reorders them in
 * place. Pointers from Get point into the vector, so they do not follow a column through a Move.
 */
#include "ColDefs.h"

#include <algorithm>

int ColDefs::Find(int fieldId) const
{
    const auto it = std::find_if(begin(), end(), [&](const ColDef& c) { return c.fieldId == fieldId; });
    return it == end() ? -1 : int(it - begin());
}

ColDef* ColDefs::Get(int fieldId)
{
    const int i = Find(fieldId);
    return i < 0 ? nullptr : &(*this)[size_t(i)];
}

const ColDef* ColDefs::Get(int fieldId) const
{
    const int i = Find(fieldId);
    return i < 0 ? nullptr : &(*this)[size_t(i)];
}

void ColDefs::Move(int from, int to)
{
    const int n = int(size());
    if (from < 0 || from >= n || to < 0 || to >= n || from == to)
        return;
    // Only the columns between the two places shift: from A B C D, Move(0, 2) gives B C A D and
    // Move(2, 0) gives C A B D.
    if (from < to)
        std::rotate(begin() + from, begin() + from + 1, begin() + to + 1);
    else
        std::rotate(begin() + to, begin() + from, begin() + from + 1);
}

int ColDefs::VisibleCount() const
{
    return int(std::count_if(begin(), end(), [](const ColDef& c) { return c.visible; }));
}
