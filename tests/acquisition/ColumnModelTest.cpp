#include <cmath>
#include <gtest/gtest.h>
#include <servers/acquisition/ColumnModel.h>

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
