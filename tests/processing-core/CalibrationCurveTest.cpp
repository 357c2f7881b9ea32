// Calibration fits and their inverses.
#include <cmath>
#include <gtest/gtest.h>
#include <processing/core/CalibrationCurve.h>

using namespace kw::proc;

namespace {

// Evaluates c[0] + c[1]·x + c[2]·x² + c[3]·x³ by Horner's rule at each amount, so the points carry
// no scatter. c must hold four entries, as c[3] is read whatever the degree; lower degrees are
// padded with zeros. With {-3.25, 87.5, 0, 0}, amount 2 gives 171.75.
std::vector<CalibrationPoint> onCurve(const std::vector<double>& c, const std::vector<double>& amounts)
{
    std::vector<CalibrationPoint> points;
    for (double x : amounts)
        points.push_back({x, c[0] + x * (c[1] + x * (c[2] + x * c[3]))});
    return points;
}

// The tolerance is a fraction of the expected value: 1e-9 at 50 allows 5e-8. The 1e-300 floor
// leaves practically no room when zero is expected, and a NaN fails because it compares false.
void expectRelative(double actual, double expected, double tolerance, const char* what)
{
    EXPECT_LE(std::abs(actual - expected), tolerance * std::max(std::abs(expected), 1e-300))
        << what << ": " << actual << " vs " << expected;
}

} // namespace

// Points lying exactly on a curve leave no residuals to weigh against each other, so every
// weighting has to return the same coefficients.
TEST(CalibrationCurve, EveryFitRecoversExactCurvesAndInvertsThem)
{
    struct Case
    {
        FitType type;
        std::vector<double> coefficients;
    };
    // The response factor and the line through zero have no intercept, so theirs is 0. The inverse
    // has to stay unique up to amount 70: the quadratic turns only at x = 80, and the cubic's
    // slope 900 - 6x + 0.012x² has no real root.
    const std::vector<Case> cases = {
        {FitType::ResponseFactor, {0.0, 1234.5, 0.0, 0.0}},
        {FitType::LinearThroughZero, {0.0, 0.0625, 0.0, 0.0}},
        {FitType::Linear, {-3.25, 87.5, 0.0, 0.0}},
        {FitType::Quadratic, {12.0, 40.0, -0.25, 0.0}},
        {FitType::Cubic, {-5.0, 900.0, -3.0, 0.004}},
    };
    // The amounts are above zero because the inverse-x weights divide by them. Six levels are more
    // than the four a cubic needs, and 50 is the top of the calibrated range.
    const std::vector<double> amounts = {0.5, 2.0, 5.0, 12.5, 25.0, 50.0};
    for (const Case& c : cases) {
        for (Weighting w : {Weighting::None, Weighting::InverseX, Weighting::InverseX2, Weighting::InverseY,
                            Weighting::InverseY2}) {
            SCOPED_TRACE("fit " + std::to_string(int(c.type)) + ", weighting " + std::to_string(int(w)));
            CalibrationCurve curve;
            ASSERT_EQ(CalibrationCurve::fit(onCurve(c.coefficients, amounts), c.type, w, curve), Status::Ok);
            // A coefficient of zero has no relative error, so it is held to an absolute limit
            // scaled by the slope: about 1.2e-6 for the slope 1234.5.
            for (std::size_t k = 0; k < 4; ++k)
                if (c.coefficients[k] != 0.0)
                    expectRelative(curve.coefficients()[k], c.coefficients[k], 1e-9, "coefficient");
                else
                    EXPECT_NEAR(curve.coefficients()[k], 0.0, 1e-9 * std::abs(c.coefficients[1]));
            EXPECT_NEAR(curve.rSquared(), 1.0, 1e-12);
            // 0.5 and 50 are the end levels, 3 and 20 lie between levels, and 70 lies beyond the
            // last one.
            for (double x : {0.5, 3.0, 20.0, 50.0, 70.0}) {
                double amount = 0.0;
                // Starts as true so that a call which left the flag alone would fail for the
                // amounts inside the range.
                bool extrapolated = true;
                ASSERT_EQ(curve.amount(curve.response(x), amount, &extrapolated), Status::Ok);
                expectRelative(amount, x, 1e-9, "inverse");
                // The top level itself counts as inside the range; only 70 is extrapolated.
                EXPECT_EQ(extrapolated, x > 50.0);
            }
        }
    }
}

// The points come unsorted and with a repeated amount, so the fit has to order the levels 1, 5, 10
// and 20 itself before joining them.
TEST(CalibrationCurve, PointToPointJoinsTheLevelMeans)
{
    // Two replicates at 10 average to 21; responses rise, so every response has one amount.
    const std::vector<CalibrationPoint> points = {
        {1.0, 3.0}, {10.0, 20.0}, {10.0, 22.0}, {5.0, 11.0}, {20.0, 30.0}};
    CalibrationCurve curve;
    ASSERT_EQ(CalibrationCurve::fit(points, FitType::PointToPoint, Weighting::None, curve), Status::Ok);
    ASSERT_EQ(curve.nodes().size(), 4u);
    EXPECT_DOUBLE_EQ(curve.response(10.0), 21.0);
    // Halfway between (5, 11) and (10, 21).
    EXPECT_DOUBLE_EQ(curve.response(7.5), 16.0);
    // The slope from (10, 21) to (20, 30) is 0.9, so 21 + 0.9·20 = 39.
    EXPECT_DOUBLE_EQ(curve.response(30.0), 39.0); // the last segment extended
    // Residuals keep the order of the points as given, not of the sorted levels: entry 1 is the
    // replicate (10, 20), and 20 - 21 = -1.
    EXPECT_DOUBLE_EQ(curve.residuals()[1], -1.0);
    double amount = 0.0;
    ASSERT_EQ(curve.amount(16.0, amount), Status::Ok);
    EXPECT_DOUBLE_EQ(amount, 7.5);
    // The first segment rises by 2 per unit from (1, 3), so response 1 is met at amount 0.
    ASSERT_EQ(curve.amount(1.0, amount), Status::Ok);
    EXPECT_DOUBLE_EQ(amount, 0.0); // below the first level along the first segment

    // The fit accepts a falling segment; only the inverse fails. Response 10 is met at 4.5 on the
    // way up to 11 and at 7.5 on the way down to 9.
    ASSERT_EQ(CalibrationCurve::fit({{1.0, 3.0}, {5.0, 11.0}, {10.0, 9.0}}, FitType::PointToPoint,
                                    Weighting::None, curve),
              Status::Ok);
    EXPECT_EQ(curve.amount(10.0, amount), Status::NotMonotonic);
    // A refused inverse overwrites the amount, so the result of an earlier call can't be taken for
    // this one's.
    EXPECT_TRUE(std::isnan(amount));
}

// Linear with 1/x weighting through (1, 2), (2, 3), (4, 9): weights 1, 1/2, 1/4 give the normal equations
// [7/4 3; 3 7]·[c0 c1] = [23/4 14], so c0 = -7/13 and c1 = 29/13; the residuals are 4/13, -12/13 and
// 8/13, the weighted residual sum 8/13 and the weighted total sum about the weighted mean 23/7 is 483/49.
TEST(CalibrationCurve, WeightedLinearFitSolvedByHand)
{
    CalibrationCurve curve;
    ASSERT_EQ(CalibrationCurve::fit({{1.0, 2.0}, {2.0, 3.0}, {4.0, 9.0}}, FitType::Linear,
                                    Weighting::InverseX, curve),
              Status::Ok);
    EXPECT_NEAR(curve.coefficients()[0], -7.0 / 13.0, 1e-12);
    EXPECT_NEAR(curve.coefficients()[1], 29.0 / 13.0, 1e-12);
    // Residuals are response minus fitted value, without the weight: at amount 1 the line gives
    // 22/13, and 2 - 22/13 = 4/13.
    ASSERT_EQ(curve.residuals().size(), 3u);
    EXPECT_NEAR(curve.residuals()[0], 4.0 / 13.0, 1e-12);
    EXPECT_NEAR(curve.residuals()[1], -12.0 / 13.0, 1e-12);
    EXPECT_NEAR(curve.residuals()[2], 8.0 / 13.0, 1e-12);
    EXPECT_NEAR(curve.rSquared(), 1.0 - (8.0 / 13.0) / (483.0 / 49.0), 1e-12);

    // Without weighting the same points give the ordinary line: c1 = Sxy/Sxx = (34/3)/(14/3), c0 = -1.
    ASSERT_EQ(
        CalibrationCurve::fit({{1.0, 2.0}, {2.0, 3.0}, {4.0, 9.0}}, FitType::Linear, Weighting::None, curve),
        Status::Ok);
    EXPECT_NEAR(curve.coefficients()[1], 17.0 / 7.0, 1e-12);
    EXPECT_NEAR(curve.coefficients()[0], -1.0, 1e-12);
}

TEST(CalibrationCurve, ReportsWhyItCannotFitOrInvert)
{
    CalibrationCurve curve;
    double amount = 0.0;
    EXPECT_EQ(curve.amount(10.0, amount), Status::NotCalibrated);

    struct FitCase
    {
        std::vector<CalibrationPoint> points;
        FitType type;
        Weighting weighting;
        Status status;
    };
    // Levels are distinct amounts, so two points at amount 1 count as one, and a lone point at
    // amount 0 gives no response factor. A zero amount or response makes the matching inverse
    // weight infinite.
    const std::vector<FitCase> fits = {
        {{{1, 1}, {2, 2}, {3, 3}}, FitType::Cubic, Weighting::None, Status::TooFewLevels},
        {{{1, 1}, {1, 2}}, FitType::Linear, Weighting::None, Status::TooFewLevels},
        {{{0, 0}}, FitType::ResponseFactor, Weighting::None, Status::TooFewLevels},
        {{{0, 1}, {2, 2}}, FitType::Linear, Weighting::InverseX, Status::InvalidWeight},
        {{{1, 0}, {2, 2}}, FitType::Linear, Weighting::InverseY2, Status::InvalidWeight},
        {{{1, NAN}, {2, 2}}, FitType::Linear, Weighting::None, Status::InvalidArgument},
        {{{1, 0}, {2, 0}, {3, 0}}, FitType::Linear, Weighting::None, Status::SingularFit}, // no response
        {{{1, 0}, {2, 0}}, FitType::ResponseFactor, Weighting::None, Status::SingularFit},
    };
    for (const FitCase& f : fits) {
        EXPECT_EQ(CalibrationCurve::fit(f.points, f.type, f.weighting, curve), f.status);
        EXPECT_FALSE(curve.valid());
    }

    // y = 100 + 20x − x² turns at x = 10 with y = 200.
    const std::vector<double> turning = {100.0, 20.0, -1.0, 0.0};
    // All levels lie left of the turn at 10, so the inverse follows the rising branch: 199 is met
    // at 9 and at 11, and 9 is the answer.
    ASSERT_EQ(
        CalibrationCurve::fit(onCurve(turning, {1, 2, 4, 6}), FitType::Quadratic, Weighting::None, curve),
        Status::Ok);
    EXPECT_EQ(curve.amount(200.5, amount), Status::NotInvertible); // above the top of the branch
    EXPECT_TRUE(std::isnan(amount));
    ASSERT_EQ(curve.amount(199.0, amount), Status::Ok); // on the rising branch, extrapolated
    EXPECT_NEAR(amount, 9.0, 1e-9);
    // These levels span the turn. Response 150 is met near 2.93 and 17.07, and although only the
    // first lies within 1 to 16, the inverse is still refused.
    ASSERT_EQ(CalibrationCurve::fit(onCurve(turning, {1, 4, 8, 12, 16}), FitType::Quadratic, Weighting::None,
                                    curve),
              Status::Ok);
    EXPECT_EQ(curve.amount(150.0, amount), Status::NotMonotonic); // turns inside the calibrated range

    // Equal responses other than zero do give a fit, unlike the all-zero ones above, but with
    // slope 0 no single amount belongs to response 5.
    ASSERT_EQ(CalibrationCurve::fit({{1, 5}, {2, 5}, {3, 5}}, FitType::Linear, Weighting::None, curve),
              Status::Ok);
    EXPECT_EQ(curve.amount(5.0, amount), Status::NotInvertible); // a flat line
}
