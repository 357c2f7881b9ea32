// The review window's pane sizes as the user left them, kept per user in the preference record
// "ReviewSplitters" "V3.0": the value 1, the layout the sizes belong to, how many sizes follow, then the
// sizes (spectral layout: the two columns, the three left rows and the two right rows; plain layout:
// the three left rows). The layout and count are kept so that sizes of one layout are never applied to
// the other one, which a project gains or loses with its spectral options.
#pragma once

#include <vector>

class CArchive;

struct ReviewSplitterRecord
{
    static constexpr const char* kOwner = "ReviewSplitters";
    static constexpr const char* kVersion = "V3.0";

    enum Layout : int
    {
        Plain = 0,
        Spectral = 1,
    };
    static int CountFor(int layout) { return layout == Spectral ? 7 : 3; }

    int layout = Plain;
    std::vector<int> sizes;

    void Write(CArchive& ar) const;
    // Reads a whole record of the `expected` layout into this one. A record of the other layout, with a
    // wrong count, a negative size, or cut short throws CArchiveException and leaves this one as it was.
    void Read(CArchive& ar, int expected);
};
