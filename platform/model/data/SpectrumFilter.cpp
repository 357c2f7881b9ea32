/*
 * Smooths or differentiates evenly spaced points, by Savitzky-Golay or by a plain moving average.
 * SavitzkyGolay gets its weights from a least-squares polynomial fit: weights builds the normal
 * equations, solve solves them, and each output point is a weighted sum over its window. Both
 * filters return as many points as they are given and leave the input untouched.
 */
#include "SpectrumFilter.h"

#include <algorithm>
#include <cmath>

namespace spectrumfilter {

namespace {

// Solves m z = w for a small symmetric positive system by Gaussian elimination with pivoting.
std::vector<double> solve(std::vector<std::vector<double>> m, std::vector<double> w)
{
    const int n = int(w.size());
    for (int col = 0; col < n; ++col) {
        int pivot = col;
        // The largest entry left in the column becomes the pivot, which keeps the divisions below
        // from magnifying rounding errors.
        for (int row = col + 1; row < n; ++row)
            if (std::fabs(m[row][col]) > std::fabs(m[pivot][col]))
                pivot = row;
        std::swap(m[col], m[pivot]);
        std::swap(w[col], w[pivot]);
        for (int row = col + 1; row < n; ++row) {
            const double f = m[row][col] / m[col][col];
            for (int k = col; k < n; ++k)
                m[row][k] -= f * m[col][k];
            w[row] -= f * w[col];
        }
    }
    std::vector<double> z(n);
    for (int row = n - 1; row >= 0; --row) {
        double sum = w[row];
        for (int k = row + 1; k < n; ++k)
            sum -= m[row][k] * z[k];
        z[row] = sum / m[row][row];
    }
    return z;
}

// The weights over window positions -half..half that give the d-th derivative, at position `at`, of
// the least-squares polynomial of the given order.
std::vector<double> weights(int half, int order, int derivative, int at)
{
    const int terms = order + 1;
    std::vector<std::vector<double>> normal(terms, std::vector<double>(terms, 0.0));
    for (int k = -half; k <= half; ++k)
        for (int i = 0; i < terms; ++i)
            for (int j = 0; j < terms; ++j)
                normal[i][j] += std::pow(double(k), i + j);
    // The derivative of the basis x^j at `at`.
    std::vector<double> basis(terms, 0.0);
    // Powers below the derivative vanish and keep their 0. For x^3 and the second derivative,
    // falling is 3 * 2 = 6, times `at`.
    for (int j = derivative; j < terms; ++j) {
        double falling = 1.0;
        for (int f = 0; f < derivative; ++f)
            falling *= double(j - f);
        basis[j] = falling * std::pow(double(at), j - derivative);
    }
    const std::vector<double> z = solve(normal, basis);
    std::vector<double> out;
    for (int k = -half; k <= half; ++k) {
        double c = 0.0;
        for (int j = 0; j < terms; ++j)
            c += z[j] * std::pow(double(k), j);
        out.push_back(c);
    }
    return out;
}

} // namespace

std::vector<double> SavitzkyGolay(const std::vector<double>& in, int width, int order, int derivative, double step)
{
    const int n = int(in.size());
    // The window needs a middle point, so a width of 4 becomes 5.
    if (width % 2 == 0)
        ++width;
    // A window of `width` points fixes at most `width` coefficients; a higher order would make the
    // normal matrix singular.
    order = std::min(order, width - 1);
    if (n < width || width < 3)
        return derivative == 0 ? in : std::vector<double>(in.size(), 0.0);
    const int half = width / 2;
    // The fit counts in points, so a derivative is divided by the step once for each order.
    const double scale = std::pow(step, derivative);
    std::vector<double> out(in.size());
    const std::vector<double> centre = weights(half, order, derivative, 0);
    for (int i = 0; i < n; ++i) {
        int first = i - half;
        const std::vector<double>* w = &centre;
        std::vector<double> edge;
        // Near the ends the window stays whole and the fit is read off its centre instead. With 9
        // points and width 5, point 0 uses points 0 to 4 at position -2, and point 8 uses 4 to 8
        // at position 2.
        if (i < half || i >= n - half) {
            first = i < half ? 0 : n - width;
            edge = weights(half, order, derivative, i - (first + half));
            w = &edge;
        }
        double sum = 0.0;
        for (int k = 0; k < width; ++k)
            sum += (*w)[k] * in[first + k];
        out[i] = sum / scale;
    }
    return out;
}

std::vector<double> Boxcar(const std::vector<double>& in, int width)
{
    const int n = int(in.size());
    const int half = width / 2;
    std::vector<double> out(in.size());
    for (int i = 0; i < n; ++i) {
        // The window shrinks at the ends and the divisor with it: at width 5, point 0 averages
        // points 0 to 2. An even width of 4 reaches as far as 5 does.
        const int from = std::max(0, i - half), to = std::min(n - 1, i + half);
        double sum = 0.0;
        for (int k = from; k <= to; ++k)
            sum += in[k];
        out[i] = sum / double(to - from + 1);
    }
    return out;
}

} // namespace spectrumfilter
