// A calibration curve: response as a function of amount, fitted to standard points, and its inverse
// for quantitation. Polynomial fits hold c0 + c1·x + c2·x² + c3·x³; a point-to-point curve holds its
// nodes (the mean response of each level, in amount order).
#pragma once

#include "Status.h"

#include <vector>

namespace kw::proc {

enum class FitType : int
{
    ResponseFactor,    // y = k·x with k the (weighted) mean of the points' y/x
    LinearThroughZero, // y = c1·x, least squares
    Linear,            // y = c0 + c1·x
    Quadratic,
    Cubic,
    PointToPoint, // straight segments between the levels, extended by the end segments
};

enum class Weighting : int
{
    None,
    InverseX,
    InverseX2,
    InverseY,
    InverseY2,
};

struct CalibrationPoint
{
    double amount = 0.0;
    double response = 0.0;
};

class CalibrationCurve
{
public:
    static Status fit(const std::vector<CalibrationPoint>& points, FitType type, Weighting weighting,
                      CalibrationCurve& out);

    bool valid() const { return m_valid; }
    FitType type() const { return m_type; }
    Weighting weighting() const { return m_weighting; }
    const std::vector<double>& coefficients() const { return m_coefficients; } // c0..c3
    const std::vector<CalibrationPoint>& nodes() const { return m_nodes; }
    double rSquared() const { return m_rSquared; }
    // Response minus curve at each fitted point, in the order given to fit().
    const std::vector<double>& residuals() const { return m_residuals; }
    double minAmount() const { return m_minAmount; }
    double maxAmount() const { return m_maxAmount; }

    double response(double amount) const;
    // The amount that gives response, on the branch of the curve that holds the calibrated levels.
    // extrapolated tells whether it lies outside the calibrated amounts.
    Status amount(double response, double& amount, bool* extrapolated = nullptr) const;

private:
    double slope(double amount) const;
    Status invertPolynomial(double response, double& amount) const;
    Status invertNodes(double response, double& amount) const;

    bool m_valid = false;
    FitType m_type = FitType::Linear;
    Weighting m_weighting = Weighting::None;
    std::vector<double> m_coefficients;
    std::vector<CalibrationPoint> m_nodes;
    std::vector<double> m_residuals;
    double m_rSquared = 0.0;
    double m_minAmount = 0.0;
    double m_maxAmount = 0.0;
};

} // namespace kw::proc
