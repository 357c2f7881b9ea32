// Naming peaks, calibrating from standards and quantitating samples.
#include "SyntheticChromatogram.h"

#include <cmath>
#include <gtest/gtest.h>
#include <processing/core/ComponentIdentifier.h>
#include <processing/core/Integrator.h>
#include <processing/core/Quantitation.h>

using namespace kw::proc;
using kwtest::AnalyticPeak;
using kwtest::SyntheticChromatogram;

namespace {

std::vector<Peak> peaksAt(const std::vector<std::pair<double, double>>& timeAndArea)
{
    std::vector<Peak> peaks;
    for (auto [t, a] : timeAndArea) {
        Peak p;
        p.retentionTime = t;
        p.area = a;
        peaks.push_back(p);
    }
    return peaks;
}

// window is a half width in minutes: 0.05 about 5.0 does not reach a peak at 5.1. Reference and
// internal standard stay at their defaults until a test sets them.
Component component(const char* name, double rt, double window, PeakChoice choice = PeakChoice::Nearest)
{
    Component c;
    c.name = name;
    c.retentionTime = rt;
    c.windowAbsolute = window;
    c.choice = choice;
    return c;
}

} // namespace

TEST(ComponentIdentifier, PlacesComponentsInTheirWindows)
{
    const std::vector<Peak> peaks = peaksAt({{2.95, 10}, {3.05, 50}, {3.3, 5}, {5.1, 20}, {8.2, 7}});
    Component relative = component("follows the reference", 8.0, 0.05);
    // An index into the component list, not the peaks, so this component fits only a list with its
    // reference at position 3.
    relative.reference = 3;
    Component percent = component("percent window", 5.0, 0.0);
    percent.windowPercent = 2.5; // ± 0.125 min
    struct Case
    {
        const char* name;
        std::vector<Component> components;
        std::vector<int> peakOfComponent;
    };
    // Nearest takes 2.95, 0.02 min from 2.97, over 3.05; Largest takes 3.05 for its area of 50
    // against 10. In the relative case x and y find no peak and hold places 1 and 2, so that the
    // percent component lands at 3; its peak at 5.1 gives 8.0 · 5.1 / 5.0 = 8.16, and 8.2 is then
    // 0.04 away, inside ±0.05.
    const std::vector<Case> cases = {
        {"nearest", {component("a", 2.97, 0.2)}, {0}},
        {"largest in the window", {component("a", 2.97, 0.2, PeakChoice::Largest)}, {1}},
        {"a peak serves one component", {component("a", 2.97, 0.2), component("b", 2.97, 0.2)}, {0, 1}},
        {"outside every window", {component("a", 4.0, 0.2)}, {-1}},
        {"percent window", {percent, component("too narrow", 5.0, 0.05)}, {3, -1}},
        // The reference at 5.1 instead of 5.0 moves the expected 8.0 to 8.16.
        {"relative retention",
         {relative, component("x", 1.0, 0.1), component("y", 1.0, 0.1), percent},
         {4, -1, -1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Identification id;
        ASSERT_EQ(ComponentIdentifier::identify(peaks, c.components, id), Status::Ok);
        EXPECT_EQ(id.peakOfComponent, c.peakOfComponent);
        for (std::size_t k = 0; k < c.peakOfComponent.size(); ++k) {
            if (c.peakOfComponent[k] >= 0) {
                EXPECT_EQ(id.componentOfPeak[std::size_t(c.peakOfComponent[k])], int(k));
            }
        }
    }
    Identification id;
    Component self = component("self", 3.0, 0.1);
    // Position 0 is the component itself, and an expected time cannot be scaled by its own peak.
    self.reference = 0;
    EXPECT_EQ(ComponentIdentifier::identify(peaks, {self}, id), Status::InvalidArgument);
}

namespace {

// Three components: an external standard at 3 min, an internal standard at 6 min and an analyte at
// 9 min quantitated against it. Responses are proportional to the injected amount.
struct Series
{
    // Positions matter: 0 external, 1 internal standard, 2 analyte. Concentrations, factors,
    // curves and the reference indices follow this order.
    std::vector<Component> components;
    const double factor[3] = {0.5, 0.3, 0.8};

    Series()
    {
        components.push_back(component("external", 3.0, 0.1));
        Component is = component("internal standard", 6.0, 0.0, PeakChoice::Largest);
        // 2 % of 6.0 is ±0.12 min, enough for the 0.09 min that a stretch of 1.015 moves this
        // peak.
        is.windowPercent = 2.0;
        components.push_back(is);
        Component analyte = component("analyte", 9.0, 0.1);
        // With that stretch the analyte elutes at 9.135, outside 9.0 ± 0.1; the internal standard
        // found at 6.09 moves the expected time to 9.0 · 6.09 / 6.0 = 9.135.
        analyte.reference = 1;
        analyte.internalStandard = 1;
        components.push_back(analyte);
    }

    // Integrated chromatogram of an injection of the given concentrations; stretch moves every peak.
    std::vector<Peak> inject(const InjectionInfo& injection, double stretch, std::uint64_t seed,
                             double extra = 0.0)
    {
        SyntheticChromatogram s;
        s.points = 16000;
        s.offset = 2.0;
        s.drift = 0.5;
        s.noise = 0.05;
        s.seed = seed;
        const double times[3] = {3.0, 6.0, 9.0};
        // Area is factor times concentration times volume, for example 0.5 · 1.0 · 10.0 = 5. The
        // dilution does not enter, so the concentrations are those of the solution as injected.
        for (std::size_t c = 0; c < 3; ++c)
            s.peaks.push_back({factor[c] * injection.concentrations[c] * injection.injectionVolume,
                               times[c] * stretch, 0.05, 0.01});
        if (extra > 0.0)
            s.peaks.push_back({extra, 12.0, 0.05, 0.0});
        s.generate();
        IntegrationParams params;
        params.peakWidth = 0.2;
        params.threshold = s.threshold(0.2);
        params.minHeight = 1.0;
        std::vector<Peak> peaks;
        // EXPECT, because the ASSERT macros return without a value and so do not compile in a
        // function that returns one.
        EXPECT_EQ(Integrator::integrate(s.trace(), params, peaks), Status::Ok);
        return peaks;
    }
};

} // namespace

TEST(Quantitation, FiveLevelSeriesCalibratesAndQuantitatesWithinOnePercent)
{
    Series series;
    // Kept across the levels: each standard adds one point per component, giving five each at the
    // end.
    std::vector<std::vector<CalibrationPoint>> points;
    const double levels[5] = {1.0, 2.0, 5.0, 10.0, 20.0};
    for (std::size_t level = 0; level < 5; ++level) {
        const InjectionInfo standard{10.0, 1.0, {levels[level], 10.0, levels[level]}};
        const std::vector<Peak> peaks = series.inject(standard, 1.0, 100 + level);
        Identification id;
        ASSERT_EQ(ComponentIdentifier::identify(peaks, series.components, id), Status::Ok);
        ASSERT_EQ(Quantitation::standardPoints(peaks, id, series.components, standard, points), Status::Ok);
    }
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].size(), 5u);
    EXPECT_EQ(points[2].size(), 5u);
    // Lowest level: 1.0 · 10 of analyte over 10.0 · 10 of internal standard.
    EXPECT_NEAR(points[2][0].amount, 0.1, 1e-12); // ratio of amounts to the internal standard

    std::vector<CalibrationCurve> curves(3);
    for (std::size_t c : {0u, 2u}) {
        ASSERT_EQ(CalibrationCurve::fit(points[c], FitType::Linear, Weighting::None, curves[c]), Status::Ok);
        EXPECT_GT(curves[c].rSquared(), 0.999) << c;
    }
    // The internal standard sits at one level in every standard: points, but no line through them.
    EXPECT_EQ(points[1].size(), 5u);

    // Samples run 1.5 % later, injected at half the volume and diluted twofold; one unnamed peak at 12.
    for (double truth : {3.0, 7.5, 15.0}) {
        SCOPED_TRACE(truth);
        const InjectionInfo sample{5.0, 2.0, {truth, 10.0, truth}};
        const std::vector<Peak> peaks = series.inject(sample, 1.015, std::uint64_t(truth * 10), 2.0);
        Identification id;
        ASSERT_EQ(ComponentIdentifier::identify(peaks, series.components, id), Status::Ok);
        // amounts has one entry per peak, so amounts[c] below is component c only while peaks and
        // components map one to one in this order.
        ASSERT_EQ(id.peakOfComponent, (std::vector<int>{0, 1, 2}));
        InjectionInfo known = sample;
        known.concentrations = {NAN, 10.0, NAN}; // only the internal standard is known in a sample
        std::vector<PeakAmount> amounts;
        // The 0 lends component 0's curve to peaks without a component.
        ASSERT_EQ(Quantitation::quantitate(peaks, id, series.components, curves, known, 0, amounts),
                  Status::Ok);
        ASSERT_EQ(amounts.size(), 4u);
        for (std::size_t c : {0u, 2u}) {
            EXPECT_EQ(amounts[c].status, Status::Ok);
            // For truth 3: injected 3 · 5 = 15, times the dilution 2 gives an amount of 30, and
            // over the volume 5 a concentration of 6. The analyte gets there by ratio: noise
            // aside, areas 12 / 15 = 0.8 read as 0.3 on its curve, and times the 50 injected of
            // internal standard that is 15.
            EXPECT_NEAR(amounts[c].injectedAmount, truth * 5.0, 0.01 * truth * 5.0) << c;
            EXPECT_NEAR(amounts[c].amount, truth * 10.0, 0.01 * truth * 10.0) << c;
            EXPECT_NEAR(amounts[c].concentration, truth * 2.0, 0.01 * truth * 2.0) << c;
        }
        // The unnamed peak is quantitated on the external standard's curve: area 2 at factor 0.5.
        EXPECT_EQ(amounts[3].component, -1);
        EXPECT_EQ(amounts[3].status, Status::Ok);
        EXPECT_NEAR(amounts[3].injectedAmount, 4.0, 0.05);
        // 4 lies below the lowest standard, which injected 1.0 · 10 = 10.
        EXPECT_TRUE(amounts[3].extrapolated);

        ASSERT_EQ(Quantitation::quantitate(peaks, id, series.components, curves, known, -1, amounts),
                  Status::Ok);
        EXPECT_EQ(amounts[3].status, Status::NotCalibrated);
        known.concentrations[1] = NAN; // without the internal standard's amount the analyte has none
        ASSERT_EQ(Quantitation::quantitate(peaks, id, series.components, curves, known, -1, amounts),
                  Status::Ok);
        EXPECT_EQ(amounts[2].status, Status::NoInternalStandard);
        // The external standard is not tied to an internal standard, so the missing amount does
        // not touch it.
        EXPECT_EQ(amounts[0].status, Status::Ok);
    }
}

TEST(Quantitation, RejectsInconsistentInput)
{
    Series series;
    // Only the external standard finds a peak; the other two components map to -1.
    const std::vector<Peak> peaks = peaksAt({{3.0, 10.0}});
    Identification id;
    ASSERT_EQ(ComponentIdentifier::identify(peaks, series.components, id), Status::Ok);
    // Unfitted curves do not cause the refusals below: the last call passes the same ones and
    // returns Ok.
    std::vector<CalibrationCurve> curves(3);
    std::vector<PeakAmount> amounts;
    std::vector<std::vector<CalibrationPoint>> points;
    EXPECT_EQ(
        Quantitation::quantitate(peaks, id, series.components, curves, {0.0, 1.0, {1, 1, 1}}, -1, amounts),
        Status::InvalidArgument);
    EXPECT_EQ(Quantitation::quantitate(peaks, id, series.components, curves, {1.0, 1.0, {1}}, -1, amounts),
              Status::InvalidArgument);
    EXPECT_EQ(
        Quantitation::quantitate(peaks, id, series.components, curves, {1.0, 1.0, {1, 1, 1}}, 2, amounts),
        Status::InvalidArgument); // unknown peaks cannot borrow an internal-standard curve
    EXPECT_EQ(Quantitation::standardPoints(peaks, id, series.components, {1.0, -2.0, {1, 1, 1}}, points),
              Status::InvalidArgument);
    // Indices that name no peak or no component.
    const InjectionInfo injection{1.0, 1.0, {1, 1, 1}};
    // Each copy starts from valid data, so that a single index is wrong at a time: component 5 of
    // three, then peak 5 of one, then internal standard 7.
    Identification wrong = id;
    wrong.componentOfPeak = {5};
    EXPECT_EQ(Quantitation::quantitate(peaks, wrong, series.components, curves, injection, -1, amounts),
              Status::InvalidArgument);
    wrong = id;
    wrong.peakOfComponent[0] = 5;
    EXPECT_EQ(Quantitation::standardPoints(peaks, wrong, series.components, injection, points),
              Status::InvalidArgument);
    EXPECT_EQ(Quantitation::quantitate(peaks, wrong, series.components, curves, injection, -1, amounts),
              Status::InvalidArgument);
    std::vector<Component> badStandard = series.components;
    badStandard[2].internalStandard = 7;
    EXPECT_EQ(Quantitation::standardPoints(peaks, id, badStandard, injection, points),
              Status::InvalidArgument);
    EXPECT_EQ(Quantitation::quantitate(peaks, id, badStandard, curves, injection, -1, amounts),
              Status::InvalidArgument);

    // Valid input succeeds as a whole; what a single peak lacks shows in its own status.
    ASSERT_EQ(Quantitation::quantitate(peaks, id, series.components, curves, injection, -1, amounts),
              Status::Ok);
    EXPECT_EQ(amounts[0].status, Status::NotCalibrated); // an empty curve
}
