// What the distribution table lists: its slice mode (0 the stored slices, 1 a hundred, 2 a chosen count,
// 3 the molar-mass markers, 4 the averages) and the count for mode 2.
#pragma once

#include <base/data/FieldDefs.h>

struct DefGPCDistTable
{
    static constexpr int kMinCount = 2;
    static constexpr int kMaxCount = 10000;

    int sliceMode = 0;
    int sliceCount = 100;

    static const FieldDefs& GetFieldDefs();
};
