#include "PlotDataRecords.h"

#include <QtEndian>
#include <cstdint>

namespace {

constexpr std::size_t kPlotRecordHeaderBytes = 8;

std::vector<double> plotRecordValues(const unsigned char* at, std::size_t count)
{
    std::vector<double> values(count);
    for (std::size_t i = 0; i < count; ++i)
        values[i] = qFromLittleEndian<double>(at + 8 * i);
    return values;
}

} // namespace

int ReadPlotRecords(const unsigned char* data, std::size_t size, const std::function<void(PlotRecord&)>& use)
{
    if (data == nullptr)
        return 0;
    std::size_t offset = 0;
    int index = 0;
    while (size - offset >= kPlotRecordHeaderBytes) {
        const qint32 n = qFromLittleEndian<qint32>(data + offset + 4);
        const std::size_t left = size - offset - kPlotRecordHeaderBytes;
        if (n < 0 || std::size_t(n) > left / 16)
            break;
        if (n > 1) {
            PlotRecord record;
            record.index = index;
            record.plotId = qFromLittleEndian<qint32>(data + offset);
            const unsigned char* points = data + offset + kPlotRecordHeaderBytes;
            record.x = plotRecordValues(points, std::size_t(n));
            record.y = plotRecordValues(points + 8 * std::size_t(n), std::size_t(n));
            use(record);
        }
        offset += kPlotRecordHeaderBytes + 16 * std::size_t(n);
        ++index;
    }
    return index;
}
