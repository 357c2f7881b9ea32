// The columns of a layout in display order.
#pragma once

#include <views/ColDef.h>
#include <vector>

class ColDefs : public std::vector<ColDef>
{
public:
    // The index of the column of `fieldId`, or -1.
    int Find(int fieldId) const;
    ColDef* Get(int fieldId);
    const ColDef* Get(int fieldId) const;
    // Moves the column at `from` so that it ends up at `to`.
    void Move(int from, int to);
    int VisibleCount() const;
};
