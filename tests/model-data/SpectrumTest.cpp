// Spectra taken out of 3D data and prepared for display: the nearest spectrum to a time, shown at that
// time plus the offset; Savitzky-Golay smoothing and derivatives as the published filters give them,
// exact for polynomials up to the fitted order even at the ends; boxcar means; and the arithmetic of
// the blend (products, sums and quotients over a second spectrum's own axis).
#include <gtest/gtest.h>
#include <model/data/Chrom3DPDA.h>
#include <model/data/MSSpectrum.h>
#include <model/data/SpectrumFilter.h>
#include <model/data/UVSpectrum.h>

namespace {

using spectrumfilter::Boxcar;
using spectrumfilter::SavitzkyGolay;

// 200-208 nm every 2 nm, a spectrum every 0.5 min from 1 min: absorbance = wavelength + spectrum index.
Chrom3DPDA pdaData()
{
    Chrom3DPDA data;
    data.id = 77;
    data.channel = "PDA";
    data.startTime = 1.0;
    data.sampleInterval = 0.5;
    data.wavelengthStart = 200.0;
    data.wavelengthStep = 2.0;
    data.wavelengthCount = 5;
    for (int s = 0; s < 4; ++s)
        for (int w = 0; w < 5; ++w)
            data.values.push_back(200.0 + 2.0 * w + s);
    return data;
}

TEST(SpectrumTest, TheNearestSpectrumIsTakenAndShownAtItsTimePlusTheOffset)
{
    const Chrom3DPDA data = pdaData();
    const auto spectrum = UVSpectrum::Extract(data, 1.6, 0.25); // nearest: index 1 at 1.5 min
    ASSERT_NE(spectrum, nullptr);
    EXPECT_EQ(spectrum->x, (std::vector<double>{200, 202, 204, 206, 208}));
    EXPECT_EQ(spectrum->raw, (std::vector<double>{201, 203, 205, 207, 209}));
    EXPECT_EQ(spectrum->y, spectrum->raw);
    EXPECT_DOUBLE_EQ(spectrum->retentionTime, 1.75);
    EXPECT_EQ(spectrum->sourceId, 77u);

    for (double outside : {0.5, 3.0}) // before the first spectrum, after the last beyond half a step
        EXPECT_EQ(UVSpectrum::Extract(data, outside, 0.0), nullptr) << outside;
    ASSERT_NE(MSSpectrum::Extract(data, 2.5, 0.0), nullptr);
    EXPECT_EQ(MSSpectrum::Extract(data, 2.5, 0.0)->raw.front(), 203.0);
}

// The published convolution weights, read off as the filter's answer to a unit impulse.
TEST(SpectrumTest, SavitzkyGolayWeightsAreThePublishedOnes)
{
    struct Case
    {
        int width, order, derivative;
        std::vector<double> weights; // centre row, first to last point of the window
    };
    const Case cases[] = {
        {5, 2, 0, {-3 / 35.0, 12 / 35.0, 17 / 35.0, 12 / 35.0, -3 / 35.0}},
        {7, 2, 0, {-2 / 21.0, 3 / 21.0, 6 / 21.0, 7 / 21.0, 6 / 21.0, 3 / 21.0, -2 / 21.0}},
        {5, 2, 1, {-2 / 10.0, -1 / 10.0, 0.0, 1 / 10.0, 2 / 10.0}},
        {5, 2, 2, {2 / 7.0, -1 / 7.0, -2 / 7.0, -1 / 7.0, 2 / 7.0}},
        {5, 4, 2, {-1 / 12.0, 16 / 12.0, -30 / 12.0, 16 / 12.0, -1 / 12.0}},
    };
    for (const Case& c : cases) {
        const int n = 21, centre = 10;
        for (int k = 0; k < c.width; ++k) {
            std::vector<double> impulse(n, 0.0);
            impulse[centre - c.width / 2 + k] = 1.0; // the window's k-th point
            const std::vector<double> out = SavitzkyGolay(impulse, c.width, c.order, c.derivative, 1.0);
            EXPECT_NEAR(out[centre], c.weights[k], 1e-12)
                << "width " << c.width << " order " << c.order << " d" << c.derivative << " weight " << k;
        }
    }
}

TEST(SpectrumTest, DerivativesOfPolynomialsAreExactToTheEndsPerUnitOfTheAxis)
{
    const double step = 2.0;
    std::vector<double> quartic, x;
    for (int i = 0; i < 15; ++i) {
        x.push_back(200.0 + step * i);
        const double t = x.back() - 210.0;
        quartic.push_back(t * t * t * t / 1000.0 - t * t + 3.0 * t);
    }
    const auto exact = [](int d, double t) {
        switch (d) {
        case 0:
            return t * t * t * t / 1000.0 - t * t + 3.0 * t;
        case 1:
            return 4.0 * t * t * t / 1000.0 - 2.0 * t + 3.0;
        case 2:
            return 12.0 * t * t / 1000.0 - 2.0;
        case 3:
            return 24.0 * t / 1000.0;
        default:
            return 24.0 / 1000.0;
        }
    };
    for (int d = 0; d <= 4; ++d) {
        const std::vector<double> out = SavitzkyGolay(quartic, 7, 4, d, step);
        for (std::size_t i = 0; i < x.size(); ++i)
            EXPECT_NEAR(out[i], exact(d, x[i] - 210.0), 1e-9) << "derivative " << d << " at " << x[i];
    }
}

TEST(SpectrumTest, BoxcarTakesTheMeanOfTheWindowShrinkingAtTheEnds)
{
    EXPECT_EQ(Boxcar({3, 6, 9, 12, 15, 30}, 5), (std::vector<double>{6, 7.5, 9, 14.4, 16.5, 19}));
}

TEST(SpectrumTest, DisplaySettingsRecomputeTheShownPointsFromTheRawOnes)
{
    const Chrom3DPDA data = pdaData();
    auto spectrum = UVSpectrum::Extract(data, 1.0, 0.0); // 200, 202, ..., 208 over 200-208 nm
    spectrum->derivative = 1;
    spectrum->width = 5;
    spectrum->filterKind = Spectrum::kSavitzkyGolay;
    spectrum->ReCalc();
    for (double v : spectrum->y)
        EXPECT_NEAR(v, 1.0, 1e-12); // one absorbance unit per nanometre
    spectrum->derivative = 0;
    spectrum->width = 0;
    spectrum->switchB = 1; // the lowest point to zero
    spectrum->switchA = 1; // then scaled to a maximum of 1
    spectrum->ReCalc();
    EXPECT_EQ(spectrum->y, (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
    EXPECT_EQ(spectrum->raw.front(), 200.0) << "the read points stay as read";
}

TEST(SpectrumTest, ArithmeticReadsTheOtherSpectrumOnItsOwnAxis)
{
    const Chrom3DPDA data = pdaData();
    auto a = UVSpectrum::Extract(data, 1.0, 0.0); // 200 ... 208
    UVSpectrum other;                             // 2 at 199 nm rising to 6 at 209 nm, 0 beyond
    other.x = {199.0, 209.0};
    other.raw = {2.0, 6.0};
    other.ReCalc();

    auto sum = a->Clone();
    sum->Merge(&other, 0.5, -10.0); // a/2 - 10 * other
    EXPECT_NEAR(sum->y[0], 100.0 - 10.0 * 2.4, 1e-12);
    EXPECT_NEAR(sum->y[4], 104.0 - 10.0 * 5.6, 1e-12);

    auto product = a->Clone();
    product->Product(nullptr, 2.0);
    EXPECT_EQ(product->y.back(), 416.0);

    auto quotient = a->Clone();
    UVSpectrum zeros;
    zeros.x = {200.0, 208.0};
    zeros.raw = {0.0, 0.0};
    quotient->Quotient(&zeros, 1.0);
    EXPECT_EQ(quotient->y, std::vector<double>(5, 0.0)) << "a division by 0 gives 0, not infinity";
    EXPECT_EQ(quotient->retentionTime, a->retentionTime);
}

TEST(SpectrumTest, AnMsThresholdLeavesOutIonsBelowItsShareOfTheBasePeak)
{
    MSSpectrum ms;
    ms.x = {100, 101, 102, 103};
    ms.raw = {1000, 40, 60, 500};
    ms.threshold = 5.0;
    ms.ReCalc();
    EXPECT_EQ(ms.y, (std::vector<double>{1000, 0, 60, 500}));
}

} // namespace
