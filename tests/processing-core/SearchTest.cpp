// Library search: the entry equal to the query comes first with the best value, the scale takes the
// query onto a scaled entry, grids and ranges are respected, and bad input is refused.
#include <cmath>
#include <gtest/gtest.h>
#include <processing/core/Search.h>
#include <utility>
#include <vector>

using namespace kw::proc;

namespace {

// A UV band: a Gaussian of height 1 at `centre` nm, sampled every `step` nm from `start`.
std::vector<double> band(double centre, double width, double start, double step, int count, double height = 1.0)
{
    std::vector<double> values(std::size_t(count), 0.0);
    for (int i = 0; i < count; ++i) {
        const double d = (start + i * step - centre) / width;
        values[std::size_t(i)] = height * std::exp(-0.5 * d * d);
    }
    return values;
}

struct UvLibrary
{
    std::vector<std::vector<double>> values;
    std::vector<UvSpectrumSpan> spans;

    // Spans point into `values`, so they are taken afresh after every addition.
    void add(std::vector<double> v, double start = 200.0, double step = 1.0)
    {
        grids.push_back({start, step});
        values.push_back(std::move(v));
        spans.clear();
        for (std::size_t i = 0; i < values.size(); ++i)
            spans.push_back({grids[i].first, grids[i].second, values[i]});
    }

private:
    std::vector<std::pair<double, double>> grids;
};

} // namespace

TEST(Search, UvEntryEqualToTheQueryComesFirstWithTheBestValueAndItsScale)
{
    UvLibrary library;
    library.add(band(230.0, 15.0, 200.0, 1.0, 201));
    library.add(band(260.0, 20.0, 200.0, 1.0, 201, 3.0)); // the query's shape, three times as high
    library.add(band(300.0, 25.0, 200.0, 1.0, 201));
    const std::vector<double> query = band(260.0, 20.0, 200.0, 1.0, 201);

    for (const UvMeasure measure : {UvMeasure::ContrastAngle, UvMeasure::Correlation}) {
        SearchParams params;
        params.uvMeasure = measure;
        params.hitCount = 2;
        std::vector<SearchHit> hits;
        ASSERT_EQ(Search(params).searchUv({200.0, 1.0, query}, library.spans, hits), Status::Ok);
        ASSERT_EQ(hits.size(), 2u);
        EXPECT_EQ(hits[0].entry, 1u);
        EXPECT_NEAR(hits[0].quality, 1000.0, 1e-6);
        EXPECT_NEAR(hits[0].value, measure == UvMeasure::ContrastAngle ? 0.0 : 1.0, 1e-5);
        EXPECT_NEAR(hits[0].scale, 3.0, 1e-9);
        EXPECT_LT(hits[1].quality, hits[0].quality);
    }
}

TEST(Search, UvComparesOverTheCommonRangeOfOtherGrids)
{
    // The entry covers 240-340 nm every 2 nm: compared at the query's wavelengths inside that range.
    UvLibrary library;
    library.add(band(260.0, 20.0, 240.0, 2.0, 51), 240.0, 2.0);
    const std::vector<double> query = band(260.0, 20.0, 200.0, 1.0, 201);
    std::vector<SearchHit> hits;
    ASSERT_EQ(Search(SearchParams{}).searchUv({200.0, 1.0, query}, library.spans, hits), Status::Ok);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_LT(hits[0].value, 0.1); // degrees: interpolation of a smooth band
    EXPECT_NEAR(hits[0].scale, 1.0, 1e-3);

    // A search range outside the entry leaves nothing in common.
    SearchParams outside;
    outside.rangeStart = 350.0;
    outside.rangeEnd = 400.0;
    ASSERT_EQ(Search(outside).searchUv({200.0, 1.0, query}, library.spans, hits), Status::Ok);
    EXPECT_TRUE(hits.empty());
}

TEST(Search, UvDerivativeIgnoresAnOffsetAndTheThresholdDropsPoorHits)
{
    // The same band on a constant background: the plain angle sees it, the first derivative does not.
    std::vector<double> shifted = band(260.0, 20.0, 200.0, 1.0, 201);
    for (double& v : shifted)
        v += 0.5;
    UvLibrary library;
    library.add(shifted);
    library.add(band(330.0, 10.0, 200.0, 1.0, 201));
    const std::vector<double> query = band(260.0, 20.0, 200.0, 1.0, 201);

    SearchParams plain;
    plain.hitCount = 5;
    std::vector<SearchHit> hits;
    ASSERT_EQ(Search(plain).searchUv({200.0, 1.0, query}, library.spans, hits), Status::Ok);
    ASSERT_FALSE(hits.empty());
    EXPECT_GT(hits[0].value, 10.0);

    SearchParams derived = plain;
    derived.derivative = 1;
    derived.smoothWidth = 5;
    derived.threshold = 900.0;
    ASSERT_EQ(Search(derived).searchUv({200.0, 1.0, query}, library.spans, hits), Status::Ok);
    ASSERT_EQ(hits.size(), 1u); // the other band falls below the threshold
    EXPECT_EQ(hits[0].entry, 0u);
    EXPECT_LT(hits[0].value, 1.0);
}

TEST(Search, UvPassesOverUnusableEntriesAndAFlatQueryFindsNothing)
{
    UvLibrary library;
    library.add(std::vector<double>(201, 0.0));                                    // no signal
    library.add({1.0, 2.0});                                                       // two points in common
    library.add({1.0, std::nan(""), 3.0, 4.0});                                    // not finite
    library.add(band(260.0, 20.0, 200.0, 1.0, 201));
    const std::vector<double> query = band(260.0, 20.0, 200.0, 1.0, 201);
    std::vector<SearchHit> hits;
    ASSERT_EQ(Search(SearchParams{}).searchUv({200.0, 1.0, query}, library.spans, hits), Status::Ok);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].entry, 3u);

    const std::vector<double> flat(201, 0.0);
    ASSERT_EQ(Search(SearchParams{}).searchUv({200.0, 1.0, flat}, library.spans, hits), Status::Ok);
    EXPECT_TRUE(hits.empty());
}

TEST(Search, MsForwardAndReverseMatches)
{
    const std::vector<double> masses{41, 43, 57, 71, 85};
    const std::vector<double> intensities{30, 100, 80, 40, 20};
    // The query holds the compound plus a co-eluting ion at 149.
    const std::vector<double> queryMasses{41, 43, 57, 71, 85, 149};
    const std::vector<double> queryIntensities{30, 100, 80, 40, 20, 100};
    const std::vector<double> otherMasses{44, 91, 92};
    const std::vector<double> otherIntensities{10, 100, 60};
    // Fractional masses of one nominal mass add up: 42.8 + 43.2 is the 100 of mass 43.
    const std::vector<double> splitMasses{41, 42.8, 43.2, 57, 71, 85};
    const std::vector<double> splitIntensities{30, 60, 40, 80, 40, 20};
    const std::vector<MsSpectrumSpan> library{{otherMasses, otherIntensities},
                                              {masses, intensities},
                                              {splitMasses, splitIntensities}};

    SearchParams forward;
    std::vector<SearchHit> hits;
    ASSERT_EQ(Search(forward).searchMs({queryMasses, queryIntensities}, library, hits), Status::Ok);
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(hits[0].entry, 1u);
    EXPECT_EQ(hits[1].entry, 2u);
    EXPECT_EQ(hits[0].value, hits[1].value);
    EXPECT_LT(hits[0].value, 999.0); // the foreign ion costs the forward match
    EXPECT_EQ(hits[0].reverse, 999.0);

    SearchParams reverse;
    reverse.msReverse = true;
    reverse.threshold = 900.0;
    ASSERT_EQ(Search(reverse).searchMs({queryMasses, queryIntensities}, library, hits), Status::Ok);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].quality, 999.0);

    ASSERT_EQ(Search(forward).searchMs({masses, intensities}, library, hits), Status::Ok);
    EXPECT_EQ(hits[0].value, 999.0);
}

TEST(Search, BadParametersAndInputAreRefused)
{
    const std::vector<double> values{1.0, 2.0, 3.0};
    const std::vector<double> two{1.0, 2.0};
    std::vector<SearchHit> hits{SearchHit{}};
    SearchParams noHits;
    noHits.hitCount = 0;
    EXPECT_EQ(Search(noHits).searchUv({200.0, 1.0, values}, {}, hits), Status::InvalidArgument);
    EXPECT_TRUE(hits.empty());
    SearchParams thirdDerivative;
    thirdDerivative.derivative = 3;
    EXPECT_EQ(Search(thirdDerivative).searchUv({200.0, 1.0, values}, {}, hits), Status::InvalidArgument);
    SearchParams backwards;
    backwards.rangeStart = 300.0;
    backwards.rangeEnd = 200.0;
    EXPECT_EQ(Search(backwards).searchMs({values, values}, {}, hits), Status::InvalidArgument);
    EXPECT_EQ(Search(SearchParams{}).searchUv({200.0, 0.0, values}, {}, hits), Status::InvalidArgument);
    EXPECT_EQ(Search(SearchParams{}).searchMs({values, two}, {}, hits), Status::InvalidArgument);
}
