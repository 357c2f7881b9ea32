// The points of a curve and what drawing it needs: for each pixel column of the visible x range the
// first, lowest, highest and last point, found through a tree of per-block minimum and maximum
// indices, so that drawing costs follow the window's width rather than the data's length. The points
// may live in memory the curve does not own (a reply read in place): an owner keeps that memory alive.
// Evenly sampled points keep no x at all, and may be read from samples that another object owns and
// may free or move: such a curve stays live only while those samples are where it read them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class CurveDecimator
{
public:
    CurveDecimator(std::vector<double> x, std::vector<double> y);
    // Points read where they are: `owner` holds the memory behind x and y for as long as the curve lives.
    CurveDecimator(std::span<const double> x, std::span<const double> y, std::shared_ptr<const void> owner);
    // The samples `samples` points at, at x = start + step * index, read in place and never kept alive:
    // the curve is live while they exist and hold the buffer and length it read.
    CurveDecimator(double start, double step, std::weak_ptr<const std::vector<double>> samples);

    size_t Size() const { return m_y.size(); }
    double X(size_t i) const { return m_even ? m_start + m_step * double(i) : m_x[i]; }
    std::span<const double> Y() const { return m_y; }
    // False once samples read in place were freed or moved: nothing of the curve may be read then.
    bool Live() const;
    // True when x never decreases; only such curves are decimated (others are drawn point by point).
    bool IsMonotonic() const { return m_monotonic; }

    // Index range [first, last) of the points with xLow <= x <= xHigh (monotonic curves).
    void Range(double xLow, double xHigh, size_t& first, size_t& last) const;
    // Indices of the lowest and highest y in [first, last) (first < last).
    void MinMax(size_t first, size_t last, size_t& lowest, size_t& highest) const;
    // The y at x by linear interpolation (clamped to the ends); false when the curve is empty.
    bool YAt(double x, double& y) const;

    // The indices to draw for the x range split into `columns` equal columns, in index order,
    // including one point beyond each end so that the line leaves the visible range correctly.
    void Decimate(double xLow, double xHigh, int columns, std::vector<uint32_t>& out) const;

private:
    static constexpr size_t kBlock = 16;

    // Refuses points it cannot index, then builds the tree.
    void check();
    void build();
    void scan(size_t first, size_t last, size_t& lowest, size_t& highest) const;
    // The first index in [first, last) whose x is not below `x`, searched outwards from `first`: a
    // column's end lies close to its start, so this stays within a few cache lines.
    size_t lowerBoundFrom(size_t first, size_t last, double x) const;
    // The first index in [first, last) whose x is not below (upper: above) `x`.
    size_t lowerBound(size_t first, size_t last, double x) const;
    size_t upperBound(size_t first, size_t last, double x) const;

    std::shared_ptr<const void> m_owner;
    std::weak_ptr<const std::vector<double>> m_samples; // only for samples read in place
    std::span<const double> m_x;                        // empty for evenly sampled points
    std::span<const double> m_y;
    bool m_even = false; // evenly sampled points are the ones read in place
    double m_start = 0.0;
    double m_step = 0.0;
    bool m_monotonic = true;
    size_t m_leaves = 0; // blocks rounded up to a power of two
    // Heap-ordered tree over the blocks: node i has children 2i and 2i+1, leaves from m_leaves on.
    std::vector<uint32_t> m_lowest;
    std::vector<uint32_t> m_highest;
};
