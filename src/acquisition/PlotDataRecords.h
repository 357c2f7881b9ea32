// Reads the live-plot buffer of the acquisition client: records laid back to back, each an int32 plot id,
// an int32 point count n, then n x values and n y values as doubles, all little-endian. The buffer comes
// from another process, so every record is checked against the bytes left before it is touched.
//
// The curves draw from the reply itself: a record's points are read where they lie, and the reply stays
// alive for as long as a curve holds them. Only a reply this machine cannot read as its own doubles
// (another byte order, a misaligned record) is decoded into a copy.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>

class CurveDecimator;

struct PlotRecord
{
    int index = 0; // position of the record in the buffer, counting the records that carry no curve
    int plotId = 0;
    std::span<const double> x;
    std::span<const double> y;
    // Keeps the memory behind x and y alive: the reply, or the copy decoded out of it.
    std::shared_ptr<const void> holder;

    // The points as a curve takes them, sharing the memory they lie in.
    std::shared_ptr<const CurveDecimator> Points() const;
};

// Calls `use` for each record with more than one point, in buffer order; records of 0 or 1 point are
// stepped over but keep their place in the count. The read stops at the first record whose count is
// negative or claims more points than the bytes left. Answers the number of records read.
int ReadPlotRecords(const std::shared_ptr<const unsigned char>& data, std::size_t size,
                    const std::function<void(PlotRecord&)>& use);

// The point bytes decoded into copies since the program started (none where replies are read in place).
std::size_t PlotPointBytesCopied();
