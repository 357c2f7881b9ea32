// Solvent estimates: each amount is flow x time x composition, merged line by line and reservoir by
// reservoir.
#include <gtest/gtest.h>
#include <model/data/acquisition/SolventRequired.h>

TEST(SolventRequiredTest, AGradientTakesEachReservoirsShareAndMergesAddThem)
{
    const double gradient[4] = {60.0, 40.0, 0.0, 0.0};
    SolventRequired injection;
    injection.AddFlow("Pump", 1.5, gradient, 2, 4.0);
    SolventRequired set;
    set.AddFlow("Pump", 1.5, gradient, 2, 10.0);
    // With a count of 1 the 40 in the array is not read, so this line has a single reservoir.
    set.AddFlow("Second pump", 0.5, gradient, 1, 10.0);

    ASSERT_EQ(injection.size(), 1u);
    EXPECT_EQ(injection[0].reservoirs, (std::vector<CString>{"A", "B"}));
    EXPECT_NEAR(injection[0].amounts[0], 1.5 * 4.0 * 0.6, 1e-6);
    EXPECT_NEAR(injection[0].amounts[1], 1.5 * 4.0 * 0.4, 1e-6);

    // The two "Pump" lines become one, A growing from 3.6 to 12.6, while "Second pump" is appended
    // after it.
    injection.Merge(set);
    ASSERT_EQ(injection.size(), 2u);
    EXPECT_NEAR(injection[0].amounts[0], 1.5 * 14.0 * 0.6, 1e-6);
    EXPECT_NEAR(injection[0].amounts[1], 1.5 * 14.0 * 0.4, 1e-6);
    EXPECT_EQ(injection[1].reservoirs.size(), 1u) << "an isocratic line draws from one reservoir";
    // The highest amount is one reservoir's, 12.6, not the 21.0 that the whole line draws.
    EXPECT_NEAR(injection.GetHighestSolventAmount(), 1.5 * 14.0 * 0.6, 1e-6);
}

TEST(SolventRequiredTest, NoTimeOrNoFlowNeedsNothing)
{
    const double isocratic[4] = {100.0, 0.0, 0.0, 0.0};
    SolventRequired estimate;
    estimate.AddFlow("Pump", 1.0, isocratic, 1, 0.0);
    estimate.AddFlow("Pump", 0.0, isocratic, 1, 5.0);
    // A negative time counts like no time: no line is added, rather than one with a negative
    // amount.
    estimate.AddFlow("Pump", 1.0, isocratic, 1, -1.0);
    EXPECT_TRUE(estimate.empty());
    EXPECT_EQ(estimate.GetHighestSolventAmount(), 0.0);
}
