/*
 * Checks the processing type proposed for an instrument method from the instrument types in its
 * setups, with 1 as the answer when nothing more specific is found or there is no method.
 */
#include <gtest/gtest.h>
#include <methods/DefaultProcessingType.h>
#include <model/data/InstMeth.h>

namespace {

TEST(DefaultProcessingType, FollowsTheDetectorsThenTheGasChromatographs)
{
    struct Case
    {
        const char* what;
        std::vector<int> types;
        int expected;
    };
    // Rank decides, not position: 21 wins over 19 although it comes second, and 19 wins over the
    // gas chromatograph 17 that precedes it.
    const Case cases[] = {
        {"pump and UV detector", {13, 4}, 1},
        {"PDA detector", {13, 21}, 7},
        {"mass detector", {13, 19}, 10},
        {"PDA before mass", {19, 21}, 7},
        {"GC 17", {17}, 2},
        {"GC 11", {11}, 2},
        {"GC 30", {30}, 2},
        {"GC with a mass detector", {17, 19}, 10},
        {"no instruments", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstMeth method;
        for (const int type : c.types)
            method.setups.emplace_back(type);
        EXPECT_EQ(DefaultProcessingType(&method), c.expected);
    }
    EXPECT_EQ(DefaultProcessingType(nullptr), 1) << "without an instrument method";
}

} // namespace
