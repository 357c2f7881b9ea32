// The acquisition bar's live plot: the plot-data buffer as the client hands it over, what the plot asks
// the system for as a run goes on, and which part of the run it shows.
#include <QtEndian>
#include <acquisition/LivePlotWindow.h>
#include <acquisition/PlotDataRecords.h>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <views/GrCurve.h>

namespace {

// A record of the buffer: `n` points whose x counts up from `firstX`; `claimed` overrides the count
// written (a record that lies about its size).
void appendRecord(std::vector<unsigned char>& buffer, qint32 plotId, int n, double firstX = 0.0,
                  qint32 claimed = -1)
{
    auto put = [&buffer](auto value) {
        unsigned char bytes[sizeof value];
        qToLittleEndian(value, bytes);
        buffer.insert(buffer.end(), bytes, bytes + sizeof value);
    };
    put(plotId);
    put(claimed >= 0 ? claimed : qint32(n));
    for (int i = 0; i < n; ++i)
        put(firstX + i);
    for (int i = 0; i < n; ++i)
        put(double(2 * i));
}

struct ReadRecord
{
    int index;
    int plotId;
    std::size_t points;
    double lastX;
};

// The buffer as a reply the reader shares; the vector outlives every use here.
std::shared_ptr<const unsigned char> reply(const std::vector<unsigned char>& buffer)
{
    return std::shared_ptr<const unsigned char>(buffer.data(), [](const unsigned char*) {});
}

std::vector<ReadRecord> readAll(const std::vector<unsigned char>& buffer, int* count = nullptr)
{
    std::vector<ReadRecord> read;
    const int records = ReadPlotRecords(reply(buffer), buffer.size(), [&read](PlotRecord& record) {
        read.push_back({record.index, record.plotId, record.x.size(), record.x.back()});
        EXPECT_EQ(record.x.size(), record.y.size());
    });
    if (count != nullptr)
        *count = records;
    return read;
}

TEST(LivePlotBuffer, RecordsWithoutACurveKeepTheirPlaceAndAreSkipped)
{
    // Three curves: 120 points, then two records of no curve, then one the plot has no curve for.
    std::vector<unsigned char> buffer;
    appendRecord(buffer, 7, 120, 1.0);
    appendRecord(buffer, 8, 0);
    appendRecord(buffer, 9, 1);
    appendRecord(buffer, 10, 80, 5.0);
    int count = 0;
    const std::vector<ReadRecord> read = readAll(buffer, &count);
    EXPECT_EQ(count, 4) << "every record counts";
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].index, 0);
    EXPECT_EQ(read[0].plotId, 7);
    EXPECT_EQ(read[0].points, 120u);
    EXPECT_DOUBLE_EQ(read[0].lastX, 120.0);
    EXPECT_EQ(read[1].index, 3) << "past the third curve: the plot leaves it";
    EXPECT_EQ(read[1].points, 80u);
}

TEST(LivePlotBuffer, ARecordClaimingMoreThanTheBufferHoldsEndsTheRead)
{
    struct Case
    {
        const char* name;
        qint32 claimed;
    };
    const Case cases[] = {
        {"more points than bytes", 50}, {"a negative count", -2}, {"an absurd count", 0x7fffffff}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> buffer;
        appendRecord(buffer, 1, 10);
        appendRecord(buffer, 2, 10, 0.0, c.claimed < 0 ? 0 : c.claimed);
        if (c.claimed < 0) // the count field of the second record
            qToLittleEndian(c.claimed, buffer.data() + 8 + 16 * 10 + 4);
        appendRecord(buffer, 3, 10);
        int count = 0;
        const std::vector<ReadRecord> read = readAll(buffer, &count);
        ASSERT_EQ(read.size(), 1u) << "only the record before the bad one";
        EXPECT_EQ(count, 1);
    }
    // A header cut short, and no buffer at all.
    std::vector<unsigned char> cut;
    appendRecord(cut, 1, 3);
    cut.resize(cut.size() + 5, 0);
    EXPECT_EQ(readAll(cut).size(), 1u);
    EXPECT_EQ(ReadPlotRecords(nullptr, 100, [](PlotRecord&) { ADD_FAILURE(); }), 0);
}

TEST(LivePlotBuffer, CurvesDrawFromTheReplyItselfAndKeepItAlive)
{
    std::vector<unsigned char> buffer;
    appendRecord(buffer, 7, 50, 1.0);
    // A reply as the client hands it over: malloc'd bytes, freed when nobody holds them any more.
    auto* bytes = static_cast<unsigned char*>(std::malloc(buffer.size()));
    std::memcpy(bytes, buffer.data(), buffer.size());
    bool freed = false;
    std::shared_ptr<const unsigned char> data(bytes, [&freed](unsigned char* p) {
        freed = true;
        std::free(p);
    });
    const std::size_t copiedBefore = PlotPointBytesCopied();
    GrCurve curve;
    ReadPlotRecords(data, buffer.size(), [&](PlotRecord& record) {
        EXPECT_EQ(static_cast<const void*>(record.x.data()), bytes + 8)
            << "the x values are read where they lie";
        curve.Init(record.Points());
    });
    EXPECT_EQ(PlotPointBytesCopied(), copiedBefore) << "no point byte copied";
    data.reset();
    EXPECT_FALSE(freed) << "the curve holds the reply";
    ASSERT_NE(curve.Points(), nullptr);
    EXPECT_DOUBLE_EQ(curve.Points()->X(49), 50.0);
    EXPECT_DOUBLE_EQ(curve.Points()->Y()[49], 98.0);
    curve.Init(std::vector<double>{}, std::vector<double>{});
    EXPECT_TRUE(freed) << "and lets it go with its points";

    // A record this machine cannot read in place (here: misaligned) is decoded, with the same values.
    auto* shifted = static_cast<unsigned char*>(std::malloc(buffer.size() + 1));
    std::memcpy(shifted + 1, buffer.data(), buffer.size());
    const std::shared_ptr<const unsigned char> odd(shifted + 1,
                                                   [shifted](const unsigned char*) { std::free(shifted); });
    ReadPlotRecords(odd, buffer.size(), [](PlotRecord& record) {
        ASSERT_EQ(record.y.size(), 50u);
        EXPECT_DOUBLE_EQ(record.x[49], 50.0);
        EXPECT_DOUBLE_EQ(record.y[49], 98.0);
    });
    EXPECT_EQ(PlotPointBytesCopied(), copiedBefore + 50 * 16);
}

TEST(LivePlotWindow, ARunOfThirtyMinutesIsAskedForTenMinutesAheadUpToItsEnd)
{
    // Each poll: the elapsed time, whether the plot asks again, and up to when.
    struct Poll
    {
        double elapsed;
        bool asks;
        double end;
    };
    const double runLength = 30.0;
    double requested = liveplot::RequestedEnd(5.0, runLength);
    EXPECT_DOUBLE_EQ(requested, 15.0);
    const Poll polls[] = {{10.0, false, 15.0}, {14.5, true, 24.5},  {23.0, false, 24.5},
                          {24.0, true, 30.0},  {29.5, false, 30.0}, {30.0, false, 30.0}};
    for (const Poll& p : polls) {
        SCOPED_TRACE(p.elapsed);
        const bool asks = liveplot::NeedsRequest(requested, p.elapsed, runLength);
        EXPECT_EQ(asks, p.asks);
        if (asks)
            requested = liveplot::RequestedEnd(p.elapsed, runLength);
        EXPECT_DOUBLE_EQ(requested, p.end);
    }
}

TEST(LivePlotWindow, AScrollingWindowEndsAtTheNewestPoint)
{
    struct Case
    {
        double width, last;
        double from, to;
    };
    const Case cases[] = {
        {10.0, 27.0, 17.0, 27.0},            // scrolled with the newest point
        {10.0, 4.0, 0.0, 10.0},              // not yet filled
        {10.0, -1.0, 0.0, 10.0},             // no points yet
        {liveplot::kUnset, 27.0, 0.0, 30.0}, // the whole run
        {20.0, 27.0, 7.0, 27.0},
    };
    for (const Case& c : cases) {
        const liveplot::XRange range = liveplot::ShownRange(c.width, 30.0, c.last);
        EXPECT_DOUBLE_EQ(range.from, c.from) << c.width << " " << c.last;
        EXPECT_DOUBLE_EQ(range.to, c.to) << c.width << " " << c.last;
    }
}

} // namespace
