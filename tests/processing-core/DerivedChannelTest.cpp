// Derived GPC channels: time alignment, scaling and the viscometer bridge.
#include <cmath>
#include <gtest/gtest.h>
#include <processing/core/DerivedChannel.h>

using namespace kw::proc;

TEST(DerivedChannel, AlignsScalesAndCombinesSources)
{
    // s1 = 10·t on a 0.5-min grid; s2 = 100 everywhere.
    const std::vector<double> ramp = {0.0, 5.0, 10.0, 15.0, 20.0}, flat(5, 100.0);
    const Trace first{0.0, 0.5, ramp}, second{0.0, 0.5, flat};
    struct Case
    {
        DerivedChannelParams params;
        std::vector<double> expected;
    };
    // The first case interpolates: at time 0 it reads the ramp at 0.25, which is 2.5, and its last
    // reading at 2.25 is past the end. In the second the factor applied is 2, and the 7 has no
    // effect. Neither depends on the flat source.
    const std::vector<Case> cases = {
        // read 0.25 min later, held at the end
        {{CombinationKind::None, 1.0, 1.0, 0.25, 0.0}, {2.5, 7.5, 12.5, 17.5, 20.0}},
        {{CombinationKind::Scaled, 7.0, 2.0, 0.0, 0.0}, {0.0, 10.0, 20.0, 30.0, 40.0}},
        // 4·DP/(IP − 2·DP) with DP = 0.1·s1, IP = s2: 0, 0.5/99·4, 1/98·4, 1.5/97·4, 2/96·4
        {{CombinationKind::Bridge, 0.1, 1.0, 0.0, 0.0},
         {0.0, 2.0 / 99.0, 4.0 / 98.0, 6.0 / 97.0, 8.0 / 96.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.params.kind));
        std::vector<double> out;
        ASSERT_EQ(deriveChannel(first, &second, c.params, out), Status::Ok);
        ASSERT_EQ(out.size(), c.expected.size());
        for (std::size_t i = 0; i < out.size(); ++i)
            EXPECT_NEAR(out[i], c.expected[i], 1e-12);
    }
}

// With DP = 60 and IP = 100 the denominator is 100 - 120 = -20. The formula would give -12, so
// that sample becomes NaN while the call as a whole still returns Ok.
TEST(DerivedChannel, BridgeOutOfRangeGivesNaNAndMissingSourcesAreRefused)
{
    const std::vector<double> dp = {60.0}, ip = {100.0};
    const Trace first{0.0, 0.5, dp}, second{0.0, 0.5, ip};
    std::vector<double> out;
    ASSERT_EQ(deriveChannel(first, &second, {CombinationKind::Bridge, 1.0, 1.0, 0.0, 0.0}, out), Status::Ok);
    EXPECT_TRUE(std::isnan(out[0]));
    // The bridge needs both sources, so a null second one fails the whole call.
    EXPECT_EQ(deriveChannel(first, nullptr, {CombinationKind::Bridge, 1.0, 1.0, 0.0, 0.0}, out),
              Status::InvalidArgument);
    // A sample interval of zero is refused as well.
    EXPECT_EQ(deriveChannel(Trace{0.0, 0.0, dp}, nullptr, {}, out), Status::InvalidArgument);
}
