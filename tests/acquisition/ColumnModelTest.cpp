#include <cmath>
#include <gtest/gtest.h>
#include <instruments/InstrumentCatalogue.h>
#include <servers/acquisition/ColumnModel.h>
#include <servers/acquisition/MassScan.h>

TEST(ColumnModel, PeaksHaveUnitAreaAndTailAfterTheirCentre)
{
    // Including tails far longer and far shorter than the width, where a naive formula overflows.
    const struct
    {
        double sigma, tau;
    } shapes[] = {{0.03, 0.0}, {0.03, 1e-5}, {0.03, 0.02}, {0.02, 0.5}, {0.05, 0.001}};
    for (const auto& s : shapes) {
        double area = 0.0;
        const double dt = 1e-4;
        for (double t = 0.0; t < 10.0; t += dt) {
            const double y = ColumnModel::Emg(t, 2.0, s.sigma, s.tau);
            ASSERT_TRUE(std::isfinite(y)) << s.sigma << " " << s.tau << " at " << t;
            area += y * dt;
        }
        EXPECT_NEAR(area, 1.0, 1e-3) << s.sigma << " " << s.tau;
    }
    ColumnModel model;
    for (std::size_t i = 0; i < model.Components().size(); ++i)
        EXPECT_GT(model.ApexTime(i), model.Components()[i].retention);
}

TEST(ColumnModel, SimulationFileRulesAndSamples)
{
    ColumnModel model;
    QString error;
    EXPECT_FALSE(model.LoadJson("{", &error));
    EXPECT_FALSE(model.LoadJson(R"({"components": []})", &error));
    EXPECT_FALSE(model.LoadJson(R"({"components": [{"name": "A", "sigma": 0}]})", &error));
    EXPECT_FALSE(
        model.LoadJson(R"({"components": [{"name": "A", "mass": 180, "fragments": [[0, 1]]}]})", &error));
    EXPECT_EQ(model.Components().size(), 3u) << "a refused file leaves the model as it was";

    ASSERT_TRUE(model.LoadJson(R"({"components": [{"name": "A", "retention": 1, "lambdaMax": 250},
                                                  {"name": "B", "retention": 2}],
                                   "samples": {"Only B": {"B": 2}}})",
                               &error))
        << error.toStdString();
    EXPECT_EQ(model.AmountsFor(QStringLiteral("Only B")), (ColumnModel::Amounts{0.0, 2.0}));
    EXPECT_EQ(model.AmountsFor(QStringLiteral("anything")), (ColumnModel::Amounts{1.0, 1.0}));
    // Twice the volume, twice the signal; off the absorbance maximum, less of it.
    const ColumnModel::Amounts a{1.0, 0.0};
    EXPECT_NEAR(model.Signal(a, 20.0, 1.0, 250.0), 2 * model.Signal(a, 10.0, 1.0, 250.0), 1e-12);
    EXPECT_LT(model.Signal(a, 10.0, 1.0, 300.0), model.Signal(a, 10.0, 1.0, 250.0));
}

TEST(ColumnModel, AMassScanHoldsEachComponentsIonsAsItElutes)
{
    ColumnModel model;
    QString error;
    ASSERT_TRUE(model.LoadJson(R"({"components": [{"name": "A", "retention": 1, "mass": 180,
                                                   "fragments": [[137, 0.5]]},
                                                  {"name": "B", "retention": 2}]})",
                               &error))
        << error.toStdString();
    EXPECT_EQ(model.Components()[1].ions, (std::vector<std::pair<double, double>>{{190.0, 1.0}}))
        << "without a mass: 150 + 40 x its index";
    std::mt19937_64 noise(1);
    std::normal_distribution<double> gauss;
    std::vector<double> scan(101);
    MassScan::Fill(model, {1.0, 1.0}, 10.0, 1.0, 100.0, 101, 2.0, noise, gauss, scan.data());
    const double eluted = 2.0 * ColumnModel::Emg(1.0, 1.0, 0.03, 0.0);
    for (std::size_t m = 0; m < scan.size(); ++m)
        EXPECT_NEAR(scan[m], m == 80 ? eluted : m == 37 ? eluted / 2 : 0.0, 1e-9 * eluted) << 100 + m;
}

TEST(ColumnModel, EveryGpcDetectorSeesTheSamePolymer)
{
    // A polymer of log-normal width 0.5 about 100 kg/mol at 2 mg/mL; 100 µL inject 200 µg.
    ColumnModel model;
    QString error;
    ASSERT_TRUE(model.LoadJson(
        R"({"gpc": {"curve": [9.0, -0.35], "flow": 1.0, "wavelength": 658, "solventIndex": 1.407},
                                   "polymers": [{"name": "PS", "m0": 1e5, "sigma": 0.5, "k": 0.0141, "alpha": 0.7,
                                                 "dndc": 0.185, "rgPrefactor": 0.014, "rgExponent": 0.588}],
                                   "samples": {"Broad": {"PS": 2.0}}})",
        &error))
        << error.toStdString();
    const ColumnModel::Amounts amounts = model.AmountsFor(QStringLiteral("Broad"));
    ASSERT_EQ(amounts, (ColumnModel::Amounts{2.0}));
    // The refractive signal over dn/dc, times the flow, adds up to the mass injected.
    double mass = 0.0;
    const double dt = 0.001;
    for (double t = 2.0; t < 26.0; t += dt)
        mass += model.PolymerSignal(amounts, 100.0, t, QStringLiteral("refractive"), 0.0) / 0.185 * 1.0 * dt;
    EXPECT_NEAR(mass / 200e-6, 1.0, 1e-3);

    // At the peak (M = 1e5 at t = 4/0.35 min): eta_sp/c = k·M^alpha; R/(K*·c·M) = P(θ), 1 at 0°, falling.
    const double t = 4.0 / 0.35,
                 c = model.PolymerSignal(amounts, 100.0, t, QStringLiteral("refractive"), 0.0) / 0.185;
    EXPECT_NEAR(model.PolymerSignal(amounts, 100.0, t, QStringLiteral("viscosity"), 0.0) / c,
                0.0141 * std::pow(1e5, 0.7), 1e-9 * c);
    const double kStar =
        4 * M_PI * M_PI * 1.407 * 1.407 * 0.185 * 0.185 / (std::pow(658e-7, 4) * 6.02214076e23);
    const double p45 =
        model.PolymerSignal(amounts, 100.0, t, QStringLiteral("scattering"), 45.0) / (kStar * c * 1e5);
    const double p135 =
        model.PolymerSignal(amounts, 100.0, t, QStringLiteral("scattering"), 135.0) / (kStar * c * 1e5);
    EXPECT_LT(p45, 1.0);
    EXPECT_GT(p45, 0.9);
    EXPECT_LT(p135, p45);
    // Detectors that measure no polymer see none; a sample of small molecules gives no polymer signal.
    EXPECT_EQ(model.PolymerSignal(amounts, 100.0, t, QString(), 0.0), 0.0);
    EXPECT_FALSE(model.LoadJson(R"({"polymers": [{"name": "PS", "m0": 0}]})", &error));
    ColumnModel small;
    EXPECT_EQ(small.PolymerSignal(small.AmountsFor(QStringLiteral("x")), 10.0, 1.0,
                                  QStringLiteral("refractive"), 0.0),
              0.0);
}

// What a newcomer sees on the simulated UV detector: peaks of tens to hundreds of mAU (1 V per absorbance
// unit) on a baseline with tens of µV of noise, in the µV the peak tables head their columns with.
TEST(ColumnModel, TheDefaultColumnOnTheUvDetectorGivesRealisticMicrovolts)
{
    const InstrumentType* uv = InstrumentCatalogue::Instance().Find(4);
    ASSERT_NE(uv, nullptr);
    ASSERT_EQ(uv->channels.size(), 1u);
    const InstrumentChannel& channel = uv->channels.front();
    EXPECT_EQ(channel.units, QStringLiteral("µV"));
    const ColumnModel model;
    const ColumnModel::Amounts amounts = model.AmountsFor(QStringLiteral("any sample"));
    double highest = 0.0;
    for (double t = 0.0; t < 5.0; t += 0.001)
        highest = std::max(highest, channel.scale * model.Signal(amounts, 10.0, t, channel.wavelength));
    EXPECT_GT(highest, 1.0e4) << "at least 10 mAU";
    EXPECT_LT(highest, 1.0e6) << "below 1 AU";
    const double noise = channel.scale * model.GetBaseline().noise;
    EXPECT_GE(noise, 5.0);
    EXPECT_LE(noise, 100.0);
}
