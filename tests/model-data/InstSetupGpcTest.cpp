// The viscometer's and the light-scattering detector's setups read from and written to an instrument
// method's setup, and which scattering angles a detector's geometry can have.
#include <cmath>
#include <gtest/gtest.h>
#include <model/data/InstSetupGPCV.h>
#include <model/data/InstSetupLS.h>

// Fills a typed setup, turns it into the general InstSetup with ToSetup and reads it back with
// From, all in memory. From returns an optional, which is empty when the setup's type or its
// parameters do not fit, so each result is asserted before it is used.
TEST(InstSetupGpc, ViscometerAndLightScatteringSetupsComeBackFromTheirSetups)
{
    InstSetupGPCV visco;
    visco.concentrationChannel = "RI";
    visco.modeA = 1;
    visco.firstChannel = "DP";
    visco.secondChannel = "IP";
    visco.timeOffset = 0.125;
    visco.firstFactor = 0.005;
    visco.secondFactor = 0.1;
    const InstSetup viscoSetup = visco.ToSetup();
    EXPECT_EQ(viscoSetup.GetType(), InstSetupGPCV::kType);
    EXPECT_EQ(viscoSetup.channels, (std::vector<CString>{"DP", "IP"}));
    const std::optional<InstSetupGPCV> v = InstSetupGPCV::From(viscoSetup);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->concentrationChannel, CString("RI"));
    EXPECT_EQ(v->modeA, 1);
    EXPECT_EQ(v->secondChannel, CString("IP"));
    EXPECT_EQ(v->timeOffset, 0.125);
    EXPECT_EQ(v->firstFactor, 0.005);
    EXPECT_EQ(v->secondFactor, 0.1);
    EXPECT_EQ(v->modeB, 0);

    InstSetupLS ls;
    ls.detectorName = "Trilux MALS";
    ls.concentrationChannel = "RI";
    ls.timeOffset = -0.05;
    // Covers a channel without a known angle, which has to come back as not valid, and a name
    // whose trailing blank has to be kept.
    ls.calibChannels = {{"LS1", 90.7}, {"LS2", NAN}, {"LS3 ", 135.0}};
    const std::optional<InstSetupLS> l = InstSetupLS::From(ls.ToSetup());
    ASSERT_TRUE(l);
    EXPECT_EQ(l->detectorName, CString("Trilux MALS"));
    EXPECT_EQ(l->timeOffset, -0.05);
    ASSERT_EQ(l->calibChannels.size(), 3u);
    EXPECT_EQ(l->calibChannels[0].angle, 90.7);
    EXPECT_FALSE(l->calibChannels[1].IsValidGeoAngle());
    EXPECT_EQ(l->calibChannels[2].name, CString("LS3 "));

    EXPECT_FALSE(InstSetupGPCV::From(ls.ToSetup()));
    EXPECT_FALSE(InstSetupLS::From(viscoSetup));
    // The type is right but the parameters hold a different root element, so From has to look at
    // the content as well as the type.
    InstSetup garbled(InstSetupLS::kType);
    garbled.parameters = "<Other/>";
    EXPECT_FALSE(InstSetupLS::From(garbled));
}

TEST(InstSetupGpc, OnlyAnglesStrictlyBetweenTheBeamsDirectionsAreValid)
{
    // NAN and INFINITY are floats; the casts give every pair the same type, which the braced list
    // needs. Both ends, 0 and 180, are excluded.
    for (auto [angle, valid] : {std::pair{90.7, true}, std::pair{0.5, true}, std::pair{179.9, true},
                                std::pair{0.0, false}, std::pair{180.0, false}, std::pair{-15.0, false},
                                std::pair{double(NAN), false}, std::pair{double(INFINITY), false}})
        EXPECT_EQ((LSCalibChannel{"LS", angle}.IsValidGeoAngle()), valid) << angle;
}
