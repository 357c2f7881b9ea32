/*
 * Checks the bytes in which chromatogram values are kept, without a database. EncodeChannel turns
 * doubles into a blob; Decode takes the blob with the layout the caller expects and either gives
 * the same doubles back or answers MODEL_CORRUPT and leaves the output empty.
 */
#include <model/data/ChromData.h>
#include <model/data/ModelStatus.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

TEST(ChromData, ChannelRoundTripKeepsEveryBitPattern)
{
    const std::vector<double> values = {0.0,
                                        -0.0,
                                        1.5,
                                        -1e300,
                                        std::numeric_limits<double>::denorm_min(),
                                        std::numeric_limits<double>::infinity(),
                                        std::numeric_limits<double>::quiet_NaN()};
    const QByteArray blob = ChromData::EncodeChannel(values);
    // A head of 16 bytes comes before the values, which take 8 bytes each: 7 values make 72 bytes.
    ASSERT_EQ(blob.size(), qsizetype(16 + values.size() * 8));
    // Little-endian on disk whatever the host: 1.5 is 0x3FF8000000000000.
    const unsigned char* third = reinterpret_cast<const unsigned char*>(blob.constData()) + 16 + 2 * 8;
    EXPECT_EQ(third[7], 0x3F);
    EXPECT_EQ(third[6], 0xF8);

    std::vector<double> out;
    ChromData::Shape shape;
    ASSERT_EQ(ChromData::Decode(blob, ChromData::Layout::Channel, shape, out), 0);
    ASSERT_EQ(out.size(), values.size());
    // Compared as bytes, because == would call NaN unequal to itself and 0.0 equal to -0.0.
    EXPECT_EQ(std::memcmp(out.data(), values.data(), values.size() * sizeof(double)), 0);
}

TEST(ChromData, DamagedBlobsAreRefused)
{
    const std::vector<double> values(10, 2.0);
    const QByteArray good = ChromData::EncodeChannel(values);
    const std::vector<QByteArray> bad = {
        QByteArray(),
        good.left(8),
        good.left(good.size() - 1), // truncated
        good + QByteArray(8, 0),    // padded
        QByteArray("XXXX") + good.mid(4),
    };
    for (const QByteArray& blob : bad) {
        std::vector<double> out;
        ChromData::Shape shape;
        EXPECT_EQ(ChromData::Decode(blob, ChromData::Layout::Channel, shape, out), MODEL_CORRUPT);
        EXPECT_TRUE(out.empty());
    }
    std::vector<double> out;
    ChromData::Shape shape;
    // An undamaged blob is refused as well when it is read as the other layout.
    EXPECT_EQ(ChromData::Decode(good, ChromData::Layout::SpectrumBlock, shape, out), MODEL_CORRUPT);
}
