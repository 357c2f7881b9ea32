/*
 * Walks a reply buffer record by record and hands the points to the caller as spans. takePoints
 * chooses between spans into the reply and spans into a decoded copy, and in both cases sets the
 * holder that owns that memory. Whoever keeps the points has to keep the holder too, as Points
 * does by passing it on.
 */
#include "PlotDataRecords.h"

#include <QtEndian>
#include <atomic>
#include <bit>
#include <cstdint>
#include <vector>
#include <views/CurveDecimator.h>

namespace {

constexpr std::size_t kPlotRecordHeaderBytes = 8;

std::atomic<std::size_t> g_bytesCopied{0};

struct DecodedPoints
{
    std::vector<double> x;
    std::vector<double> y;
};

std::vector<double> plotRecordValues(const unsigned char* at, std::size_t count)
{
    std::vector<double> values(count);
    for (std::size_t i = 0; i < count; ++i)
        values[i] = qFromLittleEndian<double>(at + 8 * i);
    return values;
}

// Headers take 8 bytes and points 16 each, so the records share the alignment of the buffer's
// start: a reply is read in place as a whole or decoded as a whole.
bool readableInPlace(const unsigned char* points)
{
    return std::endian::native == std::endian::little &&
           reinterpret_cast<std::uintptr_t>(points) % alignof(double) == 0;
}

// The record's points: in place, or decoded when this machine cannot read them as they lie.
void takePoints(PlotRecord& record, const std::shared_ptr<const unsigned char>& data,
                const unsigned char* points, std::size_t n)
{
    if (readableInPlace(points)) {
        const auto* values = reinterpret_cast<const double*>(points);
        record.x = std::span<const double>(values, n);
        record.y = std::span<const double>(values + n, n);
        record.holder = data;
        return;
    }
    auto decoded = std::make_shared<DecodedPoints>(
        DecodedPoints{plotRecordValues(points, n), plotRecordValues(points + 8 * n, n)});
    g_bytesCopied += 16 * n;
    // The spans must be set before the move below, which leaves `decoded` null; the vectors'
    // memory stays where it is.
    record.x = decoded->x;
    record.y = decoded->y;
    record.holder = std::move(decoded);
}

} // namespace

std::shared_ptr<const CurveDecimator> PlotRecord::Points() const
{
    return std::make_shared<const CurveDecimator>(x, y, holder);
}

int ReadPlotRecords(const std::shared_ptr<const unsigned char>& data, std::size_t size,
                    const std::function<void(PlotRecord&)>& use)
{
    if (data == nullptr)
        return 0;
    const unsigned char* bytes = data.get();
    std::size_t offset = 0;
    int index = 0;
    while (size - offset >= kPlotRecordHeaderBytes) {
        const qint32 n = qFromLittleEndian<qint32>(bytes + offset + 4);
        const std::size_t left = size - offset - kPlotRecordHeaderBytes;
        // Dividing the bytes left avoids an overflowing product. With 40 bytes left 2 points fit,
        // so a count of 3 ends the read: without a valid count the next record's start is unknown.
        if (n < 0 || std::size_t(n) > left / 16)
            break;
        if (n > 1) {
            PlotRecord record;
            record.index = index;
            record.plotId = qFromLittleEndian<qint32>(bytes + offset);
            takePoints(record, data, bytes + offset + kPlotRecordHeaderBytes, std::size_t(n));
            use(record);
        }
        // A record of 3 points advances 8 + 48 = 56 bytes. The check above keeps offset within
        // size, so the unsigned subtraction in the loop condition cannot wrap.
        offset += kPlotRecordHeaderBytes + 16 * std::size_t(n);
        ++index;
    }
    return index;
}

std::size_t PlotPointBytesCopied()
{
    return g_bytesCopied;
}
