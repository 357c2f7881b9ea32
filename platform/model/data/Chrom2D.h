// A 2D channel: evenly sampled values from startTime every sampleInterval minutes.
#pragma once

#include <model/data/ChromDB.h>

class Chrom2D : public ChromDB
{
    DECLARE_DYNCREATE(Chrom2D)

public:
    Chrom2D() { dataType = k2D; }

    std::vector<double> values;
    // The time of each value, minutes.
    std::vector<double> Times() const;

    // Inserts a new chromatogram with its data (the id must be null).
    int Store();
    int LoadData();
};
