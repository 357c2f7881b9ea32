/*
 * Works out display figures for a calibration curve from its stored points and coefficients,
 * leaving the curve passed in unchanged. Each figure goes into a computed slot looked up by field
 * id, so a figure that cannot be worked out stays unset. The functions share no state and can be
 * called in any order. Fit quality, polynomial response and level averages are separate paths.
 */
#include "CalibCurveFigures.h"

#include <processing/Proc.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace calibwindow {

namespace {

void setFigure(CalCurveLC& curve, int id, double value)
{
    if (double* slot = curve.computed.Of(CalCurveLC::kFields, id))
        *slot = value;
}

void setLevel(CalAvg& level, int id, double value)
{
    if (double* slot = level.computed.Of(CalAvg::kFields, id))
        *slot = value;
}

} // namespace

CalCurveLC CurveFigures(const CalCurve& curve, const ProcMeth& method)
{
    CalCurveLC shown;
    static_cast<CalCurve&>(shown) = curve;
    const auto fitted = std::count_if(curve.points.begin(), curve.points.end(),
                                      [](const CalPoint& p) { return !p.detached && p.included != 0; });
    setFigure(shown, 31492, double(fitted));
    if (curve.coefficients.empty())
        return shown;
    // The engine's own fit of the points as they stand gives the R² the quantitation goes by.
    CalCurve refit = curve;
    // The fit runs on a copy, so the coefficients shown below remain the stored ones.
    double rSquared = 0.0;
    if (Proc::CalculateCurve(refit, method, &rSquared) == 0) {
        setFigure(shown, 31475, rSquared);
        // R² can fall below zero for a very poor fit, and the root of that would be NaN: 0.81
        // shows as 0.9, -0.2 as 0. The root carries no sign, so a falling curve shows a positive
        // figure too.
        setFigure(shown, 31472, std::sqrt(std::max(0.0, rSquared)));
    }
    const int coefficientIds[] = {31693, 31694, 31513};
    for (std::size_t i = 0; i < std::size(coefficientIds) && i < curve.coefficients.size(); ++i)
        setFigure(shown, coefficientIds[i], curve.coefficients[i]);
    return shown;
}

double CurveResponse(const CalCurve& curve, double amount)
{
    double response = 0.0;
    double power = 1.0;
    for (double c : curve.coefficients) {
        // Coefficients run from the constant term upwards: {1, 2, 3} at amount 2 gives 1 + 4 + 12
        // = 17. With no coefficients the response is 0.
        response += c * power;
        power *= amount;
    }
    return response;
}

std::vector<CalAvg> LevelAverages(const CalCurve& curve)
{
    std::map<double, std::vector<double>> levels;
    for (const CalPoint& p : curve.points) {
        // The level is entered before the point is tested, so a level with excluded points alone
        // still gets its row. Amounts are matched exactly; two that differ in the last digit make
        // two levels.
        std::vector<double>& responses = levels[p.amount];
        if (!p.detached && p.included != 0)
            responses.push_back(p.response);
    }
    std::vector<CalAvg> rows;
    for (const auto& [amount, responses] : levels) {
        CalAvg row;
        setLevel(row, 31550, double(rows.size() + 1));
        setLevel(row, 31551, amount);
        setLevel(row, 31555, double(responses.size()));
        if (!responses.empty()) {
            double sum = 0.0;
            for (double r : responses)
                sum += r;
            const double mean = sum / double(responses.size());
            setLevel(row, 31552, mean);
            if (responses.size() > 1) {
                double squares = 0.0;
                for (double r : responses)
                    squares += (r - mean) * (r - mean);
                // The sample deviation divides by n - 1, hence the test for two or more responses:
                // 9 and 11 give mean 10, squares 2, deviation 1.414 and 14.14 per cent.
                const double deviation = std::sqrt(squares / double(responses.size() - 1));
                setLevel(row, 31553, deviation);
                if (mean != 0.0)
                    setLevel(row, 31554, 100.0 * deviation / std::fabs(mean));
            }
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace calibwindow
