// Reads the live-plot buffer of the acquisition client: records laid back to back, each an int32 plot id,
// an int32 point count n, then n x values and n y values as doubles, all little-endian. The buffer comes
// from another process, so every record is checked against the bytes left before it is touched.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

struct PlotRecord
{
    int index = 0; // position of the record in the buffer, counting the records that carry no curve
    int plotId = 0;
    std::vector<double> x;
    std::vector<double> y;
};

// Calls `use` for each record with more than one point, in buffer order; records of 0 or 1 point are
// stepped over but keep their place in the count. The read stops at the first record whose count is
// negative or claims more points than the bytes left. Answers the number of records read.
int ReadPlotRecords(const unsigned char* data, std::size_t size, const std::function<void(PlotRecord&)>& use);
