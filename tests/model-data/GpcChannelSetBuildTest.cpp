// GPC channel sets built from an instrument method's viscometer and light-scattering setups, and when
// an injection holds every channel such a set needs.
#include <cmath>
#include <gtest/gtest.h>
#include <model/data/Chan2DDeriveds.h>
#include <model/data/GpcChannelSet.h>
#include <model/data/InstSetupGPCV.h>
#include <model/data/InstSetupLS.h>

namespace {

// In order: the set's name with only a viscometer, with only light scattering and with both, then
// the viscometer channel's name and the prefix of the light-scattering channels.
const GpcChannelSetNames kGpcNames = {"Visc set", "LS set", "Both set", "Viscometer", "LS"};

// A setup with two source channels whose factors differ, so that a factor landing on the wrong
// source is noticed. The cases below blank the second source or change the mode.
InstSetupGPCV bridgeViscometer()
{
    InstSetupGPCV v;
    v.concentrationChannel = "RI";
    v.firstChannel = "DP";
    v.secondChannel = "IP";
    v.timeOffset = 0.15;
    v.firstFactor = 0.005;
    v.secondFactor = 0.1;
    return v;
}

InstSetupLS twoAngleDetector()
{
    InstSetupLS ls;
    ls.concentrationChannel = "RI 2";
    ls.modeA = 1;
    ls.timeOffset = -0.08;
    // The first channel has an angle with a fraction. The second has no valid angle and a name
    // with trailing blanks, and both peculiarities affect the names built from them.
    ls.calibChannels = {{"LS1", 90.7}, {"LS2  ", NAN}};
    return ls;
}

} // namespace

TEST(GpcChannelSetBuild, ViscometerChannelCombinesAsTheSetupSays)
{
    struct Case
    {
        const char* secondChannel;
        int modeB;
        CString expectedSecond;
        double firstFactor, secondFactor;
        int combination;
    };
    const std::vector<Case> cases = {
        {"IP", 0, "IP", 0.005, 0.1, 5},
        {"", 0, "", 1.0, 0.005, 2},   // one source: its factor lands in the second factor
        {"IP", 1, "", 1.0, 0.005, 0}, // mode B: the first source as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combination);
        // Each case changes a fresh setup, so the mode or the missing source of one case does not
        // carry over into the next.
        InstSetupGPCV setup = bridgeViscometer();
        setup.secondChannel = c.secondChannel;
        setup.modeB = c.modeB;
        Chan2DDeriveds derived;
        // Build returns the set, which refers to its channels by name, and puts the channels
        // themselves into derived. A null setup leaves that part out, here light scattering.
        const GpcChannelSet set = GpcChannelSet::Build(&setup, nullptr, kGpcNames, derived);
        EXPECT_EQ(set.name, CString("Visc set"));
        EXPECT_EQ(set.viscometerChannel, CString("Viscometer"));
        EXPECT_EQ(set.flagB, c.modeB == 1);
        EXPECT_TRUE(set.HasViscometry());
        EXPECT_FALSE(set.HasLightScattering());
        ASSERT_EQ(derived.size(), 1u);
        const Chan2DDerived& d = *derived[0];
        EXPECT_EQ(d.sourceKind, 0);
        EXPECT_EQ(d.firstChannel, CString("DP"));
        EXPECT_EQ(d.secondChannel, c.expectedSecond);
        EXPECT_EQ(d.firstFactor, c.firstFactor);
        EXPECT_EQ(d.secondFactor, c.secondFactor);
        EXPECT_EQ(d.timeOffset, 0.15);
        // The setup has a single time offset, and it goes to both sources. Shifting only one of
        // them would combine points from different times.
        EXPECT_EQ(d.secondTimeOffset, 0.15);
        EXPECT_EQ(d.combinationKind, c.combination);
    }
}

TEST(GpcChannelSetBuild, LightScatteringChannelsAreNamedByChannelAndValidAngle)
{
    const InstSetupLS ls = twoAngleDetector();
    const InstSetupGPCV visco = bridgeViscometer();
    Chan2DDeriveds derived;
    const GpcChannelSet set = GpcChannelSet::Build(&visco, &ls, kGpcNames, derived);
    EXPECT_EQ(set.name, CString("Both set"));
    EXPECT_EQ(set.concentrationChannel, CString("RI 2")) << "the light-scattering setup's wins";
    EXPECT_TRUE(set.flagA);
    // The angle is cut to whole degrees, not rounded: 90.7 gives 90. Without a valid angle the
    // suffix is dropped, and the trailing blanks do not reach the derived name.
    EXPECT_EQ(set.lightScatteringLines, (std::vector<LSChannelSetLine>{{"LS_LS1_90", 1}, {"LS_LS2", 1}}));
    ASSERT_EQ(derived.size(), 3u);
    // The viscometer channel comes first, so the light-scattering channels start at index 1, in
    // the order of the setup.
    EXPECT_EQ(derived[1]->firstChannel, CString("LS1"));
    // The source name keeps its trailing blanks, unlike the derived name, because it has to match
    // the name of the acquired channel.
    EXPECT_EQ(derived[2]->firstChannel, CString("LS2  "));
    EXPECT_EQ(derived[2]->timeOffset, -0.08);
    EXPECT_EQ(derived[2]->combinationKind, 0);

    Chan2DDeriveds alone;
    EXPECT_EQ(GpcChannelSet::Build(nullptr, &ls, kGpcNames, alone).name, CString("LS set"));
}

TEST(GpcChannelSetBuild, ASetIsCompleteOnlyWhenTheInjectionHoldsEverySource)
{
    const InstSetupLS ls = twoAngleDetector();
    const InstSetupGPCV visco = bridgeViscometer();
    Chan2DDeriveds derived;
    const GpcChannelSet set = GpcChannelSet::Build(&visco, &ls, kGpcNames, derived);
    const std::vector<CString> all = {"RI 2", "DP", "IP", "LS1", "LS2  "};
    // The channels an injection holds and the two parts asked for. The answer depends on both, so
    // the same channels can be complete for one question and not for another.
    struct Case
    {
        std::vector<CString> channels;
        bool viscometry, lightScattering, complete;
    };
    // The second and third rows hold the same channels; only the request for viscometry makes the
    // missing IP matter. The concentration channel is needed even for viscometry alone. In the
    // last row all viscometry sources are present, yet an acquired channel already bears the
    // derived channel's name, and that alone makes the set incomplete.
    const std::vector<Case> cases = {
        {all, true, true, true},
        {{"RI 2", "DP", "LS1", "LS2  "}, true, true, false},      // no inlet pressure
        {{"RI 2", "DP", "LS1", "LS2  "}, false, true, true},      // ... which light scattering does not need
        {{"RI 2", "DP", "IP", "LS1"}, false, true, false},        // one angle missing
        {{"DP", "IP", "LS1", "LS2  "}, true, false, false},       // no concentration
        {{"RI 2", "DP", "IP", "Viscometer"}, true, false, false}, // the derived name is an acquired one
    };
    for (const Case& c : cases)
        EXPECT_EQ(set.IsComplete(derived, c.channels, c.viscometry, c.lightScattering), c.complete)
            << c.channels.size() << c.viscometry << c.lightScattering;
}
