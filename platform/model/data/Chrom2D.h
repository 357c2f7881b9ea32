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
    // The values for a reader that keeps no copy of them and must not outlive them: it expires with
    // this object (a copy has its own). The vector's buffer is the reader's to compare: it moves when
    // the values grow or are replaced.
    std::weak_ptr<const std::vector<double>> ValuesWatch() const;

    // Inserts a new chromatogram with its data (the id must be null).
    int Store();
    int LoadData();

private:
    // Lives exactly as long as this object: copies and moves make their own.
    struct Life
    {
        Life() = default;
        Life(const Life&) {}
        Life& operator=(const Life&) { return *this; }
        mutable std::shared_ptr<const char> token;
    };
    Life m_life;
};
