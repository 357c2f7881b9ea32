/*
 * Fits a curve of response over amount to calibration points and reads amounts back from it. fit
 * checks the points, weights them and stores either polynomial coefficients in ascending powers,
 * zero where unused, or one averaged node per level for point to point; it then rates the curve
 * through its own response(). amount() goes the other way, by a bracketed search on the polynomial
 * or by the matching segment between nodes. Both directions depend on m_valid, which a successful
 * fit sets, and on the calibrated range stored with it.
 */
#include "CalibrationCurve.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <new>

namespace kw::proc {

namespace {

// The default covers the straight lines; fit asks only for the types it solves by least squares.
int degreeOf(FitType type)
{
    switch (type) {
    case FitType::Quadratic:
        return 2;
    case FitType::Cubic:
        return 3;
    default:
        return 1;
    }
}

// One distinct amount for each free coefficient, or two nodes for a point-to-point segment.
std::size_t levelsNeeded(FitType type)
{
    switch (type) {
    case FitType::ResponseFactor:
    case FitType::LinearThroughZero:
        return 1;
    case FitType::Linear:
    case FitType::PointToPoint:
        return 2;
    case FitType::Quadratic:
        return 3;
    case FitType::Cubic:
        return 4;
    }
    return 2;
}

// An amount of 4 weighs 0.25 or 0.0625. A zero or negative divisor fails the whole fit instead of
// dropping the point, so a blank at amount 0 cannot be combined with the inverse amount
// weightings.
Status weightsFor(const std::vector<CalibrationPoint>& points, Weighting weighting, std::vector<double>& w)
{
    w.assign(points.size(), 1.0);
    for (std::size_t k = 0; k < points.size(); ++k) {
        const double x = points[k].amount, y = points[k].response;
        switch (weighting) {
        case Weighting::None:
            break;
        case Weighting::InverseX:
        case Weighting::InverseX2:
            if (!(x > 0.0))
                return Status::InvalidWeight;
            w[k] = weighting == Weighting::InverseX ? 1.0 / x : 1.0 / (x * x);
            break;
        case Weighting::InverseY:
        case Weighting::InverseY2:
            if (!(y > 0.0))
                return Status::InvalidWeight;
            w[k] = weighting == Weighting::InverseY ? 1.0 / y : 1.0 / (y * y);
            break;
        }
    }
    return Status::Ok;
}

// Weighted least squares for the powers of x from `first` to `degree`, with x scaled to order one so
// that a cubic over amounts in the thousands stays well conditioned.
Status leastSquares(const std::vector<CalibrationPoint>& points, const std::vector<double>& w, int first,
                    int degree, std::vector<double>& coefficients)
{
    // With a largest amount of 5000 the cubic column would reach 1.25e11 beside a constant column
    // of 1; scaled, no entry exceeds 1 before weighting.
    double scale = 0.0;
    for (const CalibrationPoint& p : points)
        scale = std::max(scale, std::abs(p.amount));
    if (!(scale > 0.0))
        return Status::SingularFit;
    const Eigen::Index rows = Eigen::Index(points.size()), cols = degree - first + 1;
    Eigen::MatrixXd a(rows, cols);
    Eigen::VectorXd b(rows);
    for (Eigen::Index r = 0; r < rows; ++r) {
        // The solver minimises the plain sum of squares, so a row multiplied by the root of its
        // weight contributes weight times squared residual: a weight of 0.25 halves the row.
        const double root = std::sqrt(w[std::size_t(r)]);
        const double x = points[std::size_t(r)].amount / scale;
        for (Eigen::Index c = 0; c < cols; ++c)
            a(r, c) = root * std::pow(x, double(first + c));
        b(r) = root * points[std::size_t(r)].response;
    }
    const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(a);
    // Columns that depend on each other leave the coefficients undetermined.
    if (qr.rank() < cols)
        return Status::SingularFit;
    const Eigen::VectorXd solution = qr.solve(b);
    // All four powers get a slot, so response() and slope() can read them whatever the degree or
    // the first power.
    coefficients.assign(4, 0.0);
    // Undoes the scaling of x: with a scale of 1000 the quadratic coefficient is divided by 1e6.
    for (Eigen::Index c = 0; c < cols; ++c)
        coefficients[std::size_t(first + c)] = solution(c) / std::pow(scale, double(first + c));
    return Status::Ok;
}

} // namespace

Status CalibrationCurve::fit(const std::vector<CalibrationPoint>& points, FitType type, Weighting weighting,
                             CalibrationCurve& out)
{
    // Starting from an empty curve means a fit that returns early leaves nothing of an earlier
    // one, and m_valid stays unset until a curve exists.
    out = CalibrationCurve();
    out.m_type = type;
    out.m_weighting = weighting;
    try {
        for (const CalibrationPoint& p : points)
            if (!std::isfinite(p.amount) || !std::isfinite(p.response))
                return Status::InvalidArgument;
        // Replicates count once: amounts 1, 1 and 5 are two levels, enough for Linear but not for
        // Quadratic.
        std::vector<double> levels;
        for (const CalibrationPoint& p : points)
            levels.push_back(p.amount);
        std::sort(levels.begin(), levels.end());
        levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
        // A single level at amount 0 would satisfy the one-level types, yet it cannot fix a slope.
        const bool zeroOnly = levels.size() == 1 && levels[0] == 0.0;
        if (levels.size() < levelsNeeded(type) || zeroOnly)
            return Status::TooFewLevels;
        // No level gave a response: any curve through them is flat at zero and places no amount.
        if (std::all_of(points.begin(), points.end(),
                        [](const CalibrationPoint& p) { return p.response == 0.0; }))
            return Status::SingularFit;
        std::vector<double> w;
        if (Status s = weightsFor(points, weighting, w); s != Status::Ok)
            return s;

        switch (type) {
        case FitType::ResponseFactor: {
            // The weighted mean of response / amount: 10 at 2 and 30 at 5, unweighted, give
            // factors 5 and 6 and a slope of 5.5. The level check above ensures that a nonzero
            // amount is left to average.
            double sum = 0.0, weights = 0.0;
            for (std::size_t k = 0; k < points.size(); ++k) {
                if (points[k].amount == 0.0)
                    continue; // a blank has no response factor
                sum += w[k] * points[k].response / points[k].amount;
                weights += w[k];
            }
            out.m_coefficients = {0.0, sum / weights, 0.0, 0.0};
            break;
        }
        case FitType::LinearThroughZero:
        case FitType::Linear:
        case FitType::Quadratic:
        case FitType::Cubic: {
            // Starting at the first power leaves out the constant column, which holds the line at
            // zero.
            const int first = type == FitType::LinearThroughZero ? 1 : 0;
            if (Status s = leastSquares(points, w, first, degreeOf(type), out.m_coefficients);
                s != Status::Ok)
                return s;
            break;
        }
        case FitType::PointToPoint:
            // Levels are sorted and distinct, so the nodes ascend and no segment has zero width.
            // The exact comparison below works because each level is a copy of some point's
            // amount.
            for (double x : levels) {
                double sum = 0.0, weights = 0.0;
                for (std::size_t k = 0; k < points.size(); ++k)
                    if (points[k].amount == x) {
                        sum += w[k] * points[k].response;
                        weights += w[k];
                    }
                out.m_nodes.push_back({x, sum / weights});
            }
            break;
        }

        out.m_minAmount = levels.front();
        out.m_maxAmount = levels.back();
        // Must come before the residuals, since response() returns NAN on a curve that is not
        // valid.
        out.m_valid = true;
        double weights = 0.0, mean = 0.0;
        for (std::size_t k = 0; k < points.size(); ++k) {
            weights += w[k];
            mean += w[k] * points[k].response;
        }
        mean /= weights;
        double total = 0.0, residual = 0.0;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const double r = points[k].response - out.response(points[k].amount);
            out.m_residuals.push_back(r);
            residual += w[k] * r * r;
            total += w[k] * (points[k].response - mean) * (points[k].response - mean);
        }
        // Equal responses leave no spread to explain, so the value is 1 for an exact fit and 0
        // otherwise. A line through zero can fall below 0: responses 10 at 1 and 11 at 2 give a
        // slope of 6.4, a residual sum of 16.2 against a total of 0.5, and so -31.4.
        out.m_rSquared = total > 0.0 ? 1.0 - residual / total : (residual == 0.0 ? 1.0 : 0.0);
        return Status::Ok;
    } catch (const std::bad_alloc&) {
        // Memory can run out while the residuals are stored, when the curve is already marked
        // valid; the reset keeps a half-filled curve from being used.
        out = CalibrationCurve();
        return Status::OutOfMemory;
    }
}

double CalibrationCurve::response(double amount) const
{
    if (!m_valid)
        return NAN;
    if (m_type != FitType::PointToPoint) {
        const std::vector<double>& c = m_coefficients;
        return c[0] + amount * (c[1] + amount * (c[2] + amount * c[3]));
    }
    // The segment that holds amount, or the end segment beyond the levels.
    std::size_t k = 1;
    // With nodes at 1, 5 and 10, amounts 7 and 20 both use the segment from 5 to 10, and 0.5 uses
    // the one from 1 to 5. fit guarantees the two nodes this needs.
    while (k + 1 < m_nodes.size() && amount > m_nodes[k].amount)
        ++k;
    const CalibrationPoint& a = m_nodes[k - 1];
    const CalibrationPoint& b = m_nodes[k];
    return a.response + (b.response - a.response) * (amount - a.amount) / (b.amount - a.amount);
}

// Derivative of the polynomial in response(). It has no meaning for a point-to-point curve, whose
// fit fills nodes and not coefficients.
double CalibrationCurve::slope(double amount) const
{
    const std::vector<double>& c = m_coefficients;
    return c[1] + amount * (2.0 * c[2] + amount * 3.0 * c[3]);
}

// The amount is NAN on every failure, so callers must look at the status. An amount beyond the
// levels is still returned with Ok; only the optional flag tells.
Status CalibrationCurve::amount(double response, double& amount, bool* extrapolated) const
{
    amount = NAN;
    if (extrapolated)
        *extrapolated = false;
    if (!m_valid)
        return Status::NotCalibrated;
    if (!std::isfinite(response))
        return Status::InvalidArgument;
    const Status s =
        m_type == FitType::PointToPoint ? invertNodes(response, amount) : invertPolynomial(response, amount);
    if (s != Status::Ok) {
        amount = NAN;
        return s;
    }
    if (extrapolated) {
        // Keeps rounding in the inversion from flagging an amount at an end level: with a highest
        // level of 1000 the margin is 1e-6.
        const double tolerance = 1e-9 * std::max(std::abs(m_minAmount), std::abs(m_maxAmount));
        *extrapolated = amount < m_minAmount - tolerance || amount > m_maxAmount + tolerance;
    }
    return Status::Ok;
}

Status CalibrationCurve::invertPolynomial(double response, double& amount) const
{
    const std::vector<double>& c = m_coefficients;
    // A curve that barely changes over the calibrated range (a flat line up to rounding) has no amount.
    const double low = this->response(m_minAmount), high = this->response(m_maxAmount);
    // With a single level both responses are the same number, so the comparison would reject every
    // such curve; the slope coefficient is tested instead.
    if (m_maxAmount > m_minAmount ? std::abs(high - low) <= 1e-12 * (std::abs(low) + std::abs(high))
                                  : c[1] == 0.0)
        return Status::NotInvertible;
    // The monotonic branch that holds the calibrated amounts lies between the turning points (roots of
    // the slope) around them; a turning point inside the calibrated range makes the curve ambiguous.
    double left = -INFINITY, right = INFINITY;
    // The slope is a·x² + b·x + q. A negative discriminant below means it has no roots, and the
    // cubic is monotonic everywhere.
    const double a = 3.0 * c[3], b = 2.0 * c[2], q = c[1];
    std::vector<double> turns;
    if (a != 0.0) {
        const double disc = b * b - 4.0 * a * q;
        if (disc >= 0.0) {
            turns.push_back((-b - std::sqrt(disc)) / (2.0 * a));
            turns.push_back((-b + std::sqrt(disc)) / (2.0 * a));
        }
    } else if (b != 0.0) {
        turns.push_back(-q / b);
    } else if (q == 0.0) {
        return Status::NotInvertible; // a flat line
    }
    // For coefficients 0, 10, -1 the turning point is 5. Levels from 1 to 4 give a branch that
    // ends at 5, whereas levels from 1 to 8 contain it and are ambiguous.
    for (double t : turns) {
        if (t > m_minAmount && t < m_maxAmount)
            return Status::NotMonotonic;
        if (t <= m_minAmount)
            left = std::max(left, t);
        else
            right = std::min(right, t);
    }
    const double middle = 0.5 * (m_minAmount + m_maxAmount);
    // The slope keeps its sign along the branch, so its sign at the middle tells whether the whole
    // branch rises or falls.
    const double direction = slope(middle) > 0.0 ? 1.0 : -1.0;
    if (slope(middle) == 0.0)
        return Status::NotInvertible;
    auto g = [&](double x) { return direction * (this->response(x) - response); }; // increasing on the branch

    // Bracket the root inside the branch, widening outward from the calibrated range.
    double lo = m_minAmount, hi = m_maxAmount;
    // One level gives the search no width to widen by. Only the straight lines through zero accept
    // a single level, and they have no turning point that hi could pass.
    if (hi == lo)
        hi = lo + std::max(1.0, std::abs(lo));
    const double span = hi - lo;
    for (double step = span; g(lo) > 0.0; step *= 2.0) {
        if (std::isfinite(left) && lo == left)
            return Status::NotInvertible;
        lo = std::isfinite(left) ? std::max(left, lo - step) : lo - step;
        if (step > 1e12 * span)
            return Status::NotInvertible;
    }
    // On the branch that ends at 5 in the example above, the highest response is 25; for a
    // response of 30, hi stops at 5 and the curve has no amount to give.
    for (double step = span; g(hi) < 0.0; step *= 2.0) {
        if (std::isfinite(right) && hi == right)
            return Status::NotInvertible;
        hi = std::isfinite(right) ? std::min(right, hi + step) : hi + step;
        if (step > 1e12 * span)
            return Status::NotInvertible;
    }
    // Bisection to the last bit: exact and safe at the flat ends of the branch.
    for (int i = 0; i < 200 && lo < hi; ++i) {
        // g is at most 0 at lo and at least 0 at hi throughout. Once the two are neighbouring
        // doubles, the midpoint equals one of them and halving can go no further.
        const double mid = 0.5 * (lo + hi);
        if (mid <= lo || mid >= hi)
            break;
        (g(mid) < 0.0 ? lo : hi) = mid;
    }
    // The root lies between two neighbouring values, so the one whose response comes closer is
    // taken.
    amount = std::abs(g(lo)) <= std::abs(g(hi)) ? lo : hi;
    return Status::Ok;
}

Status CalibrationCurve::invertNodes(double response, double& amount) const
{
    // Both tests are strict: node responses 10, 20, 20 are refused, since 20 would fit a whole
    // range of amounts and the last segment would divide by zero.
    bool rising = true, falling = true;
    for (std::size_t k = 1; k < m_nodes.size(); ++k) {
        rising = rising && m_nodes[k].response > m_nodes[k - 1].response;
        falling = falling && m_nodes[k].response < m_nodes[k - 1].response;
    }
    if (!rising && !falling)
        return Status::NotMonotonic;
    // The sign turns a falling curve into a rising one for the search. With nodes (1, 50), (5,
    // 30), (10, 10) and a response of 20, -20 > -30 moves on to the second segment, which gives 5
    // + 5 · (-10) / (-20) = 7.5.
    const double sign = rising ? 1.0 : -1.0;
    std::size_t k = 1;
    while (k + 1 < m_nodes.size() && sign * response > sign * m_nodes[k].response)
        ++k;
    const CalibrationPoint& a = m_nodes[k - 1];
    const CalibrationPoint& b = m_nodes[k];
    // Responses beyond the end nodes continue the end segment's line, as response() does for
    // amounts.
    amount = a.amount + (b.amount - a.amount) * (response - a.response) / (b.response - a.response);
    return Status::Ok;
}

} // namespace kw::proc
