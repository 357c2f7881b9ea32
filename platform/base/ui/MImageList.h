// The suite's shared image lists: kind 0 the small instrument pictures, kind 1 the tree pictures of the
// project and method windows. Made on first use, alive until the program ends.
#pragma once

#include <framework/ui/windows/CImageList.h>

class MImageList
{
public:
    enum Kind
    {
        Instruments = 0,
        Tree = 1
    };
    static constexpr int kInstrumentImages = 16;
    static constexpr int kTreeImages = 72;

    static CImageList* GetList(int kind);
    // The picture of an instrument type in the instrument list (0: the generic instrument).
    static int GetInstImage(int instrumentType);
};
