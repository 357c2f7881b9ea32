// The slice lists the distribution table offers, made from a log-normal polymer whose averages are known
// in closed form: with the weight distribution normal in ln M (centre mu, width s),
// Mn = e^(mu - s²/2), Mw = e^(mu + s²/2), Mz = e^(mu + 3s²/2), Mz+1 = e^(mu + 5s²/2).
#include <cmath>
#include <gtest/gtest.h>
#include <model/data/Dists.h>

namespace {

constexpr double kMu = 11.5, kS = 0.6;

// Slices every 0.01 min from 4 to 24 min along log10 M = 8 - 0.25 t.
Dists logNormal()
{
    Dists d;
    for (int i = 0; i <= 2000; ++i) {
        GpcSliceRow s;
        s.time = 4.0 + 0.01 * i;
        s.molarMass = std::pow(10.0, 8.0 - 0.25 * s.time);
        const double z = (std::log(s.molarMass) - kMu) / kS;
        s.height = std::exp(-0.5 * z * z);
        s.intrinsicViscosity = 0.02 * std::pow(s.molarMass, 0.7);
        s.radius = NAN;
        d.slices.push_back(s);
    }
    return d;
}

double field(const Dist& row, int id)
{
    return *const_cast<Dist&>(row).computed.Of(Dist::kFields, id);
}

} // namespace

TEST(DistsSlices, EvenSlicesSpanTheStoredOnesAndInterpolateThem)
{
    const Dists d = logNormal();
    for (const int count : {2, 50, 100}) {
        const auto n = count == 100 ? d.Only100Slices() : d.OnlyNSlices(count);
        ASSERT_TRUE(n);
        ASSERT_EQ(n->slices.size(), std::size_t(count));
        EXPECT_DOUBLE_EQ(n->slices.front().time, 4.0);
        EXPECT_NEAR(n->slices.back().time, 24.0, 1e-9);
        for (const GpcSliceRow& s : n->slices) {
            ASSERT_NEAR(std::log10(s.molarMass), 8.0 - 0.25 * s.time, 1e-9);
            ASSERT_NEAR(s.intrinsicViscosity, 0.02 * std::pow(s.molarMass, 0.7), 1e-3 * s.intrinsicViscosity);
            ASSERT_TRUE(std::isnan(s.radius));
        }
    }
    EXPECT_FALSE(d.OnlyNSlices(1));
    EXPECT_FALSE(Dists().Only100Slices());
    EXPECT_FALSE(Dists().OnlyMWMarkerSlices());
}

TEST(DistsSlices, MomentSlicesLieAtTheClosedFormAverages)
{
    const auto moments = logNormal().OnlyMomentSlices();
    ASSERT_TRUE(moments);
    ASSERT_EQ(moments->slices.size(), 4u);
    // In elution order: the largest average first.
    const double expected[] = {std::exp(kMu + 2.5 * kS * kS), std::exp(kMu + 1.5 * kS * kS),
                               std::exp(kMu + 0.5 * kS * kS), std::exp(kMu - 0.5 * kS * kS)};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(moments->slices[i].molarMass, expected[i], 1e-3 * expected[i]) << "average " << i;
}

TEST(DistsSlices, MarkerSlicesAreAtOneTwoAndFiveOfEachDecadeInside)
{
    Dists d = logNormal();
    d.slices.resize(1201); // 4 to 16 min: 10^7 down to 10^4
    const auto markers = d.OnlyMWMarkerSlices();
    ASSERT_TRUE(markers);
    std::vector<double> masses;
    for (const GpcSliceRow& s : markers->slices)
        masses.push_back(std::round(s.molarMass));
    EXPECT_EQ(masses, (std::vector<double>{1e7, 5e6, 2e6, 1e6, 5e5, 2e5, 1e5, 5e4, 2e4, 1e4}));
}

TEST(DistsSlices, TableRowsCarryFractionsThatAddUp)
{
    const auto n = logNormal().OnlyNSlices(50);
    const std::vector<Dist> rows = n->TableRows();
    ASSERT_EQ(rows.size(), 50u);
    double sum = 0.0;
    for (const Dist& row : rows)
        sum += field(row, 31781);
    EXPECT_NEAR(sum, 1.0, 1e-9);
    EXPECT_EQ(field(rows[0], 31772), 1.0);
    EXPECT_NEAR(field(rows[0], 31776), 7.0, 1e-9);
    // The cumulative distribution counts from the low masses, which elute last.
    EXPECT_NEAR(field(rows.back(), 31779), field(rows.back(), 31781) * 100.0, 1e-6);
    EXPECT_NEAR(field(rows.front(), 31779), 100.0, 1e-6);
    EXPECT_EQ(field(rows[0], 31785), FieldDef::kUnsetDouble);
}
